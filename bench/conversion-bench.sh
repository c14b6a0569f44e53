#!/usr/bin/env bash
# Conversion figures on real text: the Chinese manual pages of Debian's manpages-zh.
#   bash bench/conversion-bench.sh          (after a build in build/)
# Prints characters per second of each layout in process, the command-line converter's
# start-up time, and its peak memory on 10 MB of text. Asserts nothing.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
source "$top/bench/corpus.sh"
ten_megabytes

echo "== in process ($(stat -c %s "$corpus") bytes of UTF-8)"
"$build/bench/conversion-bench" "$corpus"

echo "== command line"
python3 - "$build/src/cli/yinyunxing-convert" "$big" <<'PY'
import os, resource, statistics, subprocess, sys, time
exe, big = sys.argv[1], sys.argv[2]
times = []
for _ in range(40):
    t = time.perf_counter()
    subprocess.run([exe], input=b'\xe4\xb8\xad', stdout=subprocess.DEVNULL, check=True)
    times.append((time.perf_counter() - t) * 1000)
print("start-up (convert one character): median %.1f ms, best %.1f ms over %d runs"
      % (statistics.median(times), min(times), len(times)))
size = os.path.getsize(big)
t = time.perf_counter()
subprocess.run([exe, big], stdout=subprocess.DEVNULL, check=True)
seconds = time.perf_counter() - t
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
print("%.1f MB of text: %.2f s, peak memory %.1f MB = %.2f times the text"
      % (size / 1048576, seconds, peak / 1048576, peak / size))
PY

echo "== through the window (1 MiB of the same text, under Xvfb)"
xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/conversion-page-bench" "$corpus" 2>/dev/null
