# shellcheck shell=bash
# The board as the game should show it, in client pixels, for tests that look at its window:
# the piles as strings of block letters from the bottom up, and the pixels they must give.
#   new_game_board; expect_board   # $expected: "x y colour" lines; needs $background

# Pieces by letter: width and fill colour. Bases: their Left.
declare -A width=([A]=65 [B]=81 [C]=97 [D]=113 [E]=129)
declare -A fill=([A]=FF0000 [B]=FFFF00 [C]=008000 [D]=0000FF [E]=800080)
base_left=(16 168 320)
grey=808080
black=000000
# The blocks on each pile from the bottom up: left, middle, right.
piles=()

new_game_board() {
  piles=(EDCBA "" "")
}

# Left and Top of a block at a level of a pile (level 1 rests on the base), client pixels.
block_left() { echo $((base_left[$2] + 72 - width[$1] / 2)); }
block_top() { echo $((144 - 24 * $2)); }

# The client pixels (x y) where a player grabs the top block of pile $1: its middle.
grab_point() {
  local pile=${piles[$1]} letter level
  letter=${pile: -1}
  level=${#pile}
  echo $(($(block_left "$letter" "$1") + width[$letter] / 2)) $(($(block_top "$letter" "$level") + 12))
}

# The client pixels (x y) over the top piece of pile $1: the middle of its top block, or of
# its base when it is empty.
drop_point() {
  if [ -z "${piles[$1]}" ]; then
    echo $((base_left[$1] + 72)) $((144 + 12))
  else
    grab_point "$1"
  fi
}

# Expected pixels: "x y colour" lines in client pixels, built by expect_* into $expected.
expected=""
expect() {
  expected+="$1 $2 $3"$'\n'
}

# A piece at (left, top), width w, colour c: its fill, its outline on all four sides, and the
# background just left and right of it.
expect_piece() {
  local left=$1 top=$2 w=$3 colour=$4 middle=$(($2 + 12)) centre=$(($1 + $3 / 2))
  expect "$centre" "$middle" "$colour"
  expect $((left + 1)) $((top + 1)) "$colour"
  expect $((left + w - 2)) $((top + 23)) "$colour"
  expect "$left" "$middle" $black
  expect $((left + w - 1)) "$middle" $black
  expect "$centre" "$top" $black
  expect "$centre" $((top + 24)) $black
  expect $((left - 1)) "$middle" "$background"
  expect $((left + w)) "$middle" "$background"
}

# The whole board of $piles: every piece, and the background above each pile's top piece,
# where a block that left the pile was.
expect_board() {
  local p level letter pile
  expected=""
  for p in 0 1 2; do
    expect_piece "${base_left[$p]}" 144 145 $grey
    pile=${piles[$p]}
    for ((level = 1; level <= ${#pile}; level++)); do
      letter=${pile:level-1:1}
      expect_piece "$(block_left "$letter" "$p")" "$(block_top "$letter" "$level")" \
        "${width[$letter]}" "${fill[$letter]}"
    done
    expect $((base_left[p] + 72)) $((144 - 24 * ${#pile} - 1)) "$background"
    expect $((base_left[p] + 72)) $((144 - 24 * ${#pile} - 12)) "$background"
  done
}

# --- Looking at the window ---------------------------------------------------------------------
# With tests/support/xsession.sh, and the board's top-left corner on the screen at (ox, oy).

# The expected pixels that picture $1 does not show, as "x,y: want W, got G" (client pixels).
board_mismatches_in() {
  local points=() want=() x y colour got i=0
  while read -r x y colour; do
    points+=($((ox + x)) $((oy + y)))
    want+=("$colour")
  done <<<"${expected%$'\n'}"
  while read -r got; do
    [ "$got" = "${want[i]}" ] ||
      echo "$((points[2 * i] - ox)),$((points[2 * i + 1] - oy)): want ${want[i]}, got $got"
    i=$((i + 1))
  done < <(xs_pixels "$1" "${points[@]}")
}

# The same for the screen now, saved in $shot.
board_mismatches() {
  # shellcheck disable=SC2154 # the caller's picture file
  xs_screenshot "$shot"
  board_mismatches_in "$shot"
}

board_shown() {
  [ -z "$(board_mismatches)" ]
}

# Waits until the window shows the board of $piles (it repaints after the caption changes).
check_board() {
  expect_board
  xs_poll 3 board_shown || fail "$1: the board is not as expected:"$'\n'"$(board_mismatches)"
}

# Appends the moves of a shortest game that takes n=$1 blocks from pile $2 to pile $3 over
# pile $4 to $solution, as "from to" pairs.
solution=()
solve() {
  (($1 == 0)) && return
  solve $(($1 - 1)) "$2" "$4" "$3"
  solution+=("$2 $3")
  solve $(($1 - 1)) "$4" "$3" "$2"
}
