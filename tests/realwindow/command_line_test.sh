#!/usr/bin/env bash
# How the game starts from a shell. Without a display it says so on one line and exits with 1,
# within a few seconds: no X server, an X display nobody serves, an empty DISPLAY, a Wayland
# session with no compositor either, a compositor that accepts and never answers (on its socket
# or on WAYLAND_SOCKET), platforms that name nothing; and an X display that does not do: one
# that accepts the connection and never answers, one that takes the first connection and refuses
# the next, one without the screen asked for (too large, negative, past any int). A silent
# compositor beside a working X display gives way to it. Its options answer the same with a
# display and without one, before any window opens: --help and -h print the usage, --version and
# -v the version, both with status 0, in the locale's own character set, and status 1 where
# standard output cannot take them; any other argument, Qt's own options among them, is an
# unknown option, told on stderr with a hint to --help, status 2.
#   command_line_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server can be started for the second
# half or a locale cannot be made.
set -euo pipefail

# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_game_argument "$@"

# --- No display ------------------------------------------------------------------------------

# A display number nothing serves: no socket, no lock.
free=500
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
runtime=$(mktemp -d "${TMPDIR:-/tmp}/command-line.XXXXXX")
trap 'xs_cleanup; rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
# Where a compositor that is gone left its socket: there, but nobody answers.
: >"$runtime/stale"
# A compositor that takes every connection and says nothing.
compositor_stub="$(dirname "$0")/../support/compositor_stub.py"
python3 "$compositor_stub" silent "$runtime/silent" >"$runtime/silent.ready" &
xs_track $!
silent_listens() { [ -s "$runtime/silent.ready" ]; }
xs_poll 5 silent_listens || xs_skip "the silent compositor did not start"

failures=0
# Runs the game in the environment given ("NAME=VALUE ...", then a command to run it with, if
# any), and checks that it exits with 1 after one line on stderr saying what it tried, within
# 7 seconds (a display gets 5 to answer).
no_display() {
  local want=$1 status=0 err
  shift
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
    -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR "$@" timeout 7 "$game" 2>&1 </dev/null) || status=$?
  if ((status != 1)) || [ "$err" != "$(basename "$game"): cannot open display: tried $want" ]; then
    failures=$((failures + 1))
    echo "FAIL: with $* the game exited with $status and said:"$'\n'"$err" >&2
  fi
}
no_display 'X11 (DISPLAY is not set)'
no_display 'X11 (DISPLAY is empty)' DISPLAY=
no_display "X11 \":$free\"" DISPLAY=":$free"
no_display "X11 \":$free\"" DISPLAY=":$free" QT_QPA_PLATFORM=xcb
no_display "Wayland \"$runtime/stale\"" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" \
  WAYLAND_DISPLAY=stale
no_display "Wayland \"$runtime/wayland-0\", then X11 \":$free\"" XDG_SESSION_TYPE=wayland \
  XDG_RUNTIME_DIR="$runtime" DISPLAY=":$free"
no_display "Wayland \"$runtime/stale\", then X11 \":$free\"" XDG_RUNTIME_DIR="$runtime" \
  WAYLAND_DISPLAY=stale DISPLAY=":$free"
no_display 'Wayland "wayland-0" (XDG_RUNTIME_DIR is not set), then X11 (DISPLAY is not set)' \
  QT_QPA_PLATFORM='wayland;xcb'
no_display 'Wayland (WAYLAND_SOCKET "garbage" is not an open socket)' QT_QPA_PLATFORM=wayland \
  WAYLAND_SOCKET=garbage
no_display "Wayland \"$runtime/silent\"" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" \
  WAYLAND_DISPLAY=silent
no_display "Wayland \"$runtime/silent\", then X11 \":$free\"" XDG_RUNTIME_DIR="$runtime" \
  WAYLAND_DISPLAY=silent DISPLAY=":$free"
no_display 'Wayland (WAYLAND_SOCKET "9")' QT_QPA_PLATFORM=wayland python3 "$compositor_stub" pair
no_display 'no platform (QT_QPA_PLATFORM ";;" names none)' 'QT_QPA_PLATFORM=;;'

# --- A display that does not do ----------------------------------------------------------------

# An X server of two screens, and two stand-ins on TCP: one silent, one that passes the first
# connection on to that server and closes the next.
XS_WM=none XS_XVFB_ARGS="-screen 1 640x480x24" xs_start
trap 'xs_cleanup; rm -rf "$runtime"' EXIT
xs_require python3
stub="$(dirname "$0")/../support/display_stub.py"
python3 "$stub" silent >"$XS_TMP/silent" &
xs_track $!
python3 "$stub" first "/tmp/.X11-unix/X${DISPLAY#:}" >"$XS_TMP/first" &
xs_track $!
stand_ins_listen() { [ -s "$XS_TMP/silent" ] && [ -s "$XS_TMP/first" ]; }
xs_poll 5 stand_ins_listen || xs_skip "the stand-ins for a display did not start"
for stand_in in silent first; do
  at="127.0.0.1:$(head -n 1 "$XS_TMP/$stand_in")"
  no_display "X11 \"$at\"" DISPLAY="$at"
done
for screen in 2 7 -1 99999999999999 4294967297; do
  no_display "X11 \"$DISPLAY.$screen\" (the display has no screen $screen)" DISPLAY="$DISPLAY.$screen"
