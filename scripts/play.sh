#!/usr/bin/env bash
# Installs what is missing, builds the game as players get it (optimised, in build/) and starts
# it. Run again, it reuses that build and only rebuilds what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
# A first build leaves the tests out; a build/ that a developer configured with them keeps them.
testing=()
[ -f build/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${testing[@]}" >/dev/null
cmake --build build -j "$(nproc)"
exec build/src/quindle "$@"
