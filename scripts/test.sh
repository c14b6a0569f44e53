#!/usr/bin/env bash
# Sets up (the test-only packages too), builds and runs every test; prints ctest's
# summary. Fails when a test fails or when no test ran.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh" "$top/scripts/debian-test-packages.txt"
bash "$top/scripts/build.sh"
bash "$top/scripts/setup.sh" "$top/scripts/debian-test-packages.txt"
build=${YYX_BUILD_DIR:-$top/build}
bash "$top/scripts/run-ctest.sh" "$build" "$@"
