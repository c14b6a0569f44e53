"""Longer words and context rules, chosen by what they gain.

The program decides a hanzi's reading in this order (polyphone mode "0"): a word of four,
then of three characters of the longer-word table starting there; the pair table; the
neutral-tone table; a context rule of the character (its neighbours); its default. This
module simulates exactly that scan and chooses the two new tables by it:

- longer words: the three- and four-character words of the lexicon that the pairs and
  defaults read wrongly are candidates. Each is judged like a pair entry: inside every
  lexicon word holding it (weighted by jieba's counts), and on the running text of the
  three registers, where the scan is rerun from each place the candidate matches until it
  meets the old scan (so matches across word boundaries count as they fall);
- context rules: a rule gives a polyphone a reading by the character just before it (or
  a text edge), the one just after it, or both, and it fires only where the scan stands on
  that character with no word to take it. Candidates come from the lexicon's two-character
  contexts ("x为" read wéi in most words holding it); each is judged on every place the
  scan leaves the character to its default: inside lexicon words (gold known), and in the
  running text, where a character inside a word has its word's reading and a lone
  character the reading its two-character context has in the lexicon. A rule keeps the
  neighbours that pay, and is barred before the characters that make a word in which the
  polyphone keeps its default (为了, 还是).

One in eight of the word data's words of three or more characters (by a hash) is held
out from both choices, for the evaluation (tablegen.heldout build-phrases).
"""

import zlib
from collections import defaultdict

from . import pinyin
from .pairs import CEDICT_WEIGHT

EDGE = "$"          # a neighbour that is no hanzi, or the end of the text
REAL_TEXT_WEIGHT = 0.5
# A context needs this much lexicon weight (jieba's counts) to say anything about a reading,
# and the reading must hold in this share of it.
CONTEXT_MIN_WEIGHT = 20.0
CONTEXT_MIN_SHARE = 0.8
CONTEXT_MIN_WORDS = 5
# A neighbour bars a rule when the two characters make a word this frequent that keeps the
# polyphone's default.
GUARD_MIN_WEIGHT = 200.0
# The characters that get rules: the most frequent polyphones left to their defaults.
RULE_CHARACTERS = 40


def held_out_phrase(word):
    """One in eight of the words of three or more characters, kept from the choice of the
    longer words and the context rules for the evaluation."""
    return len(word) >= 3 and zlib.crc32(word.encode("utf-8")) % 8 == 1


class Rules:
    """The whole rule of the program's automatic mode."""

    def __init__(self, defaults, pairs, neutral, longer=None, rules=None):
        self.defaults = defaults
        self.pairs = pairs          # {bigram: (s1, s2)}
        self.neutral = neutral      # {bigram: (s1, s2)}
        self.longer = longer if longer is not None else {}   # {word of 3 or 4: syllables}
        self.rules = rules if rules is not None else {}     # {char: [(reading, left, right)]}

    def with_longer(self, word, syls):
        longer = dict(self.longer)
        if syls is None:
            longer.pop(word, None)
        else:
            longer[word] = syls
        return Rules(self.defaults, self.pairs, self.neutral, longer, self.rules)

    def with_rules(self, ch, rules):
        table = dict(self.rules)
        if rules:
            table[ch] = rules
        else:
            table.pop(ch, None)
        return Rules(self.defaults, self.pairs, self.neutral, self.longer, table)

    def step(self, chars, i, edge):
        """(length, readings, how) of the unit at i; edge stands for a neighbour beyond chars
        (EDGE, or None where it is unknown)."""
        n = len(chars)
        if self.longer:
            for length in (4, 3):
                if i + length <= n:
                    got = self.longer.get(chars[i:i + length])
                    if got:
                        return length, got, "longer"
        if i + 1 < n:
            bigram = chars[i:i + 2]
            got = self.pairs.get(bigram) or self.neutral.get(bigram)
            if got:
                return 2, got, "pair"
        c = chars[i]
        rules = self.rules.get(c)
        if rules:
            left = chars[i - 1] if i > 0 else edge
            right = chars[i + 1] if i + 1 < n else edge
            for reading, lefts, rights in rules:
                if matches(lefts, left) and matches(rights, right):
                    return 1, (reading,), "rule"
        return 1, (self.defaults.get(c),), "default"


