#!/usr/bin/env bash
# Installs what is missing, then configures and builds the project in build/.
#   bash scripts/build.sh                 everything: the program, the tests, the benchmarks
#   bash scripts/build.sh TARGET ...      only those targets and what they need
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
build=${YYX_BUILD_DIR:-$top/build}
jobs=${YYX_JOBS:-$(nproc)}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "$jobs" "${targets[@]}"
