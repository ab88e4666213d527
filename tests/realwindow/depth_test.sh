#!/usr/bin/env bash
# The boxes' texts on a 16-bit screen, as some remote desktops and small boards have: the same
# glyphs, pixel for pixel, as on a 24-bit screen. The About box and the rules box are opened in
# one session of each depth, and the dark pixels of their client areas compared.
#   depth_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started. Leaves the
# boxes as they were seen (box-DEPTH-KEY.png) in the current directory when a check fails.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
seen=$(mktemp -d "${TMPDIR:-/tmp}/depth.XXXXXX")
trap 'rm -rf "$seen"' EXIT
rm -f box-*.png

# The box a key opens over the main window, as a picture of its client area: $seen/DEPTH-KEY.png.
look() {
  local depth=$1 key=$2 box x y w h
  xs_key "$wid" "$key"
  box_shown() { box=$(xs_windows "$pid" | grep -vx "$wid" | head -n 1) && [ -n "$box" ]; }
  xs_poll 5 box_shown || give_up "$key opened no box on the $depth-bit screen"
  sleep 0.5
  read -r x y w h < <(xs_geometry "$box")
  xs_screenshot "$XS_TMP/shot.png"
  convert "$XS_TMP/shot.png" -crop "${w}x$h+$x+$y" +repage "$seen/$depth-$key.png"
  xs_key "$box" Return
  xs_poll 5 xs_box_closed || give_up "Enter did not close the box of $key on the $depth-bit screen"
}

for depth in 24 16; do
  XS_SCREEN=1024x768x$depth xs_start
  xs_start_game "on the $depth-bit screen"
  for key in ctrl+a ctrl+r; do look "$depth" "$key"; done
  xs_cleanup
  trap 'rm -rf "$seen"' EXIT
done

# Text is black on the panel's light grey: whatever is darker than half is text (or a bevel's
# shadow, or the picture's outlines, which are the same at both depths).
for key in ctrl+a ctrl+r; do
  for depth in 24 16; do
    convert "$seen/$depth-$key.png" -colorspace Gray -threshold 50% "$seen/$depth-$key-dark.png"
  done
  differ=$(compare -metric AE "$seen/24-$key-dark.png" "$seen/16-$key-dark.png" null: 2>&1 ||
    true)
  if [ "$differ" != 0 ]; then
    failures=$((failures + 1))
    echo "FAIL: the box of $key shows $differ pixels otherwise on the 16-bit screen" >&2
    cp "$seen/24-$key.png" "box-24-$key.png"
    cp "$seen/16-$key.png" "box-16-$key.png"
  fi
done
((failures == 0)) || exit 1
echo "all checks passed: the About and rules boxes' texts are the same on 16 and 24 bits"
