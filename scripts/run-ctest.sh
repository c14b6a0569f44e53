#!/usr/bin/env bash
# Runs ctest in a build folder and prints its summary; fails when a test fails or when no
# test ran.   bash scripts/run-ctest.sh BUILD_DIR [ctest arguments]
set -euo pipefail
build=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --test-dir "$build" --output-on-failure --parallel "${YYX_JOBS:-$(nproc)}" "$@" | tee "$log" || status=$?
if ! grep -qE '^[0-9]+% tests passed, [0-9]+ tests failed out of [1-9][0-9]*' "$log"; then
  echo "error: no test ran" >&2
  exit 1
fi
exit $status
