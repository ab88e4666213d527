#!/usr/bin/env bash
# Starts the game as a player does, in a private Xvfb + openbox session, with a command that
# ends in the game: the program itself, or the command that builds it first and then becomes
# the game (scripts/play.sh). Its window must map with the title "Quindle" and offer the
# desktop its icon at 16, 32, 48, 64 and 128 pixels, and Ctrl+X must end it with status 0.
#   start_test.sh SECONDS COMMAND [ARGUMENT...]
# SECONDS is how long the window may take to appear, building included. Exits 0 when all
# checks pass, 1 otherwise, 77 when no X server can be started.
set -euo pipefail

if (($# < 2)); then
  echo "usage: $0 SECONDS COMMAND [ARGUMENT...]" >&2
  exit 2
fi
timeout=$1
shift
command="$*"
# shellcheck source-path=SCRIPTDIR/../support
source "$(dirname "$0")/../support/xsession.sh"
xs_start

log=$XS_TMP/command.log
give_up() {
  echo "FAIL: $*" >&2
  echo "--- the last lines $command wrote:" >&2
  tail -n 40 "$log" >&2
  exit 1
}

"$@" </dev/null >"$log" 2>&1 &
pid=$!
xs_track "$pid"
wid=$(xs_wait_window "$pid" '' "$timeout") || give_up "$command showed no window within $timeout s"
xs_wait_title "$wid" Quindle || give_up "the window is titled \"$(xs_title "$wid")\", not \"Quindle\""
sizes=$(xprop -id "$wid" _NET_WM_ICON | sed -n 's/^.*Icon (\([0-9]*\) x \([0-9]*\)):.*$/\1x\2/p' | tr '\n' ' ')
[ "$sizes" = "16x16 32x32 48x48 64x64 128x128 " ] || give_up "the window's icon comes at sizes $sizes"

xs_key "$wid" ctrl+x
xs_wait_exit "$pid" || give_up "$command did not end within 5 s of Ctrl+X"
((xs_status == 0)) || give_up "after Ctrl+X, $command ended with status $xs_status"
echo "$command: the window \"Quindle\" mapped with its icons, and Ctrl+X ended it with status 0"
