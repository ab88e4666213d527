#!/usr/bin/env bash
# The whole game with the keyboard alone, in a real window under a private Xvfb and openbox:
# the 31 moves of the shortest solution by real key presses (some by 1, 2 and 3, some by the
# arrows with Space and Enter), the completion box closed by Enter, a block put back by Esc, New
# Game by Ctrl+N; the board checked on the screen after every move, the marks of keyboard play
# shown after the first key and gone again after a press of the mouse, leaving the very pixels
# the game showed at its start. Keys held down past the keyboard's repeat act once: Space and 1
# pick a block up and keep it, Enter on the last move leaves the completion box open.
#   keyboard_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started. Leaves a
# screenshot of the screen at each failure in the current directory (failure-N.png).
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/board.sh"
xs_start
xs_require xset
# The keyboard repeats a held key a quarter of a second after it went down, 30 times a second.
xset r on
xset r rate 250 30

shot="$XS_TMP/shot.ppm"
rm -f failure-*.png

xs_start_game
sleep 0.3
start=$(xs_board_pixels)
background=$(xs_pixels "$shot" $((ox + 2)) $((oy + 2)))

board_is() { [ "$(xs_board_pixels)" = "$1" ]; }

# --- The marks come with the first key and go with the mouse ------------------------------------

new_game_board
xs_key "$wid" Right
xs_poll 3 eval '! board_is "$start"' || fail "the first key of keyboard play shows no mark"
check_board "with the middle pile chosen"
# The ring around the middle pile, in the gap between the left and middle bases.
[ "$(xs_pixels "$shot" $((ox + 165)) $((oy + 156)))" != "$background" ] ||
  fail "no ring beside the middle pile"
xs_click $((ox + 450)) $((oy + 10))
xs_poll 3 board_is "$start" || fail "a press of the mouse leaves marks on the board"

# --- A held key acts once ------------------------------------------------------------------------

# Holds key $1 down in the game's window for a second, while the keyboard repeats it some 20
# times; checks that the command after it holds four times as the key repeats.
hold_key() {
  local key=$1 held=0
  shift
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  xdotool keydown "$key"
  sleep 0.4
  for _ in 1 2 3 4; do
    sleep 0.1
    (($# == 0)) || "$@" || held=1
  done
  xdotool keyup "$key"
  return $held
}
# The block picked up is shown small above the chosen pile, in its colour.
held_shown() {
  xs_screenshot "$shot"
  [ "$(xs_pixels "$shot" $((ox + base_left[0] + 72)) $((oy + 9)))" = "${fill[A]}" ]
}
for key in 1 space; do
  hold_key "$key" held_shown || fail "holding $key puts the red block back and picks it up again"
  sleep 0.3
  held_shown || fail "holding $key did not leave the red block picked up"
  xs_key "$wid" Escape
  xs_click $((ox + 450)) $((oy + 10))
  xs_poll 3 board_is "$start" || fail "after holding $key and Esc the board is not as at start"
done

# --- The whole game by keys ----------------------------------------------------------------------

solve 5 0 2 1

chosen=1 # the middle pile, as the arrow left it
keys=()
# Adds to $keys the arrows that take the selection from the chosen pile to pile $1.
arrows_to() {
  while ((chosen != $1)); do
    if (((chosen + 1) % 3 == $1)); then
      keys+=(Right)
      chosen=$(((chosen + 1) % 3))
    else
      keys+=(Left)
      chosen=$(((chosen + 2) % 3))
    fi
  done
}

made=0
for move in "${solution[@]}"; do
  read -r from to <<<"$move"
  if ((made == 30)); then
    # The last move with Enter held down: the completion box it opens stays open.
    keys=()
    arrows_to "$from"
    keys+=(space)
    arrows_to "$to"
    xs_key "$wid" "${keys[@]}"
    hold_key Return
    keys=()
  elif ((made % 2 == 0)); then
    keys=($((from + 1)) $((to + 1)))
    chosen=$to
  else
    keys=()
    arrows_to "$from"
    keys+=(space)
    arrows_to "$to"
    keys+=(Return)
  fi
  ((${#keys[@]} == 0)) || xs_key "$wid" "${keys[@]}"
  made=$((made + 1))
  pile=${piles[from]}
  piles[to]+=${pile: -1}
  piles[from]=${pile:0:${#pile}-1}
  xs_wait_title "$wid" "Quindle - Moves : $made" ||
    give_up "after move $made ($from to $to) by keys the title is '$(xs_title "$wid")'"
  ((made < 31)) && check_board "after move $made by keys"
done

box=""
box_shown() {
  box=$(xs_windows "$pid" | grep -vx "$wid" | head -n 1)
  [ -n "$box" ]
}
xs_poll 5 box_shown || give_up "no completion box after 31 moves by keys"
sleep 0.3
! xs_box_closed || fail "Enter held down on the last move closed the completion box"
xs_key "$box" Return
xs_poll 5 xs_box_closed || fail "Enter left the completion box open"
check_board "after the last move"

# A block picked up and put back with Esc moves nothing.
xs_key "$wid" 3 Escape 1
sleep 0.3
xs_title_is "$wid" "Quindle - Moves : 31" || fail "Esc did not put the block back"
check_board "after Esc"

xs_key "$wid" ctrl+n
xs_wait_title "$wid" "Quindle" || fail "Ctrl+N after a game by keys left '$(xs_title "$wid")'"
new_game_board
check_board "after Ctrl+N"
xs_click $((ox + 450)) $((oy + 10))
xs_poll 3 board_is "$start" || fail "after New Game and a click the board is not as at start"

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
