#!/usr/bin/env bash
# The game heard through the real screen reader: Orca with its default settings in a private
# session, played with keys alone, from the start through a short game, the boxes and New Game,
# to the last move of a shortest game and its completion box, with Where am I and the keys that
# ask for the board, the count and the help. Prints what Orca spoke at each step and checks it
# against the table below, and that each move showed on the braille display.
#   orca_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server, bus, speech server or Orca is
# to be had. Leaves what Orca spoke in orca-transcript.txt, its debug log in orca-debug.txt and
# a screenshot at each failure (failure-N.png) in the current directory. Under each step, a line
# "(cut off) ..." is what Orca sent to the speech server but stopped before it was said.
set -euo pipefail

# What Orca must say at each step: the step, then a text that exactly one of the lines it spoke
# there holds (spaces and punctuation as spoken): said, and said once. A step may have any number
# of rows.
heard=(
  "start|Quindle frame."
  "start|Left pile, red on top, 5 blocks. Play with the keys. Left and Right choose a pile."
  "Right|Middle pile, empty."
  "Space: pick up|Picked up red from the left pile."
  "Right, holding|Middle pile, empty. You hold the red block."
  "Right again, holding|Right pile, empty. You hold the red block."
  "Space: drop|Move 1, red onto the right pile."
  "1 then 3: refused|Picked up yellow from the left pile."
  "1 then 3: refused|Refused, yellow is wider than red."
  "Esc: put back|Put yellow back on the left pile."
  "where am I|3 of 3"
  "B: the board|Left pile, from the top, yellow, green, blue, purple. Middle pile, empty. Right pile, from the top, red."
  "M: the count|1 move made."
  "H: the help|Play with the keys."
  "B on a Russian layout|Left pile, from the top, yellow, green, blue, purple. Middle pile, empty. Right pile, from the top, red."
  "M on a Russian layout|1 move made."
  "H on a Russian layout|Play with the keys."
  "F10: the menu|File."
  "Esc: out of the menu|Right pile, red on top, 1 block."
  "where am I, after the menu|Right pile, red on top, 1 block."
  "where am I, after the menu|3 of 3"
  "about|About dialog Quindle Version 1.0 © 2026 The Quindle authors Plan ahead, one block at a time."
  "about|OK push button."
  "about: Enter|Right pile, red on top, 1 block."
  "rules|About dialog Quindle - by the Quindle authors RULES : The aim of the game"
  "rules|The minimum number of moves is 31."
  "rules|OK push button."
  "rules: Enter|Right pile, red on top, 1 block."
  "New Game|New game, all blocks on the left pile."
  "last move|Picked up red from the left pile."
  "last move|Move 31, red onto the right pile, the fewest possible."
  "last move|About dialog WELL DONE ! You have completed the Quindle puzzle in 31 moves."
  "last move|OK push button."
  "completion: Enter|Right pile, red on top, 5 blocks."
)

here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xsession.sh"
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/atspi.sh"
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/orca_session.sh"
# shellcheck source-path=SCRIPTDIR
source "$here/board.sh"
xs_game_argument "$@"
xs_require setxkbmap
os_start
rm -f failure-*.png orca-transcript.txt orca-debug.txt
save_logs() {
  cp "$OS_SPOKEN" orca-transcript.txt
  cp "$OS_DEBUG" orca-debug.txt
}
os_start_orca
trap 'save_logs; os_cleanup' EXIT

steps=()
# What Orca spoke since the mark, printed under the step's name $1 with what it sent but cut
# off before it was spoken, and checked against the step's rows of the table.
hear() {
  local name=$1 spoken row
  steps+=("$name")
  spoken=$(os_spoken)
  echo "--- $name"
  if [ -z "$spoken" ]; then echo "    (silence)"; else sed 's/^/    /' <<<"$spoken"; fi
  os_sent | grep -Fxv -f <(tr -s ' ' <<<"$spoken") | sed 's/^/    (cut off) /' || true
  for row in "${heard[@]}"; do
    [ "${row%%|*}" = "$name" ] || continue
    case $(grep -Fc -- "${row#*|}" <<<"$spoken") in
      1) ;;
      0) fail "$name: Orca did not say: ${row#*|}" ;;
      *) fail "$name: Orca said more than once: ${row#*|}" ;;
    esac
  done
}

