#!/usr/bin/env bash
# Builds one fuzz target with clang and libFuzzer (under AddressSanitizer and
# UndefinedBehaviorSanitizer) in its own build folder, and runs it for SECONDS.
#   bash scripts/fuzz.sh TARGET SECONDS [merge]
#   bash scripts/fuzz.sh rtf-reader 600
# TARGET is a name of tests/fuzz/CMakeLists.txt (yyx_add_fuzz_target). The run starts from
# the committed corpus and the inputs that once failed; what it finds goes to
# build-fuzz/fuzz/TARGET/ (new inputs in new/, failures in artifacts/), not into the
# repository. With "merge", the new inputs that reach code the committed corpus does not
# are merged into it afterwards. A failing input belongs in tests/fuzz/regressions/TARGET
# once fixed.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [merge]" >&2
  exit 2
fi
target=$1
seconds=$2
merge=${3:-}
build=${YYX_FUZZ_BUILD_DIR:-$top/build-fuzz}
corpus="$top/tests/fuzz/corpus/$target"
regressions="$top/tests/fuzz/regressions/$target"
if [ ! -d "$corpus" ]; then
  echo "error: no fuzz target \"$target\" (no folder tests/fuzz/corpus/$target)" >&2
  exit 2
fi

bash "$top/scripts/setup.sh"
bash "$top/scripts/setup.sh" "$top/scripts/debian-test-packages.txt"
if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DYYX_FUZZ=ON -DYYX_BUILD_BENCH=OFF "${launcher[@]}"
fi
cmake --build "$build" --target "$target-fuzzer" --parallel "${YYX_JOBS:-$(nproc)}"

work="$build/fuzz/$target"
mkdir -p "$work/new" "$work/artifacts"
status=0
# -timeout: an input that takes longer than a second is a failure too.
"$build/tests/fuzz/$target-fuzzer" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/new" "$corpus" "$regressions" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz target $target failed; the input is in $work/artifacts/" >&2
  exit "$status"
fi
if [ "$merge" = merge ]; then
  # Only inputs that reach code the corpus does not reach yet: a small corpus.
  "$build/tests/fuzz/$target-fuzzer" -merge=1 -use_counters=0 "$corpus" "$work/new"
fi