done
# Its second screen is one: the game opens its window there.
DISPLAY="$DISPLAY.1" "$game" </dev/null &
xs_track $!
xs_wait_window $! '^Quindle' 20 >/dev/null || fail "with DISPLAY=$DISPLAY.1 no window appeared"
# A compositor that never answers gives way to the X display beside it, as soon as it has had
# its five seconds.
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=silent "$game" </dev/null &
xs_track $!
xs_wait_window $! '^Quindle' 8 >/dev/null ||
  fail "with a silent compositor beside DISPLAY=$DISPLAY no window appeared within 8 s"
xs_cleanup
((failures == 0)) || exit 1

# --- Options ---------------------------------------------------------------------------------

name=$(basename "$game")
out="$runtime/out"
err="$runtime/err"
# Runs the game with the arguments $2... and checks what it does, as $1 says: "usage",
# "version", or "error ARGUMENT" for the unknown option it must name. The environment is the
# caller's.
answers() {
  local want=$1 status=0 said
  shift
  timeout 5 "$game" "$@" </dev/null >"$out" 2>"$err" || status=$?
  case $want in
    usage)
      # What it is, its keys and its options, after the first line.
      [ "$status" = 0 ] && [ ! -s "$err" ] &&
        head -n 1 "$out" | grep -qx "Usage: $name \\[OPTION\\]" &&
        grep -q -- '-h, --help' "$out" && grep -q -- '-v, --version' "$out" &&
        grep -q 'Ctrl+N' "$out" && grep -q 'F1' "$out" && return
      ;;
    version)
      [ "$status" = 0 ] && [ ! -s "$err" ] && [ "$(cat "$out")" = "quindle 1.0" ] && return
      ;;
    error)
      said="$name: unknown option '$1'"$'\n'"Try '$name --help' for more information."
      [ "$status" = 2 ] && [ ! -s "$out" ] && [ "$(cat "$err")" = "$said" ] && return
      ;;
  esac
  failures=$((failures + 1))
  echo "FAIL: with ${DISPLAY:+DISPLAY=$DISPLAY and }the arguments '$*' the game did not give" \
    "the $want, but status $status and:"$'\n'"$(cat "$out" "$err")" >&2
}

# Each: what the arguments ask for, then the arguments. The first argument decides.
options=(
  "usage --help"
  "usage -h"
  "usage --help --frobnicate"
  "version --version"
  "version -v"
  "version --version --help"
  "error --frobnicate"
  "error --bad"
  "error --bad --help"
  "error -x"
  "error frobnicate"
  "error --help=all"
  "error -hv"
  "error -reverse"
  "error -platform offscreen"
  "error -qwindowtitle Wrong"
)
check_options() {
  local option
  for option in "${options[@]}"; do
    # shellcheck disable=SC2086 # the arguments
    answers $option
  done
  # The usage is the same by either name of the option.
  timeout 5 "$game" --help >"$runtime/help" 2>&1 </dev/null || true
  timeout 5 "$game" -h >"$runtime/h" 2>&1 </dev/null || true
  cmp -s "$runtime/help" "$runtime/h" || {
    failures=$((failures + 1))
    echo "FAIL: ${DISPLAY:+with DISPLAY=$DISPLAY }-h and --help print different texts" >&2
  }
}

(
  unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM XDG_SESSION_TYPE
  check_options
  exit "$failures"
) || failures=$((failures + $?))

# Standard output that cannot take the answer: status 1, and a line saying why.
for option in --help --version; do
  status=0
  said=$(timeout 5 "$game" "$option" 2>&1 >/dev/full </dev/null) || status=$?
  if ((status != 1)) || [ "$said" != "$name: cannot write the output: No space left on device" ]; then
    failures=$((failures + 1))
    echo "FAIL: $option into /dev/full ended with status $status and said: $said" >&2
  fi
done

# The usage in a locale of another character set, and the line that says it could not be
# written, are those of that language in UTF-8 turned into the set, a character it lacks the
# nearest it has.
xs_require localedef iconv
locales="$runtime/locales"
mkdir "$locales"
usage() { env -u LC_ALL LOCPATH="$locales" LANG="$1" timeout 5 "$game" --help </dev/null; }
# The text in UTF-8, translated (not matching $1), turned into the set, against the text in it.
same_in_charset() {
  iconv -f UTF-8 -t "$charset//TRANSLIT" "$runtime/utf8" >"$runtime/want"
  if grep -q "$1" "$runtime/utf8" || ! cmp -s "$runtime/want" "$runtime/got"; then
    failures=$((failures + 1))
    echo "FAIL: under $locale a text is not in $charset: $(head -c 80 "$runtime/got" | od -c)" >&2
  fi
}
for locale in de_DE.ISO-8859-1 ru_RU.KOI8-R ja_JP.EUC-JP; do
  language=${locale%%.*} charset=${locale#*.}
  for made in "$locale:$charset" "$language.UTF-8:UTF-8"; do
    localedef -i "$language" -f "${made#*:}" "$locales/${made%%:*}" >/dev/null 2>&1 ||
      xs_skip "the locale ${made%%:*} cannot be made (package locales)"
  done
  usage "$language.UTF-8" >"$runtime/utf8"
  usage "$locale" >"$runtime/got" || true
  same_in_charset '^Usage:'
  usage "$language.UTF-8" 2>"$runtime/utf8" >/dev/full || true
  usage "$locale" 2>"$runtime/got" >/dev/full || true
  same_in_charset 'cannot write'
done

# With a display, the answers are the same and no window comes up.
xs_start
trap 'xs_cleanup; rm -rf "$runtime"' EXIT
check_options
((failures == 0)) || exit 1
echo "all checks passed: no display in fifteen ways, screens the display lacks, a second screen," \
  "a silent compositor beside X, the options with and without a display, into a full device and" \
  "in three character sets"
