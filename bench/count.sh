#!/usr/bin/env bash
# Play counted rather than timed: the game and the bare Qt widget (bench/play_reference.cpp)
# each play the same scripted drags through the X server (bench/play_driver.cpp -C), in one
# private X session, and it prints for each, and as the game's ratio to the widget:
#   - instructions per move and per drag motion, and the simulated D1 and LL cache misses per
#     move (callgrind with cachegrind's cache model, counting only the moves and then only the
#     motions, its caches warmed by the uncounted move or crossing before each);
#   - system calls per move and per motion by kind (strace -c on every thread, attached once
#     the window is up, for the moves alone and the motions alone), and in the same run the
#     page faults, minor and major, of all the threads;
#   - instructions from the process's start to its first paint (callgrind on the start-up
#     probes, whose first paint dumps the counts).
# Instructions and system calls of one build repeat from run to run, so builds compare by one
# run each; cache misses repeat only to within a few percent.
# Usually run as: bash scripts/bench.sh count
#   count.sh DRIVER GAME REFERENCE GAME_PROBE REFERENCE_PROBE OUT_DIR
# Read from the environment:
#   QUINDLE_COUNT_OPTIONS   options of the driver (-l moves, -c crossings: "-l 100 -c 200")
#   QUINDLE_COUNT_BASELINE  another build of the game, counted alongside as "baseline" (its
#                           first paint is not counted: it has no probe)
#   QUINDLE_COUNT_XTRACE    1: also the X requests, replies and events per move and per motion
#                           by kind, each subject run once more through xtrace
# Exits 77 when no X server can be started, non-zero when a subject could not be counted.
set -euo pipefail

if (($# != 6)); then
  echo "usage: $0 DRIVER GAME REFERENCE GAME_PROBE REFERENCE_PROBE OUT_DIR" >&2
  exit 2
fi
driver=$1 out_dir=$6
here=$(cd "$(dirname "$0")" && pwd)
read -r -a options <<<"${QUINDLE_COUNT_OPTIONS:-}"
declare -A command=([game]=$2 [reference]=$3) probe=([game]=$4 [reference]=$5)
names=(game reference)
if [ -n "${QUINDLE_COUNT_BASELINE:-}" ]; then
  command[baseline]=$QUINDLE_COUNT_BASELINE
  names+=(baseline)
fi

# shellcheck source-path=SCRIPTDIR
source "$here/session.sh"
bench_session

run=$out_dir/count-$(date +%Y%m%d-%H%M%S)
mkdir -p "$run"
callgrind=(valgrind --tool=callgrind --cache-sim=yes)
status=0
for name in "${names[@]}"; do
  dir=$run/$name
  mkdir "$dir"
  echo "counting $name" >&2
  "$driver" "${options[@]}" -C "bash $here/count_hook.sh callgrind $dir" -- "${callgrind[@]}" \
    --instr-atstart=no --callgrind-out-file="$dir/play.%p" "${command[$name]}" \
    >"$dir/callgrind.txt" 2>"$dir/callgrind.log" || status=1
  "$driver" "${options[@]}" -C "bash $here/count_hook.sh strace $dir" -- "${command[$name]}" \
    >"$dir/strace.txt" 2>"$dir/strace.log" || status=1
  if [ "${QUINDLE_COUNT_XTRACE:-0}" = 1 ]; then
    # xtrace stands between the subject and the X server as a display of its own, on a number
    # no server of this machine holds, and leaves its socket behind. It passes on the file
    # descriptors of shared memory unreliably: a run whose connection broke is tried again.
    for try in 1 2 3; do
      fake=$((500 + RANDOM % 500))
      while [ -e "/tmp/.X11-unix/X$fake" ] || [ -e "/tmp/.X$fake-lock" ]; do fake=$((fake + 1)); done
      : >"$dir/xtrace.log"
      code=0
      "$driver" "${options[@]}" -C "bash $here/count_hook.sh xtrace $dir" -- xtrace -n \
        -D ":$fake" -o "$dir/xtrace.log" -- "${command[$name]}" >"$dir/xtrace.txt" \
        2>"$dir/xtrace.err" || code=$?
      rm -f "/tmp/.X11-unix/X$fake"
      [ $code -ne 0 ] && grep -q 'X11 connection broke' "$dir/xtrace.err" && [ "$try" -lt 3 ] || break
    done
    [ $code -eq 0 ] || status=1
  fi
  if [ -n "${probe[$name]:-}" ]; then
    "${callgrind[@]}" --callgrind-out-file="$dir/paint.%p" "${probe[$name]}" \
      >"$dir/paint.txt" 2>"$dir/paint.log" || status=1
  fi
done
echo "raw counts: $run" >&2
python3 "$here/count_summary.py" "$run" "${names[@]}" || status=1
exit $status
