#!/usr/bin/env bash
# The game as a screen reader gets it, over AT-SPI in a real window: a private Xvfb and openbox,
# a session bus of its own with the accessibility bus on it, and the tree and events read back
# with atspi_read.py. The main window is a frame named by its caption and heard to change; the
# board reads as three piles of blocks at their places on the screen, the chosen pile and the
# block in hand as states; the boxes read as dialogs with their texts in order and the OK
# button. Played with keys alone.
#   atspi_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server, bus or AT-SPI reader is to be
# had. Leaves a screenshot at each failure in the current directory (failure-N.png) and the
# trees and events it read in atspi-*.txt.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 QUINDLE" >&2
  exit 2
fi
game=$1
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xsession.sh"
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/atspi.sh"
xs_start
at_start
rm -f failure-*.png atspi-*.txt

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" </dev/null 2>"$XS_TMP/game.log" &
pid=$!
xs_track "$pid"
wid=$(xs_wait_window "$pid" '^Quindle' 20) || give_up "no window of $game appeared"
read -r wx wy _ wh < <(xs_geometry "$wid")
ox=$wx oy=$((wy + wh - 174)) # the board's top-left corner on the screen

# Waits until the tree holds a line matching the extended regular expression $2 (tree $1).
wait_line() { at_wait_line "$1" -E "$2"; }
has() {
  grep -Fq -- "$1" <<<"$tree" || fail "${2:-the tree} has no line with: $1"
}

# --- At the start ----------------------------------------------------------------------------

wait_line start "^  frame 'Quindle' " || give_up "no frame 'Quindle' over AT-SPI: $tree"
! grep -q "^  dialog" <<<"$tree" || fail "the main window reads as a dialog"
has "    panel 'Board' [$ox,$oy 480x174]"
has "list item 'Left pile, red on top, 5 blocks' [$((ox + 16)),$((oy + 24)) 145x145]"
has "list item 'Middle pile, empty' [$((ox + 168)),$((oy + 24)) 145x145]"
has "list item 'Right pile, empty' [$((ox + 320)),$((oy + 24)) 145x145]"
has "list item 'Red block, narrowest, top of left pile, can be picked up' [$((ox + 56)),$((oy + 24)) 65x25]"
has "list item 'Purple block, widest, on left pile under blue' [$((ox + 24)),$((oy + 120)) 129x25]"
has "list item 'Left pile, red on top, 5 blocks' [$((ox + 16)),$((oy + 24)) 145x145] enabled focusable focused sensitive" "the tree, where the keys act at once,"

# --- One move by the keys, and what is heard of it -------------------------------------------

"${at_reader[@]}" events quindle 120 >"atspi-events.txt" 2>&1 &
listener=$!
xs_track "$listener"
xs_poll 5 grep -q listening atspi-events.txt || fail "the event reader did not start"
sleep 0.3
xs_key "$wid" 1
wait_line picked "list item 'Red block, narrowest, top of left pile, picked up'" ||
  fail "the block in hand does not read so"
has "list item 'Red block, narrowest, top of left pile, picked up' [$((ox + 56)),$((oy + 24)) 65x25] checked enabled"
xs_key "$wid" 3
xs_wait_title "$wid" "Quindle - Moves : 1" || fail "1 then 3 made the title '$(xs_title "$wid")'"
# The move's events come in one burst; the last of them names the last block.
xs_poll 5 grep -q "list item 'Purple block" atspi-events.txt || fail "no events of the move"
sleep 0.3
kill "$listener" 2>/dev/null || true
events=$(cat atspi-events.txt)
for heard in \
  "object:property-change:accessible-name 0 frame 'Quindle - Moves : 1'" \
  "object:state-changed:showing 1 notification ''" \
  "object:state-changed:checked 1 list item 'Red block" \
  "object:state-changed:checked 0 list item 'Red block" \
  "object:property-change:accessible-name 0 list item 'Left pile, yellow on top, 4 blocks'" \
  "object:property-change:accessible-name 0 list item 'Yellow block, narrow, top of left pile, can be picked up'"; do
  grep -Fq -- "$heard" <<<"$events" || fail "no event: $heard"
done

wait_line after "frame 'Quindle - Moves : 1'" || fail "the frame is not named by the caption"
# The keys acted at once: the item that had the focus is the chosen pile's now, and says it.
has "list item 'Right pile, red on top, 1 block' [$((ox + 320)),$((oy + 24)) 145x145] enabled focusable focused sensitive"
has "list item 'Red block, narrowest, top of right pile, can be picked up' [$((ox + 360)),$((oy + 120)) 65x25]"
has "list item 'Yellow block, narrow, top of left pile, can be picked up'"

# --- The boxes --------------------------------------------------------------------------------

# Opens a box with the shortcut $1, reads it into atspi-$2.txt, closes it with Enter.
read_box() {
  xs_key "$wid" "$1"
  wait_line "$2" "^  dialog 'About'" || fail "$1 showed no dialog 'About' over AT-SPI"
  has "push button 'OK'" "$2"
  xs_key "$(xs_windows "$pid" | grep -vx "$wid" | head -n 1)" Return
  xs_poll 5 eval '[ "$(xs_windows "$pid" | wc -l)" -eq 1 ]' || fail "Enter left the box $2 open"
}

