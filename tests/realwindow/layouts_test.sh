#!/usr/bin/env bash
# The game's keys on the keyboard layouts players use, in a real window under a private Xvfb and
# openbox, the layout set with setxkbmap before each game starts and the keys typed by what they
# type there. On French AZERTY a whole shortest game by the digit row alone, whose keys type
# & é " without Shift and 1 2 3 with it. On a Russian-only layout Ctrl with the keys where a US
# keyboard has N, R, A, X and Q: New Game, the rules, About, and the end of the game with status
# 0. On layouts that type Latin letters (US, German, Dvorak, French) the letter typed decides:
# on AZERTY Ctrl with the key that types A opens About, and the key where a US keyboard has A
# types Q and ends the game. Shift, where the layout does not need it for a digit, and Shift
# beside Ctrl do nothing.
#   layouts_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started. Leaves a
# screenshot of the screen at each failure in the current directory (failure-N.png).
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/board.sh"
xs_require setxkbmap
xs_start

shot="$XS_TMP/shot.ppm"
rm -f failure-*.png

# The boxes by the width of their windows: the rules and About.
declare -A box_width=([rules]=289 [about]=202)

# Sets the layout ($1: setxkbmap's layout and variant) and starts a game on it.
layout=""
start_on() {
  layout=$1
  # shellcheck disable=SC2086 # layout and variant
  setxkbmap $layout || give_up "setxkbmap $layout failed"
  xs_start_game "on $layout"
}

# Types the keys $2... in the main window and waits for the title $1.
keys_give_title() {
  local title=$1
  shift
  xs_key "$wid" "$@"
  xs_wait_title "$wid" "$title" ||
    fail "$layout: $* made the title '$(xs_title "$wid")', not '$title'"
  echo "$layout: $* -> $(xs_title "$wid")"
}

# Types the key $2 in the main window; the box $1 must come up, and close again on Enter.
key_opens() {
  xs_key "$wid" "$2"
  if ! xs_poll 3 xs_box_shown; then
    fail "$layout: $2 brought no box up"
    return
  fi
  local width
  read -r _ _ width _ < <(xs_geometry "$box")
  ((width == box_width[$1])) || fail "$layout: $2 brought up a box $width wide, not the $1 box"
  echo "$layout: $2 -> the $1 box"
  xs_key "$box" Return
  xs_poll 3 xs_box_closed || give_up "$layout: Enter did not close the box that $2 brought up"
}

# Types each key $1... in the main window; none may change the title, bring a box up or end the
# game.
keys_do_nothing() {
  local key title
  title=$(xs_title "$wid")
  for key in "$@"; do
    xs_key "$wid" "$key"
    sleep 0.3
    xs_title_is "$wid" "$title" || fail "$layout: $key changed the title to '$(xs_title "$wid")'"
    ! xs_box_shown || give_up "$layout: $key brought a box up"
    kill -0 "$pid" 2>/dev/null || give_up "$layout: $key ended the game"
  done
}

# Types the key $1 in the main window; the game must end with status 0.
key_ends_game() {
  xs_key "$wid" "$1"
  if ! xs_wait_exit "$pid"; then
    fail "$layout: the game still runs 5 s after $1"
  elif ((xs_status != 0)); then
    fail "$layout: after $1 the game ended with status $xs_status"
  else
    echo "$layout: $1 -> ended with status 0"
  fi
}

# --- The digit row and Ctrl with the letters, layout by layout -----------------------------------

# On layout $1: the keys $2 and $3 that it types at the digit row's 1 and 3 move the top block
# of the left pile onto the right one; Ctrl with the keys $4 $5 $6 $7 that it types where it
# marks N, R, A and X start a new game, open the rules and About, and end the game; the keys
# from $8 on do nothing.
layout_keys() {
  local one=$2 three=$3 n=$4 r=$5 a=$6 x=$7
  start_on "$1"
  shift 7
  keys_give_title "Quindle - Moves : 1" "$one" "$three"
  keys_do_nothing "$@"
  keys_give_title "Quindle" "ctrl+$n"
  key_opens rules "ctrl+$r"
  key_opens about "ctrl+$a"
  key_ends_game "ctrl+$x"
}

layout_keys us 1 3 n r a x shift+1 shift+3 ctrl+shift+n ctrl+1
layout_keys "us dvorak" 1 3 n r a x shift+1 ctrl+shift+n ctrl+apostrophe
layout_keys de 1 3 n r a x shift+1 ctrl+shift+n
layout_keys fr ampersand quotedbl n r a x ctrl+ampersand ctrl+shift+n ctrl+shift+ampersand
layout_keys ru 1 3 Cyrillic_te Cyrillic_ka Cyrillic_ef Cyrillic_che \
  shift+1 shift+3 ctrl+shift+Cyrillic_te ctrl+shift+Cyrillic_ka

# Ctrl+Q ends the game wherever the layout types Q, and on a Russian layout with the key where a
# US keyboard has Q; on AZERTY that key is the US keyboard's A.
for layout in us fr ru; do
  start_on "$layout"
  case $layout in
    ru) key_ends_game ctrl+Cyrillic_shorti ;;
    *) key_ends_game ctrl+q ;;
  esac
done

# --- A whole game by the French digit row --------------------------------------------------------

start_on fr
new_game_board
sleep 0.3
xs_screenshot "$shot"
background=$(xs_pixels "$shot" $((ox + 2)) $((oy + 2)))
# The keys of the left, middle and right piles as the layout types them, without and with Shift.
plain=(ampersand eacute quotedbl)
shifted=(shift+ampersand shift+eacute shift+quotedbl)
solve 5 0 2 1
made=0
for move in "${solution[@]}"; do
  read -r from to <<<"$move"
  # Every pairing of the two: the pile taken from without Shift and the one put on with it, then
  # the other way round.
  if ((made % 2 == 0)); then
    keys=("${plain[from]}" "${shifted[to]}")
  else
    keys=("${shifted[from]}" "${plain[to]}")
  fi
  made=$((made + 1))
  xs_key "$wid" "${keys[@]}"
  xs_wait_title "$wid" "Quindle - Moves : $made" ||
    give_up "$layout: move $made by ${keys[*]} made the title '$(xs_title "$wid")'"
  echo "$layout: ${keys[*]} -> $(xs_title "$wid")"
  pile=${piles[from]}
  piles[to]+=${pile: -1}
  piles[from]=${pile:0:${#pile}-1}
  ((made < 31)) && check_board "$layout: after move $made"
done
xs_poll 5 xs_box_shown || give_up "$layout: no completion box after 31 moves by the digit row"
xs_key "$box" Return
xs_poll 5 xs_box_closed || fail "$layout: Enter left the completion box open"
check_board "$layout: after the last move"
keys_give_title "Quindle" ctrl+n

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed: the keys on US, Dvorak, German, French and Russian layouts"
