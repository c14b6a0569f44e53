#!/usr/bin/env bash
# Throughput of the command-line converter in each pinyin style, beside the tone marks:
#   bash bench/style-figures.sh
# Converts 10 MB of text with one thread (--jobs 1) in the full layout, for every style
# of --style, with --ascii-g, with --sandhi and with --all-readings, in nine rounds that
# take the variants in turn (so that a busy spell of the machine falls on all of them);
# prints each variant's best CPU time (user + system), MB/s, and the ratio to the marks.
# With --instructions it counts instead the instructions of each variant on the first
# 2 MB of the text under valgrind's callgrind (Debian valgrind): exact figures, whatever
# else the machine runs. Asserts nothing. Run it when the machine is quiet (see uptime).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
converter="$build/src/cli/yinyunxing-convert"
source "$top/bench/corpus.sh"
ten_megabytes

echo "load now: $(uptime)"
python3 - "$big" "$converter" "${1:-}" <<'PY'
import os, re, resource, subprocess, sys, tempfile

big, exe, mode = sys.argv[1], sys.argv[2], sys.argv[3]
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


if mode == "--instructions":
    data = open(big, "rb").read(2_000_000)
    with tempfile.NamedTemporaryFile(suffix=".txt") as part:
        part.write(data[:data.rindex(b"\n") + 1])
        part.flush()
        counts = {}
        for name, extra in variants:
            run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", exe, "--jobs", "1"]
                                 + extra + [part.name], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            counts[name] = int(re.search(r"Collected : (\d+)", run.stderr).group(1))
    print("%-22s %14s %8s" % ("style", "instructions", "ratio"))
    for name, _ in variants:
        print("%-22s %14d %8.3f" % (name, counts[name], counts[name] / counts["marks"]))
    sys.exit(0)

best = {name: float("inf") for name, _ in variants}
for _ in range(9):
    for name, extra in variants:
        best[name] = min(best[name], cpu([exe, "--jobs", "1"] + extra + [big]))
base = best["marks"]
print("%-22s %9s %8s %8s" % ("style", "CPU s", "MB/s", "ratio"))
for name, _ in variants:
    print("%-22s %9.3f %8.1f %8.2f" % (name, best[name], size / best[name] / 1e6, best[name] / base))
PY