read_box ctrl+r rules
texts=$(grep -o "label '[^']*'" <<<"$tree" | tr '\n' '|')
[ "$texts" = "label 'Quindle - by the Quindle authors'|label 'RULES :'|label 'The aim of the game is to move the 5 coloured blocks from the Left pile to a new pile on the Right. However, you can only move one block at a time and you must not place a larger block upon a smaller block.'|label 'Move a block by clicking and dragging it.  Drop a block by releasing the mouse button over the lower block.'|label 'Sounds simple you think, well try it !  The minimum number of moves is 31.'|" ] ||
  fail "the rules box reads: $texts"

read_box ctrl+a about
has "label 'Version 1.0'" about

# A screen reader's press of Help > Rules is answered at once, and the box opens after it.
started=$(date +%s%N)
"${at_reader[@]}" act quindle 'menu item' Rules Press || fail "the press of Rules was not done"
took=$((($(date +%s%N) - started) / 1000000))
((took < 1000)) || fail "the press of Rules was answered after $took ms"
wait_line rules-pressed "^  dialog 'About'" || fail "the press of Rules opened no box"
xs_key "$(xs_windows "$pid" | grep -vx "$wid" | head -n 1)" Return
xs_poll 5 eval '[ "$(xs_windows "$pid" | wc -l)" -eq 1 ]' || fail "Enter left the rules box open"

# The shortest solution by keys from a new game, then the completion box: the top n blocks of
# pile $2 onto pile $3 by way of pile $4, as the keys 1, 2 and 3 name the piles.
moves=()
solve() {
  (($1 == 0)) && return
  solve $(($1 - 1)) "$2" "$4" "$3"
  moves+=("$2" "$3")
  solve $(($1 - 1)) "$4" "$3" "$2"
}
solve 5 1 3 2
xs_key "$wid" ctrl+n

# A screen reader's New Game in the middle of a mouse drag is refused: the drag goes on and its
# drop is an ordinary move.
at_action_during_drag quindle 'menu item' 'New Game' Press $((ox + 88)) $((oy + 36)) \
  $((ox + 392)) $((oy + 156))
((at_acted == 3)) || fail "New Game during the drag was not refused"
xs_wait_title "$wid" "Quindle - Moves : 1" || fail "after the drag the title is '$(xs_title "$wid")'"
wait_line action "list item 'Right pile, red on top, 1 block'" ||
  fail "New Game acted during the drag: $(grep -F "pile, " <<<"$tree")"
has "list item 'Left pile, yellow on top, 4 blocks'" action

# Nor does a menu open for a screen reader while a block is dragged or a box is open: the menus'
# titles and a menu's item refuse their actions and leave the board as it was.
menu_open() {
  at_read_tree "$1" && grep -Eq "^ +popup menu .*(showing|visible)" <<<"$tree"
}
for title in File Help; do
  xs_key "$wid" ctrl+n
  xs_wait_title "$wid" "Quindle" || fail "New Game left the title '$(xs_title "$wid")'"
  at_action_during_drag quindle 'menu item' "$title" ShowMenu $((ox + 88)) $((oy + 36)) \
    $((ox + 392)) $((oy + 156))
  ((at_acted == 3)) || fail "the $title menu's action during the drag was not refused"
  ! menu_open "drag-$title" || fail "the $title menu opened during a drag"
  xs_wait_title "$wid" "Quindle - Moves : 1" || fail "after the drag with the $title menu's action the title is '$(xs_title "$wid")'"
done
xs_key "$wid" ctrl+a
wait_line box-open "^  dialog 'About'" || fail "Ctrl+A showed no box"
for action in "menu item|File|ShowMenu" "menu item|Help|ShowMenu" "menu item|New Game|Press"; do
  IFS='|' read -r role name verb <<<"$action"
  acted=0
  "${at_reader[@]}" act quindle "$role" "$name" "$verb" || acted=$?
  ((acted == 3)) || fail "$role '$name' did not refuse $verb under the box"
  ! menu_open "box-$name" || fail "the $name menu opened under the box"
done
xs_key "$(xs_windows "$pid" | grep -vx "$wid" | head -n 1)" Return
xs_poll 5 eval '[ "$(xs_windows "$pid" | wc -l)" -eq 1 ]' || fail "Enter left the About box open"
[ "$(xs_title "$wid")" = "Quindle - Moves : 1" ] || fail "under the box a screen reader's action made the title '$(xs_title "$wid")'"
wait_line box-closed "list item 'Right pile, red on top, 1 block'" ||
  fail "a screen reader's action under the box changed the board: $(grep -F "pile, " <<<"$tree")"
xs_key "$wid" ctrl+n
xs_key "$wid" "${moves[@]}"
xs_poll 10 eval '[ "$(xs_windows "$pid" | wc -l)" -eq 2 ]' || give_up "no completion box after 31 moves by keys"
wait_line completion "label 'WELL DONE !'" || fail "the completion box reads no WELL DONE !"
has "label '31 moves.'" completion
grep -q "label 'You have completed the Quindle" <<<"$tree" || fail "the completion box reads no sentence"

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