def matches(condition, neighbour):
    """condition: None (any), or (negated, set of characters)."""
    if condition is None:
        return True
    if neighbour is None:
        return False
    negated, chars = condition
    return (neighbour in chars) != negated


def scan(rules, chars, gold, edge, start=0, stop=None):
    """Runs the rule from start. Returns (right, landings, units): landings[k] is true where
    a unit starts, units [(position, length, how)]. With stop (the old landings), ends at
    the first place after start where the old scan also started a unit."""
    n = len(chars)
    right = 0
    landings = [False] * n
    units = []
    i = start
    while i < n:
        if stop is not None and i > start and stop[i]:
            break
        landings[i] = True
        length, got, how = rules.step(chars, i, edge)
        units.append((i, length, how))
        for k in range(length):
            right += got[k] == gold[i + k]
        i += length
    return right, landings, units, i


class Text:
    """Running text: runs of hanzi with their gold readings; known[k] is false for a lone
    character, whose reading the word data cannot tell."""

    def __init__(self, runs):
        self.runs = runs   # [(chars, gold, known)]
        self.total = sum(len(c) for c, _, _ in runs)


def running_text(texts, corpus, infos):
    import logging

    import jieba
    jieba.setLogLevel(logging.WARNING)
    known_words = {w: s for w, s, _ in corpus.words}
    likely = {ch: max(d, key=d.get) for ch, d in corpus.single.items()}
    runs = []
    for _, text in texts:
        chars, gold, known = [], [], []
        for token in jieba.cut(text, HMM=False):
            if all(ch in infos for ch in token):
                syls = known_words.get(token)
                for i, ch in enumerate(token):
                    chars.append(ch)
                    gold.append(syls[i] if syls else likely.get(ch))
                    known.append(bool(syls))
            elif chars:
                runs.append(("".join(chars), gold, known))
                chars, gold, known = [], [], []
        if chars:
            runs.append(("".join(chars), gold, known))
    return Text(runs)


class Scans:
    """The scan of every lexicon word and every run with the current rules."""

    def __init__(self, rules, words, text):
        self.rules = rules
        self.words = words
        self.text = text
        self.word_total = sum(w for _, _, w in words) or 1.0
        self.word_scans = [scan(rules, word, syls, None) for word, syls, _ in words]
        self.run_scans = [scan(rules, chars, gold, EDGE) for chars, gold, _ in text.runs]

    def word_gain(self, new_rules, indexes):
        gain = 0.0
        for i in indexes:
            word, syls, weight = self.words[i]
            gain += weight * (scan(new_rules, word, syls, None)[0] - self.word_scans[i][0])
        return gain / self.word_total

    def text_gain(self, new_rules, places):
        """places: [(run, position)] where the change may act."""
        gain = 0
        for r, k in places:
            landings = self.run_scans[r][1]
            if not landings[k]:
                continue
            chars, gold, _ = self.text.runs[r]
            new, _, _, end = scan(new_rules, chars, gold, EDGE, k, landings)
            old = 0
            j = k
            while j < end:
                length, got, _ = self.rules.step(chars, j, EDGE)
                for m in range(length):
                    old += got[m] == gold[j + m]
                j += length
            gain += new - old
        return gain / (self.text.total or 1)


def wrongly_read(rules, words):
    """The words of three and four characters the rule reads wrongly, by weight."""
    out = []
    for word, syls, weight in words:
        if 3 <= len(word) <= 4 and scan(rules, word, syls, None)[0] < len(word):
            out.append((word, syls, weight))
    return sorted(out, key=lambda e: (-e[2], e[0]))


