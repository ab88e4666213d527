#!/usr/bin/env bash
# The game on a real desktop, under a private Xvfb and openbox, in what players meet beyond a
# plain game: Enter with Shift, Ctrl or Alt held in a box, which presses nothing; an open menu,
# which takes the keys while the shortcuts do nothing; scaled screens, where a box opens
# centred by its outer size in the screen's pixels and comes back exactly where it was left;
# and small screens, where a window that would not fit at its place moves just enough to be
# wholly on the screen, its top-left corner at the screen's where it is larger.
#   desktop_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started. Leaves a
# screenshot of the screen at each failure in the current directory (failure-N.png).
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
rm -f failure-*.png

menu_closed() {
  ! xs_popup_shown "$pid"
}

# After an input that must change nothing: give the game time to act on it, then check that
# the title is still $2 and no box came up.
check_unchanged() {
  sleep 0.4
  xs_title_is "$wid" "$2" || fail "$1 changed the title to '$(xs_title "$wid")'"
  ! xs_box_shown || fail "$1 brought a box up"
  kill -0 "$pid" 2>/dev/null || give_up "$1 ended the game"
}

# --- Keys in a box and in an open menu -----------------------------------------------------------

xs_start
xs_start_game
# One move, so that New Game would show: A, the top block of L, onto the empty base R.
xs_drag $((ox + 88)) $((oy + 36)) $((ox + 392)) $((oy + 156))
xs_wait_title "$wid" "Quindle - Moves : 1" ||
  give_up "the first move made the title '$(xs_title "$wid")'"

xs_key "$wid" ctrl+a
xs_poll 3 xs_box_shown || give_up "Ctrl+A brought no box up"
for key in shift+Return ctrl+Return alt+Return shift+KP_Enter ctrl+KP_Enter alt+KP_Enter; do
  xs_key "$box" "$key"
  sleep 0.3
  if xs_box_closed; then
    fail "$key closed the About box"
    xs_key "$wid" ctrl+a
    xs_poll 3 xs_box_shown || give_up "Ctrl+A brought no box up again"
  fi
done
xs_key "$box" Return
xs_poll 3 xs_box_closed || give_up "Enter alone did not close the About box"

# The File menu open: the shortcuts do nothing, not even Ctrl+X; Esc closes the menu.
xs_key "$wid" alt+f
xs_wait_popup "$pid" >/dev/null || give_up "Alt+F opened no menu"
for key in ctrl+n ctrl+r ctrl+a ctrl+x; do
  xdotool key "$key"
  check_unchanged "$key with the File menu open" "Quindle - Moves : 1"
  xs_popup_shown "$pid" || fail "$key closed the File menu"
done
xdotool key Escape
xs_poll 3 menu_closed || fail "Esc did not close the File menu"
# With the menu closed the shortcuts act again.
xs_key "$wid" ctrl+n
xs_wait_title "$wid" Quindle || fail "Ctrl+N after the menu closed left the title '$(xs_title "$wid")'"
# The keys move about an open menu: from File over to Help, down to Rules, which opens the box.
xs_key "$wid" alt+f
xs_wait_popup "$pid" >/dev/null || give_up "Alt+F opened no menu the second time"
xdotool key Right Down Return
xs_poll 3 xs_box_shown || fail "Right, Down and Enter in the File menu did not open the rules box"
if xs_box_shown; then
  xs_key "$box" Return
  xs_poll 3 xs_box_closed || fail "Enter did not close the rules box"
fi
xs_cleanup

# --- Scaled screens ------------------------------------------------------------------------------

# "X Y" of the box's frame.
box_at() {
  xs_frame_geometry "$box" | cut -d' ' -f1,2
}
for scale in 1.5 2; do
  xs_start
  QT_SCALE_FACTOR=$scale xs_start_game
  xs_key "$wid" ctrl+r
  xs_poll 3 xs_box_shown || give_up "Ctrl+R brought no box up at scale $scale"
  sleep 0.3
  read -r fx fy fw fh < <(xs_frame_geometry "$box")
  want="$(((1024 - fw) / 2)) $(((768 - fh) / 2))"
  [ "$fx $fy" = "$want" ] ||
    fail "at scale $scale the rules box's frame ($fw x $fh) is at ($fx $fy), not centred at ($want)"
  # Moved by an odd number of pixels, closed, opened again: where it was left, twice.
  xs_drag_title "$box" 37 -23
  sleep 0.3
  left=$(box_at)
  for showing in 2 3; do
    xs_key "$box" Return
    xs_poll 3 xs_box_closed || give_up "Enter did not close the rules box at scale $scale"
    xs_key "$wid" ctrl+r
    xs_poll 3 xs_box_shown || give_up "Ctrl+R brought no box up again at scale $scale"
    sleep 0.3
    [ "$(box_at)" = "$left" ] ||
      fail "at scale $scale showing $showing of the rules box is at ($(box_at)), not where it was left ($left)"
  done
  xs_cleanup
done

# --- Small screens -------------------------------------------------------------------------------

# Whether the frame of window $1 lies wholly on the screen ($2 x $3).
on_screen() {
  local x y w h
  read -r x y w h < <(xs_frame_geometry "$1")
  ((x >= 0 && y >= 0 && x + w <= $2 && y + h <= $3))
}
# Each: the screen, the scale, and where the main window's frame must be: just moved in, or
# its top-left corner at the screen's where it is wider or taller.
for screen in "560 360 1" "1024 768 2.5" "640 480 3"; do
  read -r sw sh scale <<<"$screen"
  XS_SCREEN=${sw}x${sh}x24 xs_start
  QT_SCALE_FACTOR=$scale xs_start_game
  xs_poll 3 on_screen "$wid" "$sw" "$sh" ||
    if read -r fx fy fw fh < <(xs_frame_geometry "$wid") && ((fw <= sw && fh <= sh)); then
      fail "on a $sw x $sh screen at scale $scale the main window ($fw x $fh) is at ($fx $fy)"
    fi
  read -r fx fy fw fh < <(xs_frame_geometry "$wid")
  # Where it fits, nearest its designed place (152, 117 at scale 1): no further in than needed.
  dx=$(awk -v s="$scale" 'BEGIN { print int(152 * s) }')
  dy=$(awk -v s="$scale" 'BEGIN { print int(117 * s) }')
  for axis in x y; do
    if [ $axis = x ]; then at=$fx size=$fw room=$sw designed=$dx; else at=$fy size=$fh room=$sh designed=$dy; fi
    if ((size >= room)); then want=0; elif ((designed + size > room)); then want=$((room - size)); else want=$designed; fi
    ((at == want)) ||
      fail "on a $sw x $sh screen at scale $scale the main window's frame is at $axis $at, not $want"
  done
  xs_key "$wid" ctrl+r
  xs_poll 3 xs_box_shown || give_up "Ctrl+R brought no box up on a $sw x $sh screen"
  sleep 0.3
  read -r bx by bw bh < <(xs_frame_geometry "$box")
  for axis in x y; do
    if [ $axis = x ]; then at=$bx size=$bw room=$sw; else at=$by size=$bh room=$sh; fi
    if ((size >= room)); then want=0; else want=$(((room - size) / 2)); fi
    ((at == want)) ||
      fail "on a $sw x $sh screen at scale $scale the rules box ($bw x $bh) is at $axis $at, not $want"
  done
  xs_cleanup
done

((failures == 0)) || exit 1
echo "all checks passed: Enter with modifiers in a box, keys in an open menu, scaled and small screens"
