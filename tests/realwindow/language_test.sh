#!/usr/bin/env bash
# The game in the player's language, in a real window read over AT-SPI: the locale made in a
# private directory (localedef, no change to the system), the game started under LANG alone.
# The menus, the shortcuts in the German File menu as the desktop names their keys, the caption
# after a move by keys and each box read as the catalogue says, the completion sentence whole
# with its count; the menu bar runs the way the language is written (File's title right of
# Help's in Hebrew and Arabic), and the board is the same to the pixel as in English whatever
# the language. Screenshots of the window after the move and of each box are left as
# language-LOCALE-*.png in the current directory.
#   language_test.sh QUINDLE LOCALE CATALOGUES
# CATALOGUES is the directory the build puts its catalogues in, one for the locale's language
# among them. Exits 0 when all checks pass, 1 otherwise, 77 when no X server, bus, AT-SPI reader
# or locale is to be had.
set -euo pipefail

if (($# != 3)); then
  echo "usage: $0 QUINDLE LOCALE CATALOGUES" >&2
  exit 2
fi
game=$1 locale=$2 catalogues=$3
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xsession.sh"
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/atspi.sh"
# shellcheck source-path=SCRIPTDIR
source "$here/board.sh"
xs_require localedef
xs_require gettext
xs_start
at_start
shots="$PWD/language-$locale"
rm -f failure-*.png "$shots"-*.png

export LOCPATH="$XS_TMP/locales"
mkdir -p "$LOCPATH"
localedef -i "${locale%%.*}" -f UTF-8 "$LOCPATH/$locale" >/dev/null 2>&1 ||
  xs_skip "no locale $locale could be made (package locales)"
unset LANGUAGE LC_ALL LC_MESSAGES

# A text as the game should show it under the locale: its catalogue's, or the English.
say() { LANG=$locale TEXTDOMAINDIR=$catalogues gettext -d quindle -- "$1"; }
sayn() { LANG=$locale TEXTDOMAINDIR=$catalogues ngettext -d quindle -- "$1" "$2" "$3"; }
menu() { say "$1" | tr -d '&'; }

# The board's pixels in English, to hold the locale's to.
shot="$XS_TMP/screen.ppm"
LANG=C.UTF-8 xs_start_game "under LANG=C.UTF-8"
english=""
xs_poll 3 eval 'seen=$(xs_board_pixels); [ "$seen" = "$english" ] || { english=$seen; false; }'
kill "$pid"
wait "$pid" 2>/dev/null || true

LANG=$locale QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 xs_start_game "under $locale"
xs_poll 3 eval '[ "$(xs_board_pixels)" = "$english" ]' || fail "the board under $locale differs from English"

at_tree_files=$shots
# Waits until the tree holds a line with the text $2 (tree $1).
wait_line() { at_wait_line "$1" -F "$2"; }
# The labels of the box on the screen, in order, one a line.
labels() { grep " showing " <<<"$tree" | grep -o "label '[^']*'" | sed "s/^label '//; s/'\$//"; }

wait_line start "frame 'Quindle'" || give_up "no frame 'Quindle' over AT-SPI: $tree"
for item in "&File" "&New Game" "&Exit" "&Help" "&Rules" "&About"; do
  name=$(menu "$item")
  grep -Fq -- "menu item '$name'" <<<"$tree" || fail "no menu item '$name': $tree"
done

# The menu bar runs the way the language is written: from the right in Hebrew and Arabic.
title_x() {
  grep -F -- "menu item '$(menu "$1")'" <<<"$tree" | head -n 1 | sed 's/.*\[\([0-9]*\),.*/\1/'
}
file_x=$(title_x "&File") help_x=$(title_x "&Help")
case ${locale%%_*} in
  he | ar) ((file_x > help_x)) || fail "the menu bar runs from the left: File $file_x, Help $help_x" ;;
  *) ((file_x < help_x)) || fail "the menu bar runs from the right: File $file_x, Help $help_x" ;;
esac