def choose_longer(rules, words, text, log=print):
    """{word: syllables}: the longer words that pay. Each candidate is judged against the
    pairs and defaults alone, then the table is judged again as a whole and what no longer
    pays is dropped."""
    containing = defaultdict(list)
    for i, (word, _, _) in enumerate(words):
        if len(word) >= 3:
            for length in (3, 4):
                for k in range(len(word) - length + 1):
                    lst = containing[word[k:k + length]]
                    if not lst or lst[-1] != i:
                        lst.append(i)
    where = defaultdict(list)
    for r, (chars, _, _) in enumerate(text.runs):
        for length in (3, 4):
            for k in range(len(chars) - length + 1):
                where[chars[k:k + length]].append((r, k))
    cands = {}
    for word, syls, weight in wrongly_read(rules, words):
        cands.setdefault(word, syls)

    def value(scans, word, syls):
        new = scans.rules.with_longer(word, syls)
        return (scans.word_gain(new, containing[word])
                + REAL_TEXT_WEIGHT * scans.text_gain(new, where.get(word, ())))

    scans = Scans(rules, words, text)
    chosen = {}
    for word, syls in cands.items():
        v = value(scans, word, syls)
        if v > 0:
            chosen[word] = (syls, v)
    log("longer words: %d candidates, %d pay alone" % (len(cands), len(chosen)))
    full = Rules(rules.defaults, rules.pairs, rules.neutral, {w: s for w, (s, _) in chosen.items()}, rules.rules)
    scans = Scans(full, words, text)
    kept = {}
    for word, (syls, _) in chosen.items():
        loss = value(scans, word, None)   # what dropping it changes
        if loss < 0:
            kept[word] = (syls, -loss)
    log("longer words: %d kept" % len(kept))
    return kept


def char_contexts(words, across_only=False):
    """{(char, side, neighbour): {reading: weight}} over the two-character contexts in the
    lexicon: side "L" for the character before, "R" after, "E" for a word's last character
    with the one before it (a neighbour pair (x, EDGE)). across_only: only inside words of
    three or more characters, at a character that makes no two-character word with either
    neighbour (为 in 任命为, not 的 in 目的性): the contexts most like those of a lone
    character in running text; and only words of the word data, not the names and terms
    only CC-CEDICT gives (亚的斯亚贝巴 says nothing of 的 in running text)."""
    twos = {word for word, _, _ in words if len(word) == 2} if across_only else set()
    found = defaultdict(lambda: defaultdict(float))
    seen_in = defaultdict(set)
    for word, syls, weight in words:
        n = len(word)
        if across_only and (n < 3 or weight <= CEDICT_WEIGHT):
            continue
        for k, ch in enumerate(word):
            if across_only and (word[k - 1:k + 1] in twos or word[k:k + 2] in twos):
                continue
            keys = []
            if k > 0:
                keys.append((ch, "L", word[k - 1]))
                if k == n - 1:
                    keys.append((ch, "E", word[k - 1]))
            if k + 1 < n:
                keys.append((ch, "R", word[k + 1]))
            for key in keys:
                found[key][syls[k]] += weight
                seen_in[key].add(word)
    # A context seen in fewer than a few words (亚的斯亚贝巴, 的里雅斯特) says nothing.
    for key in list(found):
        if len(seen_in[key]) < CONTEXT_MIN_WORDS:
            del found[key]
    return found


def two_character_words(words):
    return {word: (syls, weight) for word, syls, weight in words if len(word) == 2}


