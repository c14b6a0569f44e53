"""Default readings, the pair table and the neutral-tone table, chosen together.

The program reads a text left to right: at each hanzi it tries the pair table for the
pair starting there, then the neutral-tone table, then the character's default reading.
The default of a character should be the reading that is right most often among the
occurrences the two word tables leave to it, and what the word tables must hold depends
on the defaults. So both are chosen by simulating the program over frequency-weighted
words and repeating until the defaults no longer change.
"""

from collections import defaultdict

from . import pairs as pair_choice
from . import pinyin
from .charset import reading_source
from .pinyin import normalise_word_syllables


def living_counts(info):
    """kHanyuPinlu's counts with readings the 2013 standard list no longer gives moved to the
    one it gives for the same syllable: the counts of 啥 shà are those of today's shá."""
    if not info.living:
        return dict(info.pinlu)
    out = defaultdict(float)
    for r, n in info.pinlu.items():
        if r not in info.living:
            same = [x for x in info.living if pinyin.split_tone(x)[0] == pinyin.split_tone(r)[0]]
            if len(same) == 1:
                r = same[0]
        out[r] += n
    return dict(out)


class CharInfo:
    __slots__ = ("allowed", "xhc", "pinlu", "fallback", "customary", "living")

    def __init__(self, allowed, xhc, pinlu, fallback, customary, living=()):
        self.allowed = allowed      # readings a dictionary lists (toneless only from kXHC1983)
        self.xhc = xhc              # kXHC1983 readings, in its order
        self.pinlu = pinlu          # {reading: running-text count}
        self.fallback = fallback    # default when no frequency data says otherwise
        self.customary = customary  # kMandarin's first reading, if it is an allowed one
        self.living = living        # the readings of the 2013 standard list (kTGHZ2013), if it lists the character


def char_infos(hanzi, unihan, word_readings, extra_readings):
    """extra_readings: readings decided by hand. Characters that no Unihan field reads take
    the reading the word data gives the character alone."""
    infos = {}
    for ch in hanzi:
        src = unihan.get(reading_source(ch), {})
        xhc = [r for r in src.get("xhc", []) if pinyin.is_valid(r)]
        ordered = []
        for field in ("xhc", "tghz", "mandarin", "hypy"):
            for r in src.get(field, []):
                if pinyin.is_valid(r) and r not in ordered:
                    ordered.append(r)
        pinlu = {r: n for r, n in src.get("pinlu", {}).items() if pinyin.is_valid(r)}
        for r in pinlu:
            if r not in ordered:
                ordered.append(r)
        for r in extra_readings.get(ch, []) + word_readings.get(ch, []):
            if r not in ordered and pinyin.is_valid(r):
                ordered.append(r)
        # A toneless default only where the standard dictionary lists it (子 zǐ, not zi),
        # unless the character has no toned reading at all (麼 me).
        allowed = [r for r in ordered if pinyin.toned(r) or r in xhc or r in extra_readings.get(ch, [])]
        if not allowed:
            allowed = ordered
        if not allowed:
            continue
        living = tuple(r for r in src.get("tghz", []) if r in allowed)
        fallback = None
        if pinlu:
            counts = living_counts(CharInfo(allowed, xhc, pinlu, None, None, living))
            best = [r for r in sorted(counts, key=lambda r: -counts[r]) if r in allowed]
            fallback = best[0] if best else None
        if fallback is None:
            for field in ("mandarin", "xhc", "tghz", "hypy"):
                cand = [r for r in src.get(field, []) if r in allowed]
                if cand:
                    fallback = cand[0]
                    break
        if fallback is None:
            fallback = allowed[0]
        mandarin = [r for r in src.get("mandarin", []) if r in allowed]
        infos[ch] = CharInfo(allowed, xhc, pinlu, fallback, mandarin[0] if mandarin else None, living)
    return infos


