#!/usr/bin/env bash
# The game on a real desktop, under a private Xvfb and openbox, in what players meet beyond a
# plain game: Enter with Shift, Ctrl or Alt held in a box, which presses nothing; an open menu,
# which takes the keys while the shortcuts do nothing.
#   desktop_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started. Leaves a
# screenshot of the screen at each failure in the current directory (failure-N.png).
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 QUINDLE" >&2
  exit 2
fi
game=$1
# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
rm -f failure-*.png

# Starts the game in the session and sets pid, wid, its window's client geometry (wx wy ww wh)
# and the board's top-left corner (ox, oy): the bottom 480 x 174 pixels, below the menu bar.
start_game() {
  "$game" </dev/null &
  pid=$!
  xs_track "$pid"
  wid=$(xs_wait_window "$pid" '^Quindle' 20) || give_up "no window of $game appeared"
  read -r wx wy ww wh < <(xs_geometry "$wid")
  ox=$wx
  oy=$((wy + wh - 174))
}

# The box: a window of the game besides the main window, framed by the window manager (unlike
# an open menu).
box=""
box_shown() {
  for box in $(xs_windows "$pid" | grep -vx "$wid"); do
    xs_unframed "$box" || return 0
  done
  return 1
}
box_closed() {
  ! xs_windows "$pid" | grep -qx "$box"
}
menu_closed() {
  ! xs_popup_shown "$pid"
}

# After an input that must change nothing: give the game time to act on it, then check that
# the title is still $2 and no box came up.
check_unchanged() {
  sleep 0.4
  xs_title_is "$wid" "$2" || fail "$1 changed the title to '$(xs_title "$wid")'"
  ! box_shown || fail "$1 brought a box up"
  kill -0 "$pid" 2>/dev/null || give_up "$1 ended the game"
}

# --- Keys in a box and in an open menu -----------------------------------------------------------

xs_start
start_game
# One move, so that New Game would show: A, the top block of L, onto the empty base R.
xs_drag $((ox + 88)) $((oy + 36)) $((ox + 392)) $((oy + 156))
xs_wait_title "$wid" "Quindle - Moves : 1" ||
  give_up "the first move made the title '$(xs_title "$wid")'"

xs_key "$wid" ctrl+a
xs_poll 3 box_shown || give_up "Ctrl+A brought no box up"
for key in shift+Return ctrl+Return alt+Return shift+KP_Enter ctrl+KP_Enter alt+KP_Enter; do
  xs_key "$box" "$key"
  sleep 0.3
  if box_closed; then
    fail "$key closed the About box"
    xs_key "$wid" ctrl+a
    xs_poll 3 box_shown || give_up "Ctrl+A brought no box up again"
  fi
done
xs_key "$box" Return
xs_poll 3 box_closed || give_up "Enter alone did not close the About box"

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
xs_poll 3 box_shown || fail "Right, Down and Enter in the File menu did not open the rules box"
if box_shown; then
  xs_key "$box" Return
  xs_poll 3 box_closed || fail "Enter did not close the rules box"
fi
xs_cleanup

((failures == 0)) || exit 1
echo "all checks passed: Enter with modifiers in a box, keys in an open menu"