def choose_rules(rules, words, text, polyphones, single, log=print):
    """{char: [(reading, left, right)]}: the context rules that pay, best first."""
    scans = Scans(rules, words, text)
    # Where the scan leaves a polyphone to its default, with its neighbours: in lexicon
    # words (gold known) and in the running text.
    landed = defaultdict(list)   # char -> [(left, right, gold or None, weight, source, place)]
    for i, (word, syls, weight) in enumerate(words):
        if weight <= CEDICT_WEIGHT:   # names and terms: the longer words' business
            continue
        for k, length, how in scans.word_scans[i][2]:
            if how == "default" and word[k] in polyphones:
                left = word[k - 1] if k > 0 else None
                right = word[k + 1] if k + 1 < len(word) else None
                landed[word[k]].append((left, right, syls[k], weight, "word", i))
    for r, (chars, gold, known) in enumerate(text.runs):
        for k, length, how in scans.run_scans[r][2]:
            if how == "default" and chars[k] in polyphones:
                left = chars[k - 1] if k > 0 else EDGE
                right = chars[k + 1] if k + 1 < len(chars) else EDGE
                landed[chars[k]].append((left, right, gold[k] if known[k] else None, 1.0, "text", (r, k)))
    contexts = char_contexts(words, across_only=True)
    lone = {}
    for ch, dist in single.items():
        total = sum(dist.values())
        if total > 0:
            lone[ch] = {r: w / total for r, w in dist.items()}
    pairs2 = two_character_words(words)

    def share(ch, side, neighbour):
        dist = contexts.get((ch, side, neighbour))
        if not dist:
            return None
        total = sum(dist.values())
        return {r: w / total for r, w in dist.items()}, total

    def text_mass(ch):
        return sum(1 for e in landed[ch] if e[4] == "text")

    ranked = sorted((ch for ch in landed), key=lambda ch: -text_mass(ch))[:RULE_CHARACTERS]
    chosen = {}
    for ch in ranked:
        default = rules.defaults.get(ch)
        # Candidates: each neighbour whose contexts in the lexicon mostly read the character
        # otherwise.
        cands = defaultdict(set)    # (reading, side) -> neighbours
        seen = {(e[0], "L") for e in landed[ch]} | {(e[1], "R") for e in landed[ch]} \
            | {(e[0], "E") for e in landed[ch] if e[1] == EDGE}
        for neighbour, side in seen:
            if neighbour in (None, EDGE):
                continue
            got = share(ch, side, neighbour)
            if not got:
                continue
            dist, total = got
            best = max(dist, key=dist.get)
            if best != default and total >= CONTEXT_MIN_WEIGHT and dist[best] >= CONTEXT_MIN_SHARE:
                cands[(best, side)].add(neighbour)
        char_rules = []
        for (reading, side), neighbours in sorted(cands.items(), key=lambda kv: (kv[0][1], kv[0][0])):
            # A neighbour on the other side bars the rule where the two make a frequent word
            # that keeps the default: 为了 bars 为 wéi after 成.
            bars = set()
            for word, (syls, weight) in pairs2.items():
                if weight < GUARD_MIN_WEIGHT:
                    continue
                if side in ("L", "E") and word[0] == ch and syls[0] != reading:
                    bars.add(word[1])
                if side == "R" and word[1] == ch and syls[1] != reading:
                    bars.add(word[0])
            kept = set()
            for neighbour in sorted(neighbours):
                rule = make_rule(reading, side, {neighbour}, bars)
                v = rule_value(scans, rules, ch, [rule], landed[ch], lone, share)
                if v > 0:
                    kept.add(neighbour)
            if kept:
                rule = make_rule(reading, side, kept, bars)
                char_rules.append((rule_value(scans, rules, ch, [rule], landed[ch], lone, share), rule))
        char_rules.sort(key=lambda e: -e[0])
        # Judged together, in table order: drop a rule that no longer pays.
        final = [r for _, r in char_rules]
        for rule in list(final):
            without = [r for r in final if r is not rule]
            if rule_value(scans, rules, ch, final, landed[ch], lone, share) <= \
                    rule_value(scans, rules, ch, without, landed[ch], lone, share):
                final = without
        if final:
            chosen[ch] = (final, rule_value(scans, rules, ch, final, landed[ch], lone, share))
    log("context rules: %d characters, %d rules" % (len(chosen), sum(len(r) for r, _ in chosen.values())))
    return chosen


def make_rule(reading, side, neighbours, bars):
    bar = (True, frozenset(bars)) if bars else None
    if side == "L":
        return (reading, (False, frozenset(neighbours)), bar)
    if side == "E":
        return (reading, (False, frozenset(neighbours)), (False, frozenset({EDGE})))
    return (reading, bar, (False, frozenset(neighbours)))


def rule_value(scans, rules, ch, char_rules, landed, lone, share):
    """What the character's rules gain over its default where the scan leaves it to the
    default: inside lexicon words (as a share of their weight) plus, at half weight, on the
    running text (as a share of its hanzi), where a lone character's reading is what its
    context reads in the lexicon. A rule changes no unit's length, so the scan is unmoved."""
    default = rules.defaults.get(ch)
    word_gain = text_gain = 0.0
    for left, right, gold, weight, source, _ in landed:
        reading = default
        for r, lefts, rights in char_rules:
            if matches(lefts, left) and matches(rights, right):
                reading = r
                break
        if reading == default:
            continue
        if gold is not None:
            delta = (reading == gold) - (default == gold)
        else:
            # A lone character: what the word data cannot tell is judged by the readings of
            # the character alone (kHanyuPinlu's counts less its words), whatever its
            # neighbours. The readings of the same neighbours inside the lexicon's longer
            # words lean to their idioms (一走了之 is no guide to 他走了), so a rule must pay
            # where the gold is known.
            dist = lone.get(ch)
            if not dist:
                continue
            delta = dist.get(reading, 0.0) - dist.get(default, 0.0)
        if source == "word":
            word_gain += weight * delta
        else:
            text_gain += delta
    return word_gain / scans.word_total + REAL_TEXT_WEIGHT * text_gain / (scans.text.total or 1)


