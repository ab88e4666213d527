#!/usr/bin/env bash
# Runs one of the benchmarks from a fresh clone: installs what it needs (scripts/setup.sh
# bench), builds the game as players get it with the benchmarks in build-bench/ and runs it.
#   bench.sh startup   start-up time, memory and idle CPU against a bare Qt window
#   bench.sh play      how fast play responds, timed, against a bare Qt widget
#   bench.sh count     play counted: instructions, cache misses and system calls per move
# The benchmarks' own variables (bench/play.sh, bench/count.sh) pass through.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  startup | play | count) target=${1}_bench ;;
  *) echo "usage: $0 startup|play|count" >&2; exit 2 ;;
esac
bash scripts/setup.sh bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUINDLE_BENCHMARKS=ON -DBUILD_TESTING=OFF \
  >/dev/null
cmake --build build-bench -j "${QUINDLE_JOBS:-$(nproc)}" --target "$target"