class Corpus:
    """Frequency-weighted words with their syllables. Multi-character words come from the
    word data; a single-character token's readings are split by the running-text counts
    of kHanyuPinlu, less what the character's occurrences inside words already account for."""

    def __init__(self, words, single):
        self.words = words      # [(word, syllables, weight)] with len(word) >= 2
        self.single = single    # {char: {reading: weight}}


def build_corpus(word_readings, counts, infos):
    words = []
    inside = defaultdict(lambda: defaultdict(float))
    single_weight = {}
    for word, syls in word_readings.items():
        if len(syls) != len(word) or any(ch not in infos for ch in word):
            continue
        if not all(pinyin.is_valid(s) for s in syls):
            continue
        weight = counts.get(word, 0)
        if weight <= 0:
            continue
        syls = normalise_word_syllables(word, syls)
        if len(word) == 1:
            single_weight[word] = weight
            continue
        words.append((word, syls, weight))
        for ch, s in zip(word, syls):
            inside[ch][s] += weight
    single = {}
    for ch, weight in single_weight.items():
        info = infos[ch]
        dist = {}
        pinlu = living_counts(info)
        if pinlu:
            total_pinlu = sum(pinlu.values())
            total = weight + sum(inside[ch].values())
            for r, n in pinlu.items():
                dist[r] = max(0.0, n / total_pinlu * total - inside[ch].get(r, 0.0))
        if sum(dist.values()) <= 0:
            # Without running-text counts for the character alone (none at all, or all of
            # them taken by its words, as 仔细 takes those of 仔) the word data's reading of
            # the lone character stands for it where the 2013 standard list gives that
            # reading (呛 qiàng, 拽 zhuài, 仔 zǎi); otherwise the customary reading, since
            # the word data's reading of a lone character is sometimes a rare one (簿 bó).
            alone = word_readings.get(ch, [None])[0]
            if alone not in info.living:
                alone = None
            dist = {alone or info.customary or word_readings.get(ch, [info.fallback])[0]: 1.0}
        scale = weight / sum(dist.values())
        single[ch] = {r: w * scale for r, w in dist.items() if w > 0}
    words.sort(key=lambda t: (-t[2], t[0]))
    return Corpus(words, single)


def word_candidates(corpus, defaults):
    """Two-character words the defaults read wrongly: (pair words, neutral words), each
    [(word, s1, s2, weight)] most frequent first."""
    pairs, neutral = [], []
    for word, syls, weight in corpus.words:
        if len(word) != 2:
            continue
        if syls[0] == defaults.get(word[0]) and syls[1] == defaults.get(word[1]):
            continue
        (neutral if not pinyin.toned(syls[1]) else pairs).append((word, syls[0], syls[1], weight))
    return pairs, neutral


def simulate(corpus, defaults, pair_table, neutral_table):
    """Runs the program's rule over the corpus. Returns (right weight, total weight,
    {char: {reading: weight}} of the occurrences left to the default reading)."""
    right = 0.0
    total = 0.0
    left = defaultdict(lambda: defaultdict(float))
    for word, syls, weight in corpus.words:
        i = 0
        n = len(word)
        while i < n:
            got = None
            if i + 1 < n:
                pair = word[i:i + 2]
                got = pair_table.get(pair) or neutral_table.get(pair)
            if got:
                right += weight * ((got[0] == syls[i]) + (got[1] == syls[i + 1]))
                total += 2 * weight
                i += 2
                continue
            left[word[i]][syls[i]] += weight
            right += weight * (defaults.get(word[i]) == syls[i])
            total += weight
            i += 1
    for ch, dist in corpus.single.items():
        for r, w in dist.items():
            left[ch][r] += w
            right += w * (defaults.get(ch) == r)
            total += w
    return right, total, left


