#!/usr/bin/env bash
# Sets up, builds and runs every test; prints ctest's summary. Fails when a test fails
# or when no test ran.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# What only the tests need (LibreOffice for the RTF round trip, clang for fuzzing).
bash "$top/scripts/setup.sh" "$top/scripts/debian-test-packages.txt"
bash "$top/scripts/build.sh"
build=${YYX_BUILD_DIR:-$top/build}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --test-dir "$build" --output-on-failure --parallel "${YYX_JOBS:-$(nproc)}" "$@" | tee "$log" || status=$?
if ! grep -qE '^[0-9]+% tests passed, [0-9]+ tests failed out of [1-9][0-9]*' "$log"; then
  echo "error: no test ran" >&2
  exit 1
fi
exit $status
