#!/usr/bin/env bash
# Figures of the converter with a user's readings file of 10,000 entries against none:
#   bash bench/user-readings-figures.sh
# The entries are the 10,000 most frequent two- and three-character runs of hanzi of the
# benchmarks' text, each with the syllables the converter gives it (so that they are hit as
# often as a user's words would be, and the output stays the same). Prints the CPU time of
# converting one sentence (median of 20 runs: the start-up, reading the file included) and
# the time of 10 MB with one thread (best of three), each with --no-user-readings and with
# --user-readings. Asserts nothing; run it when the machine is quiet (see uptime).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
converter="$build/src/cli/yinyunxing-convert"
source "$top/bench/corpus.sh"
ten_megabytes

echo "load now: $(uptime)"
python3 - "$converter" "$corpus" "$big" "$work/user-readings-10000.txt" <<'PY'
import collections, os, re, resource, statistics, subprocess, sys, time

converter, corpus, big, readings = sys.argv[1:]
if not os.path.exists(readings):
    text = open(corpus, encoding="utf-8").read()
    counts = collections.Counter()
    for run in re.findall(r"[\u4e00-\u9fff]+", text):
        for n in (2, 3):
            for i in range(len(run) - n + 1):
                counts[run[i:i + n]] += 1
    words = [w for w, _ in counts.most_common(10000)]
    out = subprocess.run([converter, "--no-user-readings", "--jobs", "1"], input="\n".join(words).encode(),
                         capture_output=True, check=True).stdout.decode().split("\n")
    with open(readings, "w", encoding="utf-8") as f:
        f.write("# 10,000 entries for the benchmark\n")
        for word, syllables in zip(words, out):
            f.write("%s %s\n" % (word, syllables.strip()))
entries = sum(1 for line in open(readings, encoding="utf-8") if line.strip() and not line.startswith("#"))
size = os.path.getsize(big)
sentence = "长得好看的一行人好好学习，还书给银行。".encode()


def run(args, data=None):
    """(wall seconds, CPU seconds, peak resident bytes) of one run."""
    t = time.perf_counter()
    p = subprocess.Popen(args, stdin=subprocess.PIPE if data is not None else subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if data is not None:
        p.stdin.write(data)
        p.stdin.close()
    _, status, usage = os.wait4(p.pid, 0)
    if status != 0:
        raise SystemExit("%s failed" % args)
    return time.perf_counter() - t, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


print("user readings: %d entries, %d bytes" % (entries, os.path.getsize(readings)))
for name, extra in (("without", ["--no-user-readings"]), ("with", ["--user-readings", readings])):
    cpu = [run([converter] + extra, sentence)[1] * 1000 for _ in range(20)]
    print("%s: one sentence CPU %.1f ms (median of 20; min %.1f, max %.1f)"
          % (name, statistics.median(cpu), min(cpu), max(cpu)))
    best = min((run([converter, "--jobs", "1"] + extra + [big]) for _ in range(3)), key=lambda r: r[0])
    print("%s: 10 MB with one thread in %.2f s = %.1f MB/s (CPU %.2f s), peak memory %.1f MB"
          % (name, best[0], size / best[0] / 1048576, best[1], best[2] / 1048576))
PY
