#!/usr/bin/env bash
# How fast the game responds while it is played, against a Qt reference doing the same visible
# work (bench/play_reference.cpp), in one private X session: Xvfb, openbox and a session bus of
# its own. The subjects take turns round by round, the order rotating each round, and a real
# pointer plays each through the X server (bench/play_driver.cpp). Prints figures only: the
# ratios of the game to the reference (the median of the per-round ratios), then every figure.
# Usually run as: cmake --build <dir> --target play_bench
#   play.sh DRIVER GAME REFERENCE OUT_DIR
# Read from the environment:
#   QUINDLE_PLAY_ROUNDS    counted rounds (5; about 2.5 minutes a subject a round)
#   QUINDLE_PLAY_OPTIONS   options of the driver, e.g. "-n 2000 -i 2" for a quick run
#   QUINDLE_PLAY_BASELINE  another build of the game, measured alongside as "baseline"
#   QUINDLE_PLAY_GRAB      1: also the reference with a mouse grab on every press, as "grab"
# Exits 77 when no X server can be started, non-zero when a subject could not be measured.
set -euo pipefail

if (($# != 4)); then
  echo "usage: $0 DRIVER GAME REFERENCE OUT_DIR" >&2
  exit 2
fi
driver=$1 game=$2 reference=$3 out_dir=$4
here=$(cd "$(dirname "$0")" && pwd)
rounds=${QUINDLE_PLAY_ROUNDS:-5}
read -r -a options <<<"${QUINDLE_PLAY_OPTIONS:-}"

# shellcheck source-path=SCRIPTDIR
source "$here/session.sh"
bench_session

declare -A command=([game]=$game [reference]=$reference)
names=(game reference)
if [ -n "${QUINDLE_PLAY_BASELINE:-}" ]; then
  command[baseline]=$QUINDLE_PLAY_BASELINE
  names+=(baseline)
fi
if [ "${QUINDLE_PLAY_GRAB:-0}" = 1 ]; then
  command[grab]="$reference --grab"
  names+=(grab)
fi

mkdir -p "$out_dir"
raw=$out_dir/play-$(date +%Y%m%d-%H%M%S).tsv
log=$raw.log
echo "# $(date -u +%FT%TZ) rounds=$rounds nproc=$(nproc) options=${options[*]:-}" >"$raw"
status=0
for round in $(seq 1 "$rounds"); do
  for k in "${!names[@]}"; do
    name=${names[$(((k + round) % ${#names[@]}))]}
    trace=$XS_TMP/strace-$round-$name.txt
    # shellcheck disable=SC2086  # a subject's command may carry an option
    line=$("$driver" -s "$trace" "${options[@]}" -- ${command[$name]} 2>>"$log") || status=1
    # strace -c columns: % time, seconds, usecs/call, calls, [errors], syscall
    polls=$(awk '$NF ~ /^(poll|ppoll|select|pselect6|epoll_wait|epoll_pwait)$/ {n += $4}
      END {print n + 0}' "$trace" 2>/dev/null || echo -1)
    calls=$(awk '$NF == "total" {print $4}' "$trace" 2>/dev/null || echo -1)
    printf '%s\t%s\t%s idle_polls=%s idle_syscalls=%s\n' "$round" "$name" "$line" "$polls" \
      "${calls:-0}" >>"$raw"
    echo "round $round $name: ${line:0:100}..." >&2
  done
done
echo "raw figures: $raw; the subjects' messages: $log" >&2
python3 "$here/play_summary.py" "$raw"
exit $status
