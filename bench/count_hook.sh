#!/usr/bin/env bash
# What the play driver runs around each counted phase (its -C option), for bench/count.sh:
#   count_hook.sh callgrind OUT warm|start|stop PHASE PID
#                                                      instrumentation on for the uncounted step
#                                                      before the phase (switching it on empties
#                                                      the simulated caches, which the step fills
#                                                      again), whose counts are dumped apart as
#                                                      the phase begins; then instrumentation
#                                                      off and the phase's counts dumped
#   count_hook.sh strace OUT start|stop PHASE PID      strace -c attached to every thread for
#                                                      the phase, its table in OUT/strace-PHASE,
#                                                      and the process's minor and major page
#                                                      faults as it begins and ends, in
#                                                      OUT/faults-PHASE
#   count_hook.sh xtrace OUT start|stop PHASE PID      the lines of xtrace's log (OUT/xtrace.log)
#                                                      that the phase begins and ends at, in
#                                                      OUT/xtrace-PHASE
set -euo pipefail
tool=$1 out=$2 what=$3 phase=$4 pid=$5
# The minor and major faults of all the process's threads: the 10th and 12th fields of its
# stat, counted after its name, which may hold spaces.
faults() { sed 's/.*) //' "/proc/$pid/stat" | awk '{print $8, $10}'; }
case $tool:$what in
  callgrind:warm)
    callgrind_control -i on "$pid" >/dev/null
    ;;
  callgrind:start)
    # Dumped, the step's counts are left out of the phase's; its dump is the step's own.
    callgrind_control -d warm "$pid" >/dev/null
    ;;
  callgrind:stop)
    callgrind_control -i off "$pid" >/dev/null
    callgrind_control -d "$phase" "$pid" >/dev/null
    ;;
  strace:warm | xtrace:warm) ;;
  strace:start)
    faults >"$out/faults-$phase"
    strace -c -f -p "$pid" -o "$out/strace-$phase" 2>"$out/strace-$phase.log" &
    echo $! >"$out/strace.pid"
    for _ in $(seq 200); do
      grep -q attached "$out/strace-$phase.log" && exit 0
      sleep 0.05
    done
    echo "strace did not attach to $pid" >&2
    exit 1
    ;;
  strace:stop)
    tracer=$(cat "$out/strace.pid")
    kill -INT "$tracer"
    while kill -0 "$tracer" 2>/dev/null; do sleep 0.05; done
    faults >>"$out/faults-$phase"
    ;;
  xtrace:start)
    wc -l <"$out/xtrace.log" >"$out/xtrace-$phase"
    ;;
  xtrace:stop)
    wc -l <"$out/xtrace.log" >>"$out/xtrace-$phase"
    ;;
  *)
    echo "usage: $0 callgrind|strace|xtrace OUT warm|start|stop PHASE PID" >&2
    exit 2
    ;;
esac
