"""The table texts, in the exact formats the program searches."""

from . import pinyin

TONE_TABLE_FINALS = ["ang", "eng", "ing", "ong", "an", "en", "in", "un", "ai", "ei", "ao", "ou",
                     "er", "a", "e", "o", "v", "i", "u", "ve", "vn"]


def tone_table():
    """"ang0(ang) ang1(āng) … vn4(ǜn)" then a TAB; for v, ve and vn the digit 0 stands
    between 3 and 4."""
    entries = []
    for final in TONE_TABLE_FINALS:
        digits = [1, 2, 3, 0, 4] if final.startswith("v") else [0, 1, 2, 3, 4]
        for d in digits:
            entries.append("%s%d(%s)" % (final, d, mark_final(final, d)))
    return " ".join(entries) + "\t"


def mark_final(final, tone):
    """The final with its tone mark: ('ang', 1) -> 'āng', ('ve', 2) -> 'üé', ('vn', 0) -> 'ün'."""
    marks = {1: "\u0304", 2: "\u0301", 3: "\u030c", 4: "\u0300"}
    letters = final.replace("v", "ü")
    if tone == 0:
        return letters
    # The mark goes on a, else on e or o, else on the last vowel.
    import unicodedata
    for vowel in ("a", "e", "o"):
        i = letters.find(vowel)
        if i >= 0:
            break
    else:
        i = max(letters.rfind(v) for v in "iuü")
    return unicodedata.normalize("NFC", letters[:i + 1] + marks[tone] + letters[i + 1:])


def char_readings(defaults):
    """"根ɡēn 跟ɡēn …": a character, its reading, one space; by reading, then code point."""
    items = sorted(defaults.items(), key=lambda kv: (pinyin.sort_key(kv[1]), ord(kv[0])))
    return "".join(ch + pinyin.with_script_g(pinyin.gbk_safe(r)) + " " for ch, r in items)


def rare_char_readings(readings):
    """"㐀qiū 㐁tiǎn … 䶮yǎn … 𠀀hē …": a character, its reading, one space; by code point. Its
    characters lie outside GBK (a character beyond the basic plane is two UTF-16 units in the
    program), its readings inside."""
    return "".join(ch + pinyin.with_script_g(pinyin.gbk_safe(r)) + " " for ch, r in sorted(readings.items(), key=lambda kv: ord(kv[0])))


def polyphone_readings(lines):
    """"阿ā ē" CR LF per character; ASCII g."""
    return "".join(ch + " ".join(pinyin.gbk_safe(r) for r in rs) + "\r\n" for ch, rs in lines)


def pair_words(entries):
    """"银行yín hánɡ " per word, then TAB TAB CR LF."""
    return "".join("%s%s %s " % (w, pinyin.with_script_g(pinyin.gbk_safe(a)),
                                 pinyin.with_script_g(pinyin.gbk_safe(b)))
                   for w, a, b in entries) + "\t\t\r\n"


def neutral_words(entries):
    """"漂亮piào lianɡ○" per word."""
    return "".join("%s%s %s\u25cb" % (w, pinyin.with_script_g(pinyin.gbk_safe(a)),
                                      pinyin.with_script_g(pinyin.gbk_safe(b)))
                   for w, a, b in entries)


def word_list(words_by_length):
    """The two-, three- and four-character words run together, each group in pinyin order."""
    return "".join("".join(words_by_length[n]) for n in (2, 3, 4))


def char_set(chars):
    return chars + " \t"


def syllable_index(runs):
    """Two texts: "a 啊阿… ai 爱…" up to "pu", and "qi …" to "zuo", each closed by a
    space and a TAB."""
    first, second = [], []
    target = first
    for syl in pinyin.SYLLABLES:
        if syl == pinyin.FIRST_SYLLABLE_OF_SECOND_TEXT:
            target = second
        target.append("%s %s" % (syl, runs.get(syl, "")))
    return " ".join(first) + " \t", " ".join(second) + " \t"


def longer_words(entries):
    """"了不起liǎo bu qǐ " per word: the three-character words, then the four-character
    ones, each group best first. entries: [(word, syllables)] best first."""
    ordered = [e for e in entries if len(e[0]) == 3] + [e for e in entries if len(e[0]) == 4]
    return "".join(w + "".join(pinyin.with_script_g(pinyin.gbk_safe(s)) + " " for s in syls)
                   for w, syls in ordered)


def context_rules(entries):
    """"为wéi" TAB left TAB right CR LF per rule. entries: [(char, reading, left, right)]
    in table order; a side is None (any) or (negated, characters)."""
    def side(condition):
        if condition is None:
            return ""
        negated, chars = condition
        return ("!" if negated else "") + "".join(sorted(chars))
    return "".join("%s%s\t%s\t%s\r\n" % (ch, pinyin.with_script_g(pinyin.gbk_safe(r)), side(left), side(right))
                   for ch, r, left, right in entries)


def traditional_chars(mapping, standard, defaults):
    """"們们銀银…": each Traditional character and its Simplified form, by code point. A
    character of the 2013 standard list (乾, 著, 余: Simplified text uses them) keeps its own
    readings; where OpenCC gives several Simplified forms, the first one of the standard
    list counts (開 开, not 𫔭); both characters must be in GBK and have a reading."""
    pairs = []
    for trad in sorted(mapping, key=ord):
        if trad in standard or trad not in defaults:
            continue
        simple = [s for s in mapping[trad] if s != trad and s in standard and s in defaults]
        if not simple:
            continue
        try:
            pinyin.encode_gbk(trad + simple[0])
        except UnicodeEncodeError:
            continue
        pairs.append(trad + simple[0])
    return "".join(pairs)
