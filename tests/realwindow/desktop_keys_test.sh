#!/usr/bin/env bash
# The keys every desktop program answers, in a real window under a private Xvfb and openbox: F1
# opens the rules box as Help > Rules does, Ctrl+Q ends the game with status 0 as File > Exit
# does. Like the game's own shortcuts, neither does anything with another modifier held as well,
# during a drag, while a box is open or while a menu is open.
#   desktop_keys_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started. Leaves a
# screenshot of the screen at each failure in the current directory (failure-N.png).
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
xs_start
rm -f failure-*.png

# After a key that must change nothing: give the game time to act on it, then check that the
# title is still $2, that $3 windows of the game are shown (the main window, and a box or a
# menu if one was open) and that the game still runs.
check_unchanged() {
  sleep 0.3
  xs_title_is "$wid" "$2" || fail "$1 changed the title to '$(xs_title "$wid")'"
  (($(xs_windows "$pid" | wc -l) == $3)) ||
    fail "after $1 the game shows $(xs_windows "$pid" | wc -l) windows, not $3"
  kill -0 "$pid" 2>/dev/null || give_up "$1 ended the game"
}

xs_start_game
# One move, so that New Game would show: A, the top block of L, onto the empty base R.
xs_drag $((ox + 88)) $((oy + 36)) $((ox + 392)) $((oy + 156))
xs_wait_title "$wid" "Quindle - Moves : 1" ||
  give_up "the first move made the title '$(xs_title "$wid")'"

# --- With other modifiers held -------------------------------------------------------------------

for key in shift+F1 ctrl+F1 alt+F1 ctrl+shift+q ctrl+alt+q alt+q shift+q; do
  xs_key "$wid" "$key"
  check_unchanged "$key" "Quindle - Moves : 1" 1
done

# --- F1, and both keys with its box open ---------------------------------------------------------

xs_key "$wid" F1
if xs_poll 3 xs_box_shown; then
  read -r _ _ width _ < <(xs_geometry "$box")
  # The rules box is 289 pixels wide, the About box 202.
  ((width == 289)) || fail "F1 brought up a box $width wide, not the rules box"
else
  fail "F1 brought no box up"
  xs_key "$wid" ctrl+r
  xs_poll 3 xs_box_shown || give_up "Ctrl+R brought no box up"
fi
for key in F1 ctrl+q; do
  xs_key "$box" "$key"
  check_unchanged "$key in the rules box" "Quindle - Moves : 1" 2
  xdotool key --window "$wid" "$key"
  check_unchanged "$key sent to the main window under the rules box" "Quindle - Moves : 1" 2
done
xs_key "$box" Return
xs_poll 3 xs_box_closed || give_up "Enter did not close the rules box that F1 brought up"

# --- During a drag -------------------------------------------------------------------------------

# B, the top block of L, held over the empty base M; the release after the keys still moves it.
# No key acts while it is held: not F1, not Ctrl+Q, not the game's own Ctrl+N, not the File menu's
# access letter.
xdotool windowactivate --sync "$wid"
xdotool mousemove $((ox + 88)) $((oy + 60)) mousedown 1
xdotool mousemove $((ox + 160)) $((oy + 100)) mousemove $((ox + 240)) $((oy + 156))
for key in F1 ctrl+q ctrl+n alt+f; do
  xdotool key "$key"
  check_unchanged "$key during a drag" "Quindle - Moves : 1" 1
done
xdotool mouseup 1
xs_wait_title "$wid" "Quindle - Moves : 2" ||
  fail "the drop after the keys made the title '$(xs_title "$wid")'"

# --- With a menu open ----------------------------------------------------------------------------

xs_key "$wid" alt+f
xs_wait_popup "$pid" >/dev/null || give_up "Alt+F opened no menu"
for key in F1 ctrl+q; do
  xdotool key "$key"
  check_unchanged "$key with the File menu open" "Quindle - Moves : 2" 2
done
xdotool key Escape
menu_closed() {
  ! xs_popup_shown "$pid"
}
xs_poll 3 menu_closed || fail "Esc did not close the File menu"

# --- Ctrl+Q --------------------------------------------------------------------------------------

xs_key "$wid" ctrl+q
if ! xs_wait_exit "$pid"; then
  fail "the game still runs 5 s after Ctrl+Q"
elif ((xs_status != 0)); then
  fail "after Ctrl+Q the game ended with status $xs_status"
fi

((failures == 0)) || exit 1
echo "all checks passed: F1 and Ctrl+Q, neither with other modifiers, in a drag, a box or a menu"
