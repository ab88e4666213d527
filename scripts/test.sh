#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: as built for players
# (optimised, as scripts/play.sh builds it), and under AddressSanitizer and
# UndefinedBehaviorSanitizer. Warnings are errors in both. Last, it runs scripts/play.sh itself
# in a private X session: the game must open its window and end on Ctrl+X. Exits non-zero on
# any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
# QUINDLE_JOBS: how many jobs to build and test with, the package's build among them (all the
# processors unless told).
jobs=${QUINDLE_JOBS:-$(nproc)}
status=0
# Each build is one of CMakePresets.json's: cmake --preset plain (or asan) gives a developer
# the same.
for variant in plain asan; do
  echo "== $variant build"
  cmake --preset "$variant" >/dev/null
  cmake --build --preset "$variant" -j "$jobs"
  echo "== $variant tests"
  ctest --preset "$variant" -j "$jobs" || status=1
done
echo "== the play command"
play=0
bash tests/realwindow/start_test.sh 900 bash scripts/play.sh || play=$?
case $play in
  0) ;;
  77) echo "the play command was not tried: no X server could be started" ;;
  *) status=1 ;;
esac
exit $status
