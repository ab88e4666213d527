#!/usr/bin/env bash
# How the game starts from a shell. Without a display it says so on one line and exits with 1:
# no X server, an X display nobody serves, a Wayland session with no compositor either.
#   startup_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 QUINDLE" >&2
  exit 2
fi
game=$1
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/xsession.sh"

# --- No display ------------------------------------------------------------------------------

# A display number nothing serves: no socket, no lock.
free=500
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
runtime=$(mktemp -d "${TMPDIR:-/tmp}/startup.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
# Where a compositor that is gone left its socket: there, but nobody answers.
: >"$runtime/stale"

failures=0
# Runs the game in the environment given ("NAME=VALUE ..."), and checks that it exits with 1
# after one line on stderr saying what it tried.
no_display() {
  local want=$1 status=0 err
  shift
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
    -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR "$@" timeout 10 "$game" 2>&1 </dev/null) || status=$?
  if ((status != 1)) || [ "$err" != "$(basename "$game"): cannot open display: tried $want" ]; then
    failures=$((failures + 1))
    echo "FAIL: with $* the game exited with $status and said:"$'\n'"$err" >&2
  fi
}
no_display 'X11 (DISPLAY is not set)'
no_display "X11 \":$free\"" DISPLAY=":$free"
no_display "X11 \":$free\"" DISPLAY=":$free" QT_QPA_PLATFORM=xcb
no_display "Wayland \"$runtime/stale\"" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$runtime" \
  WAYLAND_DISPLAY=stale
no_display "Wayland \"$runtime/wayland-0\", then X11 \":$free\"" XDG_SESSION_TYPE=wayland \
  XDG_RUNTIME_DIR="$runtime" DISPLAY=":$free"
no_display 'Wayland "wayland-0" (XDG_RUNTIME_DIR is not set), then X11 (DISPLAY is not set)' \
  QT_QPA_PLATFORM='wayland;xcb'
((failures == 0)) || exit 1
echo "all checks passed: no display in six ways"