# The lexicon's two-character words that make a neighbour set ("@" in a candidate rule)
# must be at least this frequent (jieba's counts).
NEIGHBOUR_WORD_MIN_WEIGHT = 100.0


def neighbour_set(pattern, ch, reading, side, words):
    """A side of a candidate rule of tools/overrides.txt: "-" any; characters; "!" and
    characters, any but these; "@" the characters next to ch (on that side) in the
    lexicon's two-character words that read ch as reading, "@-xyz" less x, y and z; "!@"
    any but the characters next to ch in the words that read it otherwise. "$" stands for
    no hanzi."""
    if pattern == "-":
        return None
    negated = pattern.startswith("!")
    body = pattern[1:] if negated else pattern
    if body.startswith("@"):
        less = set(body[2:]) if body.startswith("@-") else set()
        found = set()
        for word, syls, weight in words:
            if len(word) != 2 or weight < NEIGHBOUR_WORD_MIN_WEIGHT:
                continue
            at, other = (1, 0) if side == "L" else (0, 1)
            if word[at] == ch and (syls[at] == reading) != negated:
                found.add(word[other])
        return (negated, frozenset(found - less))
    return (negated, frozenset(body))


def check_rules(specs, rules, words, text, log=print):
    """The candidate rules of tools/overrides.txt ([(char, reading, before, after)], in
    table order), each judged where the gold is known: at every place the scan leaves the
    character to its default, inside lexicon words (weighted) and inside the running text's
    words. A rule that loses there is dropped. Where the running text has the character
    alone no word tells its reading: those places are counted, for the hand check the
    reason of each candidate reports. Returns [(char, reading, left, right)]."""
    scans = Scans(rules, words, text)
    kept = []
    for ch, reading, before, after in specs:
        rule = (reading, neighbour_set(before, ch, reading, "L", words),
                neighbour_set(after, ch, reading, "R", words))
        earlier = [(r, left, right) for c, r, left, right in kept if c == ch]
        gain = loss = 0.0
        lone = 0
        for i, (word, syls, weight) in enumerate(words):
            for k, length, how in scans.word_scans[i][2]:
                if how != "default" or word[k] != ch:
                    continue
                left = word[k - 1] if k > 0 else None
                right = word[k + 1] if k + 1 < len(word) else None
                if any(matches(l, left) and matches(r_, right) for _, l, r_ in earlier):
                    continue
                if matches(rule[1], left) and matches(rule[2], right):
                    delta = (syls[k] == reading) - (syls[k] == rules.defaults.get(ch))
                    gain += weight * max(delta, 0) / scans.word_total
                    loss += weight * max(-delta, 0) / scans.word_total
        text_gain = text_loss = 0
        for r, (chars, gold, known) in enumerate(text.runs):
            for k, length, how in scans.run_scans[r][2]:
                if how != "default" or chars[k] != ch:
                    continue
                left = chars[k - 1] if k > 0 else EDGE
                right = chars[k + 1] if k + 1 < len(chars) else EDGE
                if any(matches(l, left) and matches(r_, right) for _, l, r_ in earlier):
                    continue
                if not (matches(rule[1], left) and matches(rule[2], right)):
                    continue
                if not known[k]:
                    lone += 1
                    continue
                delta = (gold[k] == reading) - (gold[k] == rules.defaults.get(ch))
                text_gain += max(delta, 0)
                text_loss += max(-delta, 0)
        value = gain - loss + REAL_TEXT_WEIGHT * (text_gain - text_loss) / (text.total or 1)
        log("context rule %s %s %s %s: inside words %+.2e, in running text's words %d right, %d wrong; "
            "%d lone characters; %s" % (ch, reading, before, after, gain - loss, text_gain, text_loss, lone,
                                        "kept" if value >= 0 else "dropped"))
        if value >= 0:
            kept.append((ch, reading, rule[1], rule[2]))
    return kept
