#!/usr/bin/env bash
# The game in a real window, played with real pointer drags and keys under a private Xvfb and
# openbox, and checked from outside: the frame's place, the window's fixed size, its title, and
# the pixels of the pieces after every move, through a whole shortest game; then the box that
# ends it, read by OCR, centred and later where the player moved it, shown again after two more
# moves with the new count.
#   game_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started. Leaves a
# screenshot of the screen at each failure in the current directory (failure-N.png).
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
xs_require tesseract
xs_start

shot="$XS_TMP/shot.ppm"
rm -f failure-*.png

# --- The board as the game should show it, tracked here from the moves made ----------------------

# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/board.sh"

# --- Driving the game ----------------------------------------------------------------------------

# A drag through client pixels: press at the first (x y), release at the last.
drag() {
  local points=()
  while (($# >= 2)); do
    points+=($((ox + $1)) $((oy + $2)))
    shift 2
  done
  xs_drag "${points[@]}"
}

moves=0
title() {
  if ((moves == 0)); then echo "Quindle"; else echo "Quindle - Moves : $moves"; fi
}

# Plays the top block of pile $1 onto pile $2 and checks the caption and the board.
play() {
  local from=$1 to=$2 pile=${piles[$1]}
  # shellcheck disable=SC2046
  drag $(grab_point "$from") $(drop_point "$to")
  piles[to]+=${pile: -1}
  piles[from]=${pile:0:${#pile}-1}
  moves=$((moves + 1))
  xs_wait_title "$wid" "$(title)" ||
    give_up "after move $moves (pile $from to $to) the title is '$(xs_title "$wid")'," \
      "not '$(title)'"
  [ "${piles[2]}" = EDCBA ] && close_completion_box
  check_board "after move $moves (pile $from to $to)"
}

# The box that the last move of a game brings up over the main window: a second window of the
# game, titled "About", that keeps the main window's shortcuts away, states the number of moves
# and closes with Enter. Its first showing is centred on the screen by its frame; the player
# then drags it away, and the next showing comes up where it was left.
box=""
box_place=""
box_moved_to="686 555"
box_shown() {
  box=$(xs_windows "$pid" | grep -vx "$wid" | head -n 1)
  [ -n "$box" ]
}
box_at() {
  read -r fx fy fw fh < <(xs_frame_geometry "$box")
  [ "$fx $fy" = "$1" ]
}
# The texts on the box's panel (233 x 81 at (8, 8) of its client area), as OCR reads them.
box_text() {
  local bx by
  read -r bx by _ < <(xs_geometry "$box")
  xs_screenshot "$shot"
  xs_ocr "$shot" $((bx + 8)) $((by + 8)) 233 81
}
box_says() {
  text=$(box_text)
  [ "$text" = "$1" ]
}
close_completion_box() {
  local want text
  xs_poll 3 box_shown || give_up "no box came up after the last move ($moves)"
  [ "$(xs_title "$box")" = "About" ] ||
    fail "the box after the last move is titled '$(xs_title "$box")', not 'About'"
  if [ -z "$box_place" ]; then
    read -r fw fh < <(xs_frame_geometry "$box" | cut -d' ' -f3,4)
    box_place="$(((1024 - fw) / 2)) $(((768 - fh) / 2))"
  fi
  xs_poll 3 box_at "$box_place" ||
    fail "the box after move $moves is at ($fx, $fy), not at (${box_place/ /, })"
  want="WELL DONE !"$'\n'"You have completed the Quindle"$'\n'"puzzle in $moves moves."
  xs_poll 3 box_says "$want" ||
    fail "the box after move $moves says:"$'\n'"$text"$'\n'"      not:"$'\n'"$want"
  if [ "$box_place" != "$box_moved_to" ]; then
    read -r fx fy _ < <(xs_frame_geometry "$box")
    read -r dx dy < <(echo "$box_moved_to $fx $fy" | awk '{ print $1 - $3, $2 - $4 }')
    xs_drag_title "$box" "$dx" "$dy"
    box_place=$box_moved_to
    xs_poll 3 box_at "$box_place" ||
      fail "a drag of its title bar moved the box to ($fx, $fy), not to (${box_place/ /, })"
  fi
  xs_key "$box" ctrl+x
  sleep 0.3
  if xs_box_closed; then
    give_up "Ctrl+X acted while the box after the last move was open"
  fi
  xs_key "$box" Return
  xs_poll 3 xs_box_closed || give_up "Enter did not close the box after the last move"
}

# After an input that must change nothing: give the game time to act on it, then check.
check_unchanged() {
  sleep 0.3
  xs_title_is "$wid" "$(title)" ||
    fail "$1 changed the title to '$(xs_title "$wid")'"
  check_board "$1"
}

# --- The window at start -------------------------------------------------------------------------

xs_start_game

[ "$(xs_title "$wid")" = "Quindle" ] || fail "the start title is '$(xs_title "$wid")', not 'Quindle'"
instance=$(xs_instance "$wid")
[ "$instance" = "$(basename "$game")" ] ||
  fail "the window's WM_CLASS names '$instance', not the program's file '$(basename "$game")'"
# The name a panel or an iconified window shows, in both of X's properties for it: the program's
# title, which WM_CLASS gives as its class, whatever the caption says.
program_title=$(xprop -id "$wid" WM_CLASS | sed -n 's/.*", "\([^"]*\)"$/\1/p')
check_icon_name() {
  local said names want="\"$program_title\" \"$program_title\" "
  said=$(xprop -id "$wid" WM_ICON_NAME _NET_WM_ICON_NAME)
  names=$(sed -n 's/^[^=]* = //p' <<<"$said" | tr '\n' ' ')
  [ -n "$program_title" ] && [ "$names" = "$want" ] && return
  fail "$1 the icon names are not the program's title '$program_title':"$'\n'"$said"
}
check_icon_name "at start"

frame_placed() {
  read -r fx fy _ < <(xs_frame_geometry "$wid")
  [ "$fx $fy" = "152 117" ]
}
xs_poll 3 frame_placed || fail "the window's frame is at ($fx, $fy), not at (152, 117)"

read -r wx wy ww wh < <(xs_geometry "$wid")

# The client area's origin, from the outline of base L: its top-left corner is the first black
# pixel with grey below and to the right of it, in the column just inside L's left end (where no
# block reaches) and then along L's middle row. The menu bar's height is whatever the style
# makes it.
xs_screenshot "$shot"
oy=""
mapfile -t column < <(xs_column "$shot" $((wx + 20)) "$wy" "$wh")
for ((y = 0; y + 25 < ${#column[@]}; y++)); do
  if [ "${column[y]}" = $black ] && [ "${column[y + 1]}" = $grey ] &&
    [ "${column[y + 23]}" = $grey ] && [ "${column[y + 24]}" = $black ] &&
    [ "${column[y + 25]}" != $black ]; then
    oy=$((wy + y - 144))
    break
  fi
done
[ -n "$oy" ] || give_up "base L is not in the window's column x = 20"
ox=""
mapfile -t row < <(xs_row "$shot" "$wx" $((oy + 156)) "$ww")
for ((x = 0; x + 1 < ${#row[@]}; x++)); do
  if [ "${row[x]}" = $black ] && [ "${row[x + 1]}" = $grey ]; then
    ox=$((wx + x - 16))
    break
  fi
done
[ -n "$ox" ] || give_up "base L's left edge is not in the window's row y = 156"
echo "window at ($wx, $wy), $ww x $wh; client area at ($ox, $oy), menu bar $((oy - wy)) high"

((ox == wx && ww == 480 && wy + wh - oy == 174)) ||
  fail "the client area is not 480 x 174 below the menu bar: it starts at" \
    "($((ox - wx)), $((oy - wy))) of a $ww x $wh window"

# Not resizable: the size hints pin it, openbox offers no resizing, and a request does nothing.
hints=$(xs_size_hints "$wid")
[ "$hints" = "$ww $wh $ww $wh" ] ||
  fail "the size hints (min w h, max w h) are '$hints', not only $ww x $wh"
actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
  [[ $actions != *"_NET_WM_ACTION_$action"* ]] ||
    fail "the window manager allows $action: $actions"
done
xdotool windowsize "$wid" 640 400
sleep 0.3
[ "$(xs_geometry "$wid")" = "$wx $wy $ww $wh" ] ||
  fail "a resize request changed the window to $(xs_geometry "$wid")"

# The background is the same plain colour all around, and no piece's.
xs_pixels "$shot" $((ox + 2)) $((oy + 2)) $((ox + 477)) $((oy + 171)) $((ox + 240)) $((oy + 10)) \
  >"$XS_TMP/background"
background=$(head -n 1 "$XS_TMP/background")
[ "$(sort -u "$XS_TMP/background" | wc -l)" = 1 ] ||
  fail "the background is not one colour: $(tr '\n' ' ' <"$XS_TMP/background")"
case " ${fill[*]} $grey $black " in
*" $background "*) fail "the background has a piece's colour, $background" ;;
esac

new_game_board
check_board "at start"

# --- Moves, and inputs that must not move --------------------------------------------------------

play 0 2 # A onto R
check_icon_name "with the caption '$(title)'"
play 0 1 # B onto M
play 2 1 # A onto B

# Releasing the top block (A, on M) anywhere but over a piece that takes it, after passing over
# one that would (the empty base R).
read -r ax ay < <(grab_point 1)
read -r rx ry < <(drop_point 2)
drag "$ax" "$ay" "$rx" "$ry" 240 10
check_unchanged "a release over the background"
drag "$ax" "$ay" "$rx" "$ry" 240 $((wy - oy + 5))
check_unchanged "a release over the menu bar"
drag "$ax" "$ay" "$rx" "$ry" $((1000 - ox)) $((700 - oy))
check_unchanged "a release outside the window"
# A press on the bottom pixel row of a pile's top block presses the block beneath, which is
# covered and does not move, even when released over an empty base.
for from in 0 1; do
  read -r x y < <(grab_point "$from")
  # shellcheck disable=SC2046
  drag "$x" $((y + 12)) $(drop_point 2)
  check_unchanged "a drag from the bottom row of the top block of pile $from"
done

# --- New Game, then a whole shortest game --------------------------------------------------------

xs_key "$wid" ctrl+n
moves=0
new_game_board
xs_wait_title "$wid" "Quindle" || fail "Ctrl+N left the title '$(xs_title "$wid")'"
check_board "after Ctrl+N"

solve 5 0 2 1
((${#solution[@]} == 31)) || give_up "the shortest game has ${#solution[@]} moves here, not 31"
for move in "${solution[@]}"; do
  # shellcheck disable=SC2086
  play $move
done
[ "${piles[*]}" = "  EDCBA" ] || fail "the moves played did not end on the right base"

# A block taken off the right pile and put back completes the puzzle again, with two more moves.
play 2 1
play 1 2

# --- Ctrl+X ends the program ---------------------------------------------------------------------

xs_key "$wid" ctrl+x
if ! xs_wait_exit "$pid"; then
  fail "the program did not end within 5 s of Ctrl+X"
elif ((xs_status != 0)); then
  fail "after Ctrl+X the program ended with status $xs_status"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed: start window, a shortest game, its box, two more moves and Ctrl+X"
