#!/usr/bin/env bash
# Figures of the hostile-input cases that a test cannot time:
#   bash bench/hostile-input-figures.sh
# Prints the peak memory (maximum resident set, from /usr/bin/time -v) and the time of
#   yinyunxing-convert --to docx -o FILE  and  --to html -o FILE
# on a 128 MiB UTF-8 text, with the peak as a multiple of the text's size (the goal is at
# most 4); and the time and peak memory of "yinyunxing --list-skins" with a 200 MB
# option.ini beside a copy of the program, which start-up reads the same way.
# Asserts nothing. Run it when the machine is quiet (see uptime).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
converter="$build/src/cli/yinyunxing-convert"
program="$build/src/app/yinyunxing"
source "$top/bench/corpus.sh"
echo time > "$work/time-package.txt"
bash "$top/scripts/setup.sh" "$work/time-package.txt"

text="$work/manpages-zh-128mib.txt"
if [ ! -s "$text" ]; then
  : > "$text"
  while [ "$(stat -c %s "$text")" -lt $((128 << 20)) ]; do cat "$corpus" >> "$text"; done
  # Whole lines, at most 128 MiB.
  python3 - "$text" <<'PY'
import sys
p = sys.argv[1]
data = open(p, 'rb').read()[:128 << 20]
open(p, 'wb').write(data[:data.rindex(b'\n') + 1])
PY
fi
size=$(stat -c %s "$text")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# measure <label> <command…>: prints wall time, peak resident memory and its multiple.
measure() {
  local label=$1
  shift
  /usr/bin/time -v "$@" 2> "$out/time.txt" > /dev/null || { cat "$out/time.txt"; return 1; }
  python3 - "$label" "$size" "$out/time.txt" <<'PY'
import re, sys
label, size, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
text = open(path).read()
peak = int(re.search(r'Maximum resident set size \(kbytes\): (\d+)', text).group(1)) * 1024
wall = re.search(r'Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)', text).group(1)
print(f"{label:<40} wall {wall:>9}  peak {peak / 2**20:8.1f} MiB  = {peak / size:5.2f} x the text")
PY
}

echo "load now: $(uptime)"
echo "text: $text, $((size >> 20)) MiB ($size bytes)"
measure "--to docx -o FILE" "$converter" --to docx -o "$out/text.docx" "$text"
echo "  document: $(( $(stat -c %s "$out/text.docx") >> 20 )) MiB"
rm -f "$out/text.docx"
measure "--to html -o FILE" "$converter" --to html -o "$out/text.htm" "$text"
echo "  page: $(( $(stat -c %s "$out/text.htm") >> 20 )) MiB"
rm -f "$out/text.htm"
measure "--to html -o - (standard output)" "$converter" --to html -o - "$text"
measure "--to text -o FILE (for comparison)" "$converter" -o "$out/text.txt" "$text"
rm -f "$out/text.txt"

# A copy of the program with a 200 MB option.ini beside it (where it looks first).
mkdir -p "$out/bin/skins"
cp "$program" "$out/bin/yinyunxing"
cp "$top"/skins/*.skn "$out/bin/skins/" 2>/dev/null || true
head -c 200000000 /dev/zero | tr '\0' 'x' > "$out/bin/option.ini"
export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_DATA_HOME=$out/home/.local/share
size=$(stat -c %s "$out/bin/option.ini")
measure "--list-skins, 200 MB option.ini" "$out/bin/yinyunxing" --list-skins
rm -f "$out/bin/option.ini"
measure "--list-skins, no option.ini" "$out/bin/yinyunxing" --list-skins
