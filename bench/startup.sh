#!/usr/bin/env bash
# Start-up and idle figures of the game against the floor (a bare Qt window with the same menu
# bar and pieces), in one private Xvfb + openbox session:
#   - time from just before the start to the first paint, and peak memory by then (medians);
#   - CPU time used over 10 s of idling with the window shown.
# Prints figures only. Usually run as: cmake --build <dir> --target startup_bench
#   startup.sh DRIVER GAME_PROBE FLOOR_PROBE GAME FLOOR_WINDOW [RUNS]
# Exits 77 when no X server can be started, non-zero when something could not be run.
set -euo pipefail

if (($# < 5)); then
  echo "usage: $0 DRIVER GAME_PROBE FLOOR_PROBE GAME FLOOR_WINDOW [RUNS]" >&2
  exit 2
fi
driver=$1 game_probe=$2 floor_probe=$3 game=$4 floor_window=$5 runs=${6:-21}
idle_seconds=10

# shellcheck source-path=SCRIPTDIR/../tests/support
source "$(dirname "$0")/../tests/support/xsession.sh"
xs_start

"$driver" "$game_probe" "$floor_probe" "$runs"

# utime + stime of process $1, in clock ticks (fields 14 and 15 of /proc/PID/stat, counted
# after the command name, which may hold spaces).
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  read -r -a fields <<<"$stat"
  echo $((fields[11] + fields[12]))
}

# Prints the CPU milliseconds that program $2 used while idling with its window shown.
idle_cpu() {
  local label=$1 program=$2 pid before after ticks_per_s
  ticks_per_s=$(getconf CLK_TCK)
  "$program" </dev/null >/dev/null 2>&1 &
  pid=$!
  xs_track "$pid"
  if ! xs_wait_window "$pid" "" 20 >/dev/null; then
    echo "$label: no window appeared" >&2
    return 1
  fi
  # The first paints and the window manager's replies come just after the window maps.
  sleep 1
  before=$(cpu_ticks "$pid")
  sleep "$idle_seconds"
  after=$(cpu_ticks "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  printf '  %-6s %5d ms\n' "$label" $(((after - before) * 1000 / ticks_per_s))
}

echo "CPU used while idle for ${idle_seconds} s with the window shown (goal: 0)"
idle_cpu game "$game"
idle_cpu floor "$floor_window"
