"""Measures the tables on running text: the Chinese manual pages, cut into words by jieba,
each word read as the word data reads it. Prints how many hanzi the program's rule reads
right for several sizes of the pair table, and how often a pair-table word matched across
a word boundary.

    python3 -m tablegen.measure --pinyin-data DIR [--sizes 0,1000,2000,3000,4000,6000]
"""

import argparse
import logging
import os

import jieba

from . import charset, corpus_text, overrides as ov, readings, sources
from .generate import NEUTRAL_WORDS, TOOLS_DIR


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--pinyin-data", required=True)
    ap.add_argument("--data", help="ignored; kept for the regenerate script")
    ap.add_argument("--sizes", default="0,1000,2000,3000,4000,6000")
    args = ap.parse_args(argv)
    jieba.setLogLevel(logging.WARNING)

    hand = ov.load(os.path.join(TOOLS_DIR, "overrides.txt"))
    unihan = sources.unihan_readings()
    counts = sources.jieba_counts()
    complete = sources.pinyin_words(args.pinyin_data, "complete")
    for word, s1, s2 in hand.neutral:
        complete[word] = [s1, s2]
    singles = {w: v for w, v in complete.items() if len(w) == 1}
    infos = readings.char_infos(charset.gbk_hanzi(), unihan, singles, hand.readings)
    corpus = readings.build_corpus(complete, counts, infos)
    known = {w: s for w, s, _ in corpus.words}
    likely = {ch: max(dist, key=dist.get) for ch, dist in corpus.single.items()}

    text = corpus_text.manual_page_text()
    chars, gold, starts = [], [], []
    for token in jieba.cut(text, HMM=False):
        syls = known.get(token)
        for i, ch in enumerate(token):
            if ch not in infos:
                continue
            chars.append(ch)
            gold.append(syls[i] if syls else likely.get(ch))
            starts.append(i == 0)
    print("running text: %d hanzi" % len(chars))

    for size in (int(s) for s in args.sizes.split(",")):
        defaults, pairs, neutral, figures = readings.choose(
            corpus, infos, size, NEUTRAL_WORDS, hand.defaults, log=lambda *a: None)
        table = {w: (a, b) for w, a, b, _ in pairs}
        table.update({w: (a, b) for w, a, b, _ in neutral if w not in table})
        right = total = across = across_wrong = 0
        i = 0
        while i < len(chars):
            got = table.get("".join(chars[i:i + 2])) if i + 1 < len(chars) else None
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
        print("pair words %5d: running text %.2f%% right (%d syllables from matches across a word "
              "boundary, %d of them wrong); word data %.2f%%"
              % (size, 100 * right / total, across, across_wrong, 100 * figures["with_tables"]))


if __name__ == "__main__":
    main()
