#!/usr/bin/env bash
# Documents figures on real text (the Chinese manual pages of Debian's manpages-zh, as
# bench/conversion-bench.sh makes them):
#   bash bench/documents-bench.sh          (after a build in build/)
# Prints the time to save the pinyin of 1 MiB of text in each layout as text and as RTF,
# the RTF reader's MB/s on three kinds of RTF, and the import of a 10 MB RTF into a box
# like Text1 with its peak memory. Asserts nothing.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${YYX_BUILD_DIR:-$top/build}
source "$top/bench/corpus.sh"

# Three 10 MB RTF documents of the same text: as the program's export writes it (\uN),
# as WordPad writes it on a Chinese Windows (GBK bytes, \'hh), and with a run of its own
# for every word, bold and plain in turn (many runs, as word processors split text).
python3 - "$corpus" "$work" <<'PY'
import os, sys
corpus, work = sys.argv[1], sys.argv[2]
text = open(corpus, encoding='utf-8').read()
size = 10 * 1024 * 1024
def body_export(line):
    out = []
    for ch in line:
        c = ord(ch)
        if ch in '\\{}': out.append('\\' + ch)
        elif ch == '\t': out.append('\\tab ')
        elif 0x20 <= c < 0x7f: out.append(ch)
        elif c > 0xffff:
            c -= 0x10000
            for u in (0xd800 + (c >> 10), 0xdc00 + (c & 0x3ff)): out.append('\\u%d?' % (u - 0x10000))
        else: out.append('\\u%d?' % (c if c < 0x8000 else c - 0x10000))
    return '{\\plain\\f0\\dbch\\af0\\fs24 ' + ''.join(out) + '}\\par\r\n'
def body_gbk(line):
    out = []
    for ch in line:
        if ch in '\\{}': out.append('\\' + ch)
        elif ord(ch) < 0x80: out.append(ch)
        else:
            try: out.append(''.join("\\'%02x" % b for b in ch.encode('gbk')))
            except UnicodeEncodeError: out.append('\\u%d?' % ord(ch) if ord(ch) < 0x8000 else '?')
    return ''.join(out) + '\\par\r\n'
def body_runs(line):
    words = line.split(' ')
    return ''.join('{\\b%s %s }' % ('' if i % 2 else '0', body_gbk(w)[:-6]) for i, w in enumerate(words)) + '\\par\r\n'
heads = {
  'export': '{\\rtf1\\ansi\\ansicpg936\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 \\\'cb\\\'ce\\\'cc\\\'e5;}}\r\n',
  'wordpad-gbk': '{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\\'cb\\\'ce\\\'cc\\\'e5;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs24 ',
  'many-runs': '{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\\'cb\\\'ce\\\'cc\\\'e5;}}\r\n\\f0\\fs24 ',
}
bodies = {'export': body_export, 'wordpad-gbk': body_gbk, 'many-runs': body_runs}
lines = text.splitlines()
for name, head in heads.items():
    path = os.path.join(work, name + '-10mb.rtf')
    if os.path.exists(path) and os.path.getsize(path) >= size: continue
    parts, total, i = [head], len(head), 0
    while total < size:
        piece = bodies[name](lines[i % len(lines)])
        parts.append(piece); total += len(piece); i += 1
    parts.append('}')
    open(path, 'w', encoding='latin-1').write(''.join(parts))
PY

export QT_QPA_PLATFORM=offscreen
echo "== saving the pinyin box"
"$build/bench/documents-bench" save "$corpus"
echo "== reading RTF"
"$build/bench/documents-bench" read "$work"/export-10mb.rtf "$work"/wordpad-gbk-10mb.rtf "$work"/many-runs-10mb.rtf
echo "== importing a 10 MB RTF into a box like Text1"
for name in export wordpad-gbk many-runs; do
  "$build/bench/documents-bench" import "$work/$name-10mb.rtf"
done
echo "== the same with the progress strip, as the window imports: how long its events wait"
for name in export wordpad-gbk many-runs; do
  "$build/bench/documents-bench" answered "$work/$name-10mb.rtf"
done
