#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: as built for players, and
# under AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=$(nproc)
status=0
for variant in plain asan; do
  dir=build-test-$variant
  flags=()
  [ "$variant" = asan ] && flags=(-DQUINDLE_SANITIZE=ON)
  echo "== $variant build"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $variant tests"
  (cd "$dir" && ctest --output-on-failure -j "$jobs") || status=1
done
exit $status
