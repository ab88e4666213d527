#!/usr/bin/env bash
# A screen reader started after the game: the game runs for a while with no screen reader, then
# Orca starts with its default settings, as a player starts it, and hears the game as it does
# one started under it: the pile a key chooses, a block picked up, the rules box.
#   orca_late_test.sh QUINDLE
# Exits 0 when all checks pass, 1 otherwise, 77 when no X server, bus, speech server or Orca is
# to be had. Leaves what Orca spoke in orca-late-transcript.txt and its debug log in
# orca-late-debug.txt in the current directory.
set -euo pipefail

here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/xsession.sh"
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/atspi.sh"
# shellcheck source-path=SCRIPTDIR/../support
source "$here/../support/orca_session.sh"
xs_game_argument "$@"
os_start
rm -f failure-*.png orca-late-transcript.txt orca-late-debug.txt

xs_start_game
xdotool windowactivate --sync "$wid" 2>/dev/null || true
sleep 2
os_start_orca
trap 'cp "$OS_SPOKEN" orca-late-transcript.txt; cp "$OS_DEBUG" orca-late-debug.txt; os_cleanup' EXIT

# The keys $2... to the window, and a line that what Orca spoke after them must hold ($1).
hears() {
  local said=$1 spoken
  shift
  os_mark
  os_key "$wid" "$@"
  spoken=$(os_spoken)
  echo "--- $*"
  sed 's/^/    /' <<<"${spoken:-(silence)}"
  grep -Fq -- "$said" <<<"$spoken" || fail "after $*, Orca did not say: $said"
}

hears "Middle pile, empty." Right
hears "Left pile, red on top, 5 blocks." Left
hears "Picked up red from the left pile." space
hears "Put red back on the left pile." Escape
hears "About dialog Quindle - by the Quindle authors RULES : The aim of the game" ctrl+r

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
