#!/usr/bin/env bash
# Draws every size of the icon that the tree keeps from the two designs, mainicon16.xpm and
# mainicon.xpm (32 pixels), with quindle_icon_png: the window icon's XPM pictures at 48, 64 and
# 128 pixels, and the icon theme's PNGs at 16 to 256 (icons/<size>.png).
#   draw_icons.sh <quindle_icon_png> <resources directory> [<output directory>]
# The output directory is the resources directory unless given.
set -euo pipefail
tool=$1
resources=$2
out=${3:-$2}
mkdir -p "$out/icons"
for size in 48 64 128; do
  "$tool" "$resources/mainicon.xpm" "$size" "$out/mainicon$size.xpm"
done
"$tool" "$resources/mainicon16.xpm" 16 "$out/icons/16.png"
for size in 32 48 64 128 256; do
  "$tool" "$resources/mainicon.xpm" "$size" "$out/icons/$size.png"
done
