#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: as built for players
# (optimised, as scripts/play.sh builds it), and under AddressSanitizer and
# UndefinedBehaviorSanitizer. Warnings are errors in both. Last, it runs scripts/play.sh itself
# in a private X session: the game must open its window and end on Ctrl+X. Exits non-zero on
# any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=$(nproc)
status=0
for variant in plain asan; do
  dir=build-test-$variant
  flags=(-DQUINDLE_WERROR=ON -DQUINDLE_ICON_TOOL=ON)
  if [ "$variant" = plain ]; then
    flags+=(-DCMAKE_BUILD_TYPE=Release -DQUINDLE_BENCHMARKS=ON -DQUINDLE_FORMAT_CHECK=ON)
  else
    flags+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINDLE_SANITIZE=ON)
  fi
  echo "== $variant build"
  cmake -S . -B "$dir" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $variant tests"
  (cd "$dir" && ctest --output-on-failure -j "$jobs") || status=1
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
