#!/usr/bin/env bash
# Sets up (the test-only packages too), builds and runs every test; prints ctest's
# summary. Fails when a test fails or when no test ran.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What only the tests need (LibreOffice for the RTF and Word round trips, clang for
# fuzzing, the validators of the installed tree and the .deb).
bash "$top/scripts/setup.sh" "$top/scripts/debian-test-packages.txt"
bash "$top/scripts/build.sh"
build=${YYX_BUILD_DIR:-$top/build}
bash "$top/scripts/run-ctest.sh" "$build" "$@"
