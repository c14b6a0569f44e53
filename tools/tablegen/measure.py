"""Measures tables on running text: each register's text is cut into words by jieba, each
word read as the word data reads it (a lone character by its most frequent reading
alone), and the program's rule is run over it with the tables of a data directory. Prints
for each register how many hanzi the rule reads right, and how many syllables came from
pair-table matches across a word boundary.

    python3 -m tablegen.measure --pinyin-data DIR --cedict DIR --data DIR [--data DIR …]

The registers: the three the generator chooses by (manual pages, Debian reference, GIMP
manual) and the fortunes it never sees (poems, classics, sayings).
"""

import argparse
import logging
import os
import re

import jieba

from . import charset, corpus_text, overrides as ov, readings, sources
from .generate import TOOLS_DIR


def load_tables(data):
    def read(name):
        with open(os.path.join(data, name), encoding="utf-8", newline="") as f:
            return f.read().replace("\u0261", "g")

    defaults = {m.group(1): m.group(2) for m in re.finditer(r"(\S)(\S+) ", read("char-readings.txt"))}
    pairs = {}
    for m in re.finditer(r"([\u3400-\u9fff]{2})(\S+) (\S+) ", read("polyphone-words.txt")):
        pairs.setdefault(m.group(1), (m.group(2), m.group(3)))
    neutral = {}
    for m in re.finditer(r"([\u3400-\u9fff]{2})(\S+) ([^\u25cb]+)\u25cb", read("neutral-tone-words.txt")):
        neutral.setdefault(m.group(1), (m.group(2), m.group(3)))
    return defaults, pairs, neutral


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--pinyin-data", required=True)
    ap.add_argument("--cedict", required=True)
    ap.add_argument("--data", action="append", required=True)
    args = ap.parse_args(argv)
    jieba.setLogLevel(logging.WARNING)

    hand = ov.load(os.path.join(TOOLS_DIR, "overrides.txt"))
    unihan = sources.unihan_readings()
    counts = sources.jieba_counts()
    complete = sources.pinyin_words(args.pinyin_data, "complete")
    readings.reconcile(complete, sources.cedict_words(args.cedict))
    for word, s1, s2 in hand.neutral:
        complete[word] = [s1, s2]
    singles = {w: v for w, v in complete.items() if len(w) == 1}
    infos = readings.char_infos(charset.gbk_hanzi(), unihan, singles, hand.readings)
    corpus = readings.build_corpus(complete, counts, infos)
    known = {w: [s.replace("\u0261", "g") for s in syls] for w, syls, _ in corpus.words}
    likely = {ch: max(dist, key=dist.get) for ch, dist in corpus.single.items()}

    registers = corpus_text.training_texts() + [("fortunes (held out)", corpus_text.fortune_text())]
    texts = []
    for name, text in registers:
        chars, gold, starts = [], [], []
        for token in jieba.cut(text, HMM=False):
            syls = known.get(token)
            for i, ch in enumerate(token):
                if ch not in infos:
                    chars.append(None)
                    gold.append(None)
                    starts.append(True)
                    continue
                chars.append(ch)
                gold.append(syls[i] if syls else likely.get(ch))
                starts.append(i == 0)
        texts.append((name, chars, gold, starts))

    for data in args.data:
        defaults, pairs, neutral = load_tables(data)
        print("%s: %d pair words, %d neutral-tone words" % (data, len(pairs), len(neutral)))
        for name, chars, gold, starts in texts:
            right = total = across = across_wrong = 0
            i = 0
            n = len(chars)
            while i < n:
                if chars[i] is None:
                    i += 1
                    continue
                got = None
                if i + 1 < n and chars[i + 1] is not None:
                    pair = chars[i] + chars[i + 1]
                    got = pairs.get(pair) or neutral.get(pair)
                if got:
                    for k in (0, 1):
                        ok = got[k] == gold[i + k]
                        right += ok
                        total += 1
                        if starts[i + 1]:
                            across += 1
                            across_wrong += not ok
                    i += 2
                else:
                    right += defaults.get(chars[i]) == gold[i]
                    total += 1
                    i += 1
            print("  %-22s %7d hanzi, %.2f %% right; %d syllables from matches across a word boundary, "
                  "%d of them wrong" % (name, total, 100 * right / total, across, across_wrong))


if __name__ == "__main__":
    main()