# The File menu names the keys of its shortcuts as the desktop's other programs do in the
# language, from Qt's own catalogue of it: "Strg" for Ctrl in German (where OCR reads the
# menu's Latin letters well enough to tell).
if [ "$locale" = de_DE.UTF-8 ]; then
  read -r fx fy fw fh < <(grep -F -- "menu item '$(menu "&File")'" <<<"$tree" | head -n 1 |
    sed 's/.*\[\([0-9]*\),\([0-9]*\) \([0-9]*\)x\([0-9]*\)\].*/\1 \2 \3 \4/')
  xs_click $((fx + fw / 2)) $((fy + fh / 2))
  popup=$(xs_wait_popup "$pid") || give_up "a click on the File menu opened nothing"
  read -r px py pw ph < <(xs_geometry "$popup")
  xs_screenshot "$shot"
  items=$(xs_ocr "$shot" "$px" "$py" "$pw" "$ph")
  grep -Fq "Strg+N" <<<"$items" || fail "the File menu reads '$items', with no 'Strg+N'"
  xs_key "$wid" Escape
  xs_poll 3 eval '! xs_popup_shown "$pid"' || fail "Esc left the File menu open"
fi

xs_key "$wid" 1 3
caption=$(say "Quindle - Moves : %1\$d")
caption=${caption//%1\$d/1}
[ "$caption" != "Quindle - Moves : 1" ] || fail "no catalogue under $locale in $catalogues"
xs_wait_title "$wid" "$caption" || fail "one move made the title '$(xs_title "$wid")', not '$caption'"
wait_line moved "frame '$caption'" || fail "the frame does not read '$caption'"
xs_screenshot "$shots-moved.png"

# Opens a box with the shortcut $1, reads its labels, leaves a screenshot of it, closes it.
read_box() {
  xs_key "$wid" "$1"
  wait_line "$2" "dialog '$(say About)'" || fail "$1 showed no dialog '$(say About)': $tree"
  grep -Fq -- "push button '$(say OK)'" <<<"$tree" || fail "the box $2 has no button '$(say OK)'"
  xs_poll 5 xs_box_shown || fail "the box $2 shows no window"
  xs_screenshot "$shots-$2.png"
  xs_key "$box" Return
  xs_poll 5 xs_box_closed || fail "Enter left the box $2 open"
}
expect_labels() {
  local what=$1 got want
  shift
  got=$(labels)
  want=$(printf '%s\n' "$@")
  [ "$got" = "$want" ] || fail "the $what box reads:"$'\n'"$got"$'\n'"instead of:"$'\n'"$want"
}

read_box ctrl+r rules
expect_labels rules "$(say "Quindle - by the Quindle authors")" "$(say "RULES :")" \
  "$(say "The aim of the game is to move the 5 coloured blocks from the Left pile to a new pile on the Right. However, you can only move one block at a time and you must not place a larger block upon a smaller block.")" \
  "$(say "Move a block by clicking and dragging it.  Drop a block by releasing the mouse button over the lower block.")" \
  "$(say "Sounds simple you think, well try it !  The minimum number of moves is 31.")"

read_box ctrl+a about
expect_labels About Quindle "$(say "Version 1.0")" "$(say "© 2026 The Quindle authors")" \
  "$(say "Plan ahead, one block at a time.")"

# The shortest solution by keys from a new game, the piles named by the keys 1, 2 and 3.
solve 5 1 3 2
read -ra moves <<<"${solution[*]}"
xs_key "$wid" ctrl+n
xs_key "$wid" "${moves[@]}"
xs_poll 10 xs_box_shown || give_up "no completion box after 31 moves by keys"
wait_line completion "label '$(say "WELL DONE !")'" || fail "the completion box reads: $tree"
xs_screenshot "$shots-completion.png"
sentence=$(sayn "You have completed the Quindle puzzle in %1\$d move." \
  "You have completed the Quindle puzzle in %1\$d moves." 31)
expect_labels completion "$(say "WELL DONE !")" "${sentence//%1\$d/31}"

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
