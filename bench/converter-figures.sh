#!/usr/bin/env bash
# Figures of the command-line converter, side by side with another build of it:
#   bash bench/converter-figures.sh [OTHER_CONVERTER]
# OTHER_CONVERTER is, for example, the converter built from an earlier commit:
#   git archive <commit> | tar -x -C /tmp/older && cmake -S /tmp/older -B /tmp/older/build … &&
#   cmake --build /tmp/older/build --target yinyunxing-convert
# Prints, for each converter: the CPU time (user + system) of converting one sentence,
# median of 20 runs; the whole-process time and peak memory on 10 MB of text, with one
# thread and with one per core (best of three runs each, so that other work on the
# machine counts as little as it can). Asserts nothing. Run it when the machine is quiet
# (see uptime): the figures share the cores with whatever else runs.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
ours="$build/src/cli/yinyunxing-convert"
other=${1:-}
source "$top/bench/corpus.sh"
ten_megabytes

echo "load now: $(uptime)"
python3 - "$big" "$ours" ${other:+"$other"} <<'PY'
import os, resource, statistics, subprocess, sys, time

big, converters = sys.argv[1], sys.argv[2:]
sentence = "长得好看的一行人好好学习，还书给银行。".encode()
size = os.path.getsize(big)


def run(args, data=None, infile=None):
    """(wall seconds, CPU seconds, peak resident bytes) of one run."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t = time.perf_counter()
    p = subprocess.Popen(args, stdin=subprocess.PIPE if data is not None else subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL)
    if data is not None:
        p.stdin.write(data)
        p.stdin.close()
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = status
    wall = time.perf_counter() - t
    if status != 0:
        raise SystemExit("%s failed" % args)
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


def accepts_jobs(exe):
    return subprocess.run([exe, "--jobs", "1", "--version"], capture_output=True).returncode == 0


for exe in converters:
    cpu = [run([exe], sentence)[1] * 1000 for _ in range(20)]
    print("%s\n  one sentence: CPU %.1f ms (median of 20 runs; min %.1f, max %.1f)"
          % (exe, statistics.median(cpu), min(cpu), max(cpu)))

rows = {}
for exe in converters:
    variants = [("one thread", ["--jobs", "1"]), ("one per core", [])] if accepts_jobs(exe) else [("as built", [])]
    for name, extra in variants:
        best = min((run([exe] + extra + [big]) for _ in range(3)), key=lambda r: r[0])
        rows[(exe, name)] = best
        print("%s, %s: 10 MB in %.2f s = %.1f MB/s, peak memory %.1f MB = %.2f times the text"
              % (exe, name, best[0], size / best[0] / 1048576, best[2] / 1048576, best[2] / size))
ours = converters[0]
if (ours, "one per core") in rows:
    print("one per core against one thread: %.2f×"
          % (rows[(ours, "one thread")][0] / rows[(ours, "one per core")][0]))
    for exe in converters[1:]:
        for (e, name), r in rows.items():
            if e == exe:
                print("one per core against %s (%s): %.2f×" % (exe, name, r[0] / rows[(ours, "one per core")][0]))
PY