# Step $1: the keys $3... to window $2, and what Orca spoke after them.
step() {
  local name=$1 window=$2
  shift 2
  os_mark
  os_key "$window" "$@"
  hear "$name"
}

# Waits for a box to open ($1 opened it) and sets $box.
box_opened() {
  xs_poll 5 xs_box_shown || give_up "$1 opened no box"
}
box_closes() {
  xs_poll 5 xs_box_closed || fail "$1 left the box open"
}
title_is() {
  xs_wait_title "$wid" "$1" || fail "after $2 the caption is '$(xs_title "$wid")', not '$1'"
}

os_mark
xs_start_game
xdotool windowactivate --sync "$wid" 2>/dev/null || true
hear start

step Right "$wid" Right
step Left "$wid" Left
step "Space: pick up" "$wid" space
step "Right, holding" "$wid" Right
step "Right again, holding" "$wid" Right
step "Space: drop" "$wid" space
title_is "Quindle - Moves : 1" "the drop"
step "1 then 3: refused" "$wid" 1 3
title_is "Quindle - Moves : 1" "a refused drop"
step "Esc: put back" "$wid" Escape
# Where am I is the keypad's Enter in Orca's desktop layout.
step "where am I" "$wid" KP_Enter
step "B: the board" "$wid" b
step "M: the count" "$wid" m
step "H: the help" "$wid" h
# On a layout without Latin letters, the keys at the places of B, M and H of a US keyboard.
xs_poll 5 setxkbmap ru || give_up "setxkbmap ru failed"
step "B on a Russian layout" "$wid" Cyrillic_i
step "M on a Russian layout" "$wid" Cyrillic_softsign
step "H on a Russian layout" "$wid" Cyrillic_er
xs_poll 5 setxkbmap us || give_up "setxkbmap us failed"
step "F10: the menu" "$wid" F10
step "Esc: out of the menu" "$wid" Escape Escape
step "where am I, after the menu" "$wid" KP_Enter

step about "$wid" ctrl+a
box_opened Ctrl+A
step "about: Enter" "$box" Return
box_closes Enter
step rules "$wid" ctrl+r
box_opened Ctrl+R
step "rules: Enter" "$box" Return
box_closes Enter

step "New Game" "$wid" ctrl+n
title_is "Quindle" "New Game"

solve 5 1 3 2
moves=()
for move in "${solution[@]}"; do
  read -r from to <<<"$move"
  moves+=("$from" "$to")
done
burst_from=$(wc -l <"$OS_DEBUG")
os_key "$wid" "${moves[@]:0:60}"
title_is "Quindle - Moves : 30" "30 moves"
# Keys far faster than a player's leave Orca events to catch up on before the last move.
xs_poll 60 os_caught_up || fail "Orca did not catch up with 30 moves"
burst_to=$(wc -l <"$OS_DEBUG")
step "last move" "$wid" "${moves[@]:60}"
box_opened "the last move"
step "completion: Enter" "$box" Return
box_closes Enter

# Each move's notification is on the braille display too.
for ((n = 1; n <= 31; n++)); do
  grep -q "BRAILLE LINE:  'Move $n, " "$OS_DEBUG" || fail "no braille line showed move $n"
done

# What the braille display shows of the window is today's, wherever the keys came at a pace Orca
# kept up with: all but the 30 moves sent at once.
stale=$(os_braille_not_so 1 "$burst_from"; os_braille_not_so "$burst_to")
[ -z "$stale" ] || fail "the braille display showed what is no longer so:
$stale"

for row in "${heard[@]}"; do
  printf '%s\n' "${steps[@]}" | grep -Fxq -- "${row%%|*}" || fail "the table has a row for no step of this test: $row"
done
if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