def choose(corpus, infos, pair_limit, neutral_limit, pinned, log=print):
    """Iterates defaults and word tables to a fixed point. pinned: {char: reading} decided
    by hand. Returns (defaults, pair words, neutral words, figures)."""
    defaults = {ch: info.fallback for ch, info in infos.items()}
    defaults.update(pinned)
    for round_ in range(1, 20):
        pairs, neutral = word_candidates(corpus, defaults)
        pairs, neutral = pairs[:pair_limit], neutral[:neutral_limit]
        pt = {w: (a, b) for w, a, b, _ in pairs}
        nt = {w: (a, b) for w, a, b, _ in neutral}
        right, total, left = simulate(corpus, defaults, pt, nt)
        log("round %d: %.3f%% right with %d pair and %d neutral words"
            % (round_, 100 * right / total, len(pt), len(nt)))
        if not update_defaults(defaults, left, infos, pinned):
            break
    figures = {"right": right, "total": total}
    figures["defaults_only"] = simulate(corpus, defaults, {}, {})[0] / total
    figures["with_tables"] = right / total
    return defaults, pairs, neutral, figures


def update_defaults(defaults, left, infos, pinned):
    """Gives each character the reading right most often among the occurrences the word
    tables leave to it. Returns how many changed."""
    changed = 0
    for ch, dist in left.items():
        if ch in pinned:
            continue
        info = infos[ch]
        best = max((r for r in dist if r in info.allowed), key=lambda r: (dist[r], r == info.fallback),
                   default=None)
        if best is not None and best != defaults[ch] and dist[best] > dist.get(defaults[ch], 0):
            defaults[ch] = best
            changed += 1
    return changed


def choose_by_gain(corpus, infos, lexicon, text, neutral_limit, pinned, log=print):
    """Defaults and word tables with the word tables chosen by what each entry gains
    (tablegen.pairs) instead of by rank: the defaults are those of the fixed point of
    choose() with the 3,000 most frequent pair words (a larger pair table leaves them as
    they are); the most frequent neutral-tone words start the choice. Returns (defaults,
    pair words, neutral words, figures)."""
    defaults, _, neutral, _ = choose(corpus, infos, 3000, neutral_limit, pinned, log)
    entries = pair_choice.choose(lexicon, text, defaults, {w: (a, b) for w, a, b, _ in neutral}, log)
    pairs = [e for e in entries if pinyin.toned(e[2])]
    neutral = [e for e in entries if not pinyin.toned(e[2])]
    pt = {w: (a, b) for w, a, b, _ in pairs}
    nt = {w: (a, b) for w, a, b, _ in neutral}
    right, total, _ = simulate(corpus, defaults, pt, nt)
    figures = {"right": right, "total": total, "with_tables": right / total,
               "defaults_only": simulate(corpus, defaults, {}, {})[0] / total}
    return defaults, pairs, neutral, figures


def reconcile(complete, cedict):
    """The word data's readings, corrected by CC-CEDICT where that gives a word one reading
    and differs from the word data in more than the tone of a neutral syllable or the
    writing of 儿: CC-CEDICT is edited by hand, the word data's readings of rarer words
    are partly made by a program (勃艮第 bó gěn dì for gèn, 探长 tàn cháng for zhǎng, 大乘
    dà chéng for shèng). Returns the number of words changed."""
    changed = 0
    for word, found in cedict.items():
        if len(word) < 2 or word not in complete or len(found) != 1 or "儿" in word:
            continue
        ours = normalise_word_syllables(word, complete[word])
        theirs = normalise_word_syllables(word, found[0])
        if len(ours) != len(theirs) or not all(pinyin.is_valid(s) for s in theirs):
            continue
        differ = [i for i in range(len(word)) if ours[i] != theirs[i]]
        if not differ:
            continue
        if all(pinyin.split_tone(ours[i])[0] == pinyin.split_tone(theirs[i])[0]
               and not (pinyin.toned(ours[i]) and pinyin.toned(theirs[i])) for i in differ):
            continue
        complete[word] = theirs
        changed += 1
    return changed
