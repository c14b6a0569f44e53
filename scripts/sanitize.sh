#!/usr/bin/env bash
# The test suite once more, in a build with AddressSanitizer (leak checking on) and
# UndefinedBehaviorSanitizer; any report fails its test. Builds only what the tests need
# (no benchmarks, no artwork or screenshot tools), in build-sanitize/.
#   bash scripts/sanitize.sh [ctest arguments]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$top/scripts/setup.sh"
build=${YYX_SANITIZE_BUILD_DIR:-$top/build-sanitize}
jobs=${YYX_JOBS:-$(nproc)}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DYYX_SANITIZE=ON -DYYX_BUILD_BENCH=OFF -DYYX_BUILD_TOOLS=OFF
fi
cmake --build "$build" --parallel "$jobs"

# Reports end the process with a failure; leaks are checked at exit. The suppressions
# name leaks of libraries outside the project only.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/sanitizer/lsan.supp:print_suppressions=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@" | tee "$log" || status=$?
if ! grep -qE '^[0-9]+% tests passed, [0-9]+ tests failed out of [1-9][0-9]*' "$log"; then
  echo "error: no test ran" >&2
  exit 1
fi
exit $status
