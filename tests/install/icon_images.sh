#!/usr/bin/env bash
# Draws every size of the icon again with the tree's tool and checks that the tree keeps exactly
# those pictures: the same XPM text, the same PNG pixels, no picture more or less.
#   icon_images.sh <quindle_icon_png> <src/resources>
set -euo pipefail
tool=$1
resources=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bash "$resources/draw_icons.sh" "$tool" "$resources" "$scratch"

status=0
drawn=$(cd "$scratch" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
kept=$(cd "$resources" && { ls mainicon[0-9]*.xpm; find icons -type f; } | grep -vx mainicon16.xpm |
  LC_ALL=C sort)
if [ "$drawn" != "$kept" ]; then
  echo "FAIL: the tree keeps other pictures than the tool draws:" >&2
  diff <(echo "$drawn") <(echo "$kept") >&2 || true
  status=1
fi
for file in $drawn; do
  case $file in
    *.xpm) cmp -s "$scratch/$file" "$resources/$file" ;;
    *) compare -metric AE "$scratch/$file" "$resources/$file" null: 2>/dev/null ;;
  esac || {
    echo "FAIL: src/resources/$file is not as the tool draws it" \
      "(cmake --build <dir> --target icon_images draws it again)" >&2
    status=1
  }
done
exit $status
