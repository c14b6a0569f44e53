# The benchmarks' text, sourced by the bench scripts after they set top and build:
# the Chinese manual pages of Debian's manpages-zh as plain UTF-8 lines.
#   source "$top/bench/corpus.sh"     sets work (build/bench/corpus) and corpus (its text)
#   ten_megabytes                     sets big: 10 MB of the same text, whole lines
work="$build/bench/corpus"
mkdir -p "$work"

echo manpages-zh > "$work/packages.txt"
bash "$top/scripts/setup.sh" "$work/packages.txt"

corpus="$work/manpages-zh.txt"
if [ ! -s "$corpus" ]; then
  (cd "$top/tools" && python3 -c 'from tablegen import corpus_text; import sys; sys.stdout.write(corpus_text.manual_page_text())') > "$corpus"
fi

ten_megabytes() {
  big="$work/manpages-zh-10mb.txt"
  if [ -s "$big" ]; then
    return
  fi
  : > "$big"
  while [ "$(stat -c %s "$big")" -lt 10485760 ]; do cat "$corpus" >> "$big"; done
  truncate -s 10485760 "$big"
  # The cut may split a character: end at the last complete line.
  python3 - "$big" <<'PY'
import sys
p = sys.argv[1]
data = open(p, 'rb').read()
open(p, 'wb').write(data[:data.rindex(b'\n') + 1])
PY
}
