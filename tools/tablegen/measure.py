"""Measures tables on running text: each register's text is cut into words by jieba, each
word read as the word data reads it (a lone character by its most frequent reading
alone), and the program's rule is run over it with the tables of a data directory. Prints
for each register how many hanzi the rule reads right, and how many syllables came from
word-table matches (pairs and longer words) across a word boundary. Tables a data
directory lacks (an older one without longer words or context rules) count as empty.

    python3 -m tablegen.measure --pinyin-data DIR --cedict DIR --data DIR [--data DIR …]

The registers: the three the generator chooses by (manual pages, Debian reference, GIMP
manual) and the fortunes it never sees (poems, classics, sayings).
"""

import argparse
import logging
import os
import re
from collections import defaultdict

import jieba

from . import charset, context, corpus_text, overrides as ov, readings, sources
from .generate import TOOLS_DIR


def load_tables(data):
    def read(name):
        path = os.path.join(data, name)
        if not os.path.exists(path):
            return ""
        with open(path, encoding="utf-8", newline="") as f:
            return f.read().replace("\u0261", "g")

    defaults = {m.group(1): m.group(2) for m in re.finditer(r"(\S)(\S+) ", read("char-readings.txt"))}
    pairs = {}
    for m in re.finditer(r"([\u3400-\u9fff]{2})(\S+) (\S+) ", read("polyphone-words.txt")):
        pairs.setdefault(m.group(1), (m.group(2), m.group(3)))
    neutral = {}
    for m in re.finditer(r"([\u3400-\u9fff]{2})(\S+) ([^\u25cb]+)\u25cb", read("neutral-tone-words.txt")):
        neutral.setdefault(m.group(1), (m.group(2), m.group(3)))
    longer = {}
    for m in re.finditer(r"([\u3400-\u9fff]{3,4})((?:[^\s\u3400-\u9fff]+ )+)", read("longer-words.txt")):
        syls = m.group(2).split()
        if len(syls) == len(m.group(1)):
            longer.setdefault(m.group(1), tuple(syls))
    rules = {}
    for line in read("context-rules.txt").split("\r\n"):
        if not line:
            continue
        head, left, right = line.split("\t")

        def side(field):
            if not field:
                return None
            return (True, frozenset(field[1:])) if field.startswith("!") else (False, frozenset(field))
        rules.setdefault(head[0], []).append((head[1:], side(left), side(right)))
    return context.Rules(defaults, pairs, neutral, longer, rules)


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
        rules = load_tables(data)
        print("%s: %d pair words, %d neutral-tone words, %d longer words, %d context rules"
              % (data, len(rules.pairs), len(rules.neutral), len(rules.longer),
                 sum(len(r) for r in rules.rules.values())))
        for name, chars, gold, starts in texts:
            right = total = across = across_wrong = 0
            by_how = defaultdict(lambda: [0, 0])
            n = len(chars)
            i = 0
            while i < n:
                if chars[i] is None:
                    i += 1
                    continue
                j = i
                while j < n and chars[j] is not None:
                    j += 1
                run = "".join(chars[i:j])
                k = 0
                while k < len(run):
                    length, got, how = rules.step(run, k, context.EDGE)
                    crosses = any(starts[i + k + x] for x in range(1, length))
                    for m in range(length):
                        ok = got[m] == gold[i + k + m]
                        right += ok
                        total += 1
                        by_how[how][0] += ok
                        by_how[how][1] += 1
                        if crosses:
                            across += 1
                            across_wrong += not ok
                    k += length
                i = j
            print("  %-22s %7d hanzi, %.2f %% right; %d syllables from matches across a word boundary, "
                  "%d of them wrong" % (name, total, 100 * right / total, across, across_wrong))
            print("  %-22s %s" % ("", "; ".join("%s %d (%.2f %% right)" % (how, n_, 100 * r / n_)
                                                  for how, (r, n_) in sorted(by_how.items()))))


if __name__ == "__main__":
    main()
