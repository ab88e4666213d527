#!/usr/bin/env bash
# A game by keys across boxes, in a private Xvfb session with openbox and with no window manager
# at all, as on a bare X server or a kiosk: a box opened by its shortcut comes up centred and
# takes the keys, Enter closes it, and the next keys play on in the main window.
#   focus_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started. Leaves a
# screenshot of the screen at each failure in the current directory (failure-N.png).
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
rm -f failure-*.png

# Each: a box's shortcut, then the two piles whose keys move a block, and the title after it.
steps=(
  "ctrl+r 1 3 Quindle - Moves : 1"
  "ctrl+a 1 2 Quindle - Moves : 2"
)
for wm in openbox none; do
  XS_WM=$wm xs_start
  xs_start_game "with window manager $wm"
  # With no window manager nothing has the keyboard until a program takes it.
  [ "$wm" = none ] && xdotool windowfocus --sync "$wid"
  for step in "${steps[@]}"; do
    read -r key from to title <<<"$step"
    xdotool key "$key"
    xs_poll 3 xs_box_shown || give_up "with window manager $wm, $key brought no box up"
    sleep 0.3
    read -r fx fy fw fh < <(xs_frame_geometry "$box")
    [ "$fx $fy" = "$(((1024 - fw) / 2)) $(((768 - fh) / 2))" ] ||
      fail "with window manager $wm, the box of $key is at ($fx $fy), not centred"
    xdotool key Return
    xs_poll 3 xs_box_closed ||
      give_up "with window manager $wm, Enter did not close the box of $key"
    xdotool key "$from" "$to"
    xs_wait_title "$wid" "$title" ||
      give_up "with window manager $wm, after the box of $key closed, keys $from and $to left" \
        "the title '$(xs_title "$wid")'"
  done
  xs_cleanup
done

((failures == 0)) || exit 1
echo "all checks passed: keys play on across ${#steps[@]} boxes, with openbox and with no" \
  "window manager"
