#!/usr/bin/env bash
# Throughput of the command-line converter in each pinyin style, beside the tone marks:
#   bash bench/style-figures.sh
# Converts 10 MB of text with one thread (--jobs 1) in the full layout, for every style
# of --style, with --ascii-g, with --sandhi and with --all-readings, in nine rounds that
# take the variants in turn (so that a busy spell of the machine falls on all of them);
# prints each variant's best CPU time (user + system), MB/s, and the ratio to the marks.
# Asserts nothing. Run it when the machine is quiet (see uptime).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
converter="$build/src/cli/yinyunxing-convert"
source "$top/bench/corpus.sh"
ten_megabytes

echo "load now: $(uptime)"
python3 - "$big" "$converter" <<'PY'
import os, resource, subprocess, sys

big, exe = sys.argv[1], sys.argv[2]
size = os.path.getsize(big)
variants = [
    ("marks", []),
    ("numbers", ["--style", "numbers"]),
    ("numbers, ascii g, v", ["--style", "numbers", "--ascii-g", "--v"]),
    ("none", ["--style", "none"]),
    ("zhuyin", ["--style", "zhuyin"]),
    ("marks, ascii g", ["--ascii-g"]),
    ("marks, sandhi", ["--sandhi"]),
    ("marks, all readings", ["--all-readings"]),
]


def cpu(args):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(args, stdout=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


best = {name: float("inf") for name, _ in variants}
for _ in range(9):
    for name, extra in variants:
        best[name] = min(best[name], cpu([exe, "--jobs", "1"] + extra + [big]))
base = best["marks"]
print("%-22s %9s %8s %8s" % ("style", "CPU s", "MB/s", "ratio"))
for name, _ in variants:
    print("%-22s %9.3f %8.1f %8.2f" % (name, best[name], size / best[name] / 1e6, best[name] / base))
PY
