#!/usr/bin/env bash
# The rules box and the About box in a real window, driven with real clicks and keys under a
# private Xvfb and openbox: opened with their shortcuts and from the Help menu, read back from the
# screen by OCR, left open by Esc, closed with Enter, Space, the title bar's close button and the
# OK button; centred on the screen at their first showing and where the player moved them at the
# next; and the main window under an open box taking no input.
#   boxes_test.sh QUINDLE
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

xs_start_game
read -r screen_w screen_h < <(xdotool getdisplaygeometry)

# A drag on the board from the middle of the top block of pile L onto the middle of the base M
# (empty): a legal move while the top block of L is B, at level 4 of the pile.
drag_b_to_m() {
  xs_drag $((ox + 88)) $((oy + 60)) $((ox + 240)) $((oy + 156))
}

# One move first, so that New Game would show: A, the top block of L, onto the empty base R.
xs_drag $((ox + 88)) $((oy + 36)) $((ox + 392)) $((oy + 156))
xs_wait_title "$wid" "Quindle - Moves : 1" ||
  give_up "the first move made the title '$(xs_title "$wid")'"

# --- Opening and closing -------------------------------------------------------------------------

# Clicks the word $1 that OCR reads in the rectangle W x H at (X, Y) of the screen ($2 $3 $4 $5).
click_word() {
  local x y
  xs_screenshot "$shot"
  read -r x y < <(xs_ocr_find "$shot" "$2" "$3" "$4" "$5" "$1") || return 1
  xs_click "$x" "$y"
}

# Help > $1 with the pointer: a click on Help in the menu bar, then on the item in the menu.
choose_help() {
  local menu px py pw ph
  click_word Help "$wx" "$wy" "$ww" $((oy - wy)) || give_up "OCR finds no Help in the menu bar"
  menu=$(xs_wait_popup "$pid") || give_up "a click on Help dropped no menu down"
  read -r px py pw ph < <(xs_geometry "$menu")
  click_word "$1" "$px" "$py" "$pw" "$ph" || give_up "OCR finds no $1 in the Help menu"
}

open_box() {
  case $1 in
  key:*) xs_key "$wid" "${1#key:}" ;;
  menu:*) choose_help "${1#menu:}" ;;
  esac
  xs_poll 3 xs_box_shown || give_up "$1 brought no box up"
}

close_box() {
  local bx by x y
  case $1 in
  Return | space) xs_key "$box" "$1" ;;
  close-button)
    read -r x y < <(xs_close_button "$box") || give_up "the $2 box's close button is not found"
    xs_click "$x" "$y"
    ;;
  ok-button)
    read -r bx by _ < <(xs_geometry "$box")
    read -r x y <<<"${ok_button[$2]}"
    xs_click $((bx + x)) $((by + y))
    ;;
  esac
  xs_poll 3 xs_box_closed || give_up "$1 did not close the $2 box"
}

# --- What each box shows -------------------------------------------------------------------------

# The panel's size (at (8, 8) of the client area), a phrase on it, the middle of the OK button.
declare -A panel=([rules]="273 225" [about]="185 129")
declare -A phrase=([rules]="RULES :" [about]="Version 1.0")
declare -A ok_button=([rules]="140 256" [about]="100 160")

box_text() {
  local bx by
  read -r bx by _ < <(xs_geometry "$box")
  xs_screenshot "$shot"
  # shellcheck disable=SC2086
  xs_ocr "$shot" $((bx + 8)) $((by + 8)) ${panel[$1]} | tr '\n' ' '
}
box_says() {
  text=$(box_text "$1")
  [[ $text == *"${phrase[$1]}"* ]]
}

box_at() {
  read -r fx fy fw fh < <(xs_frame_geometry "$box")
  [ "$fx $fy" = "$1" ]
}

# The frame's place at the first showing: the middle of the screen.
centre() {
  read -r fw fh < <(xs_frame_geometry "$box" | cut -d' ' -f3,4)
  echo $(((screen_w - fw) / 2)) $(((screen_h - fh) / 2))
}

# Where the player drags the rules box: clear of the main window, and far enough from its edges
# and the screen's that openbox does not snap the frame to them.
moved_to="660 440"
declare -A place=()

# --- The main window under an open box -----------------------------------------------------------

# After an input that must change nothing: give the game time to act on it, then check. What
# comes after cannot mean anything once it did change something.
check_unchanged() {
  sleep 0.3
  xs_title_is "$wid" "Quindle - Moves : 1" ||
    give_up "$1 changed the title to '$(xs_title "$wid")'"
  [ "$(xs_board_pixels)" = "$board" ] || give_up "$1 changed the board"
}

# With the box open, away from the main window: a move dragged on the board, Ctrl+N where that
# click left the keyboard focus and sent to the main window itself, and a click on its Help.
try_main_window() {
  drag_b_to_m
  check_unchanged "with the $1 box open, a drag of B onto M"
  xdotool key ctrl+n
  check_unchanged "with the $1 box open, Ctrl+N after a click on the main window"
  xdotool key --window "$wid" ctrl+n
  check_unchanged "with the $1 box open, Ctrl+N sent to the main window"
  click_word Help "$wx" "$wy" "$ww" $((oy - wy)) || give_up "OCR finds no Help in the menu bar"
  sleep 0.3
  if xs_wait_popup "$pid" 0 >/dev/null; then
    give_up "with the $1 box open, a click on Help dropped a menu down"
  fi
  [ "$(xs_windows "$pid" | grep -vxc "$wid")" = 1 ] ||
    fail "with the $1 box open, the game shows $(xs_windows "$pid" | wc -l) windows"
}

# --- The showings --------------------------------------------------------------------------------

board=$(xs_board_pixels)

#   opened by      box     also             closed by
showings=(
  "key:ctrl+r      rules   move-and-try     Return"
  "key:ctrl+a      about   -                space"
  "menu:Rules      rules   -                close-button"
  "menu:About      about   -                ok-button"
)
for showing in "${showings[@]}"; do
  read -r opener name extra closer <<<"$showing"
  open_box "$opener"
  [ "$(xs_title "$box")" = "About" ] ||
    fail "the $name box ($opener) is titled '$(xs_title "$box")', not 'About'"
  [ -n "${place[$name]:-}" ] || place[$name]=$(centre)
  xs_poll 3 box_at "${place[$name]}" ||
    fail "the $name box ($opener) is at ($fx, $fy), not at (${place[$name]/ /, })"
  xs_poll 3 box_says "$name" ||
    fail "the $name box ($opener) does not say '${phrase[$name]}': it says '$text'"

  xs_key "$box" Escape
  sleep 0.3
  if xs_box_closed; then
    give_up "Esc closed the $name box ($opener)"
  fi

  if [ "$extra" = move-and-try ]; then
    read -r fx fy _ < <(xs_frame_geometry "$box")
    read -r dx dy < <(echo "$moved_to $fx $fy" | awk '{ print $1 - $3, $2 - $4 }')
    xs_drag_title "$box" "$dx" "$dy"
    place[$name]=$moved_to
    xs_poll 3 box_at "$moved_to" ||
      fail "a drag of its title bar moved the $name box to ($fx, $fy), not to (${moved_to/ /, })"
    try_main_window "$name"
  fi

  close_box "$closer" "$name"
  if [ "$extra" = move-and-try ]; then
    check_unchanged "after the $name box closed, what was tried under it"
    drag_b_to_m
    xs_wait_title "$wid" "Quindle - Moves : 2" ||
      give_up "after the $name box closed, a move made the title '$(xs_title "$wid")'"
  fi
done

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed: ${#showings[@]} showings of the rules and About boxes"
