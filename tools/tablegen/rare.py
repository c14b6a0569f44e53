"""Readings of the hanzi the GBK table does not read: every character Unihan gives a
Mandarin reading that GBK cannot hold (the rest of the basic plane, Extensions A to H,
the compatibility ideographs), and the few GBK hanzi whose only readings are syllables
the GBK table's sources reject (扥 dèn, 覅 fiào)."""

import unicodedata

from . import pinyin

# The fields a reading is taken from, in this order: the 2013 standard list for its 8105
# characters, then the fields the GBK table falls back on, in its order.
FIELDS = ("tghz", "mandarin", "xhc", "hypy")


def is_compatibility(ch):
    o = ord(ch)
    return 0xF900 <= o <= 0xFAFF or 0x2F800 <= o <= 0x2FA1F


def first_reading(src):
    for field in FIELDS:
        for r in src.get(field, []):
            if r:
                return r
    return None


def readings(unihan, defaults):
    """{char: reading} for every character Unihan reads that defaults (the GBK table) lacks;
    a compatibility ideograph without readings of its own takes those of the character it
    stands for."""
    out = {}
    for ch, src in unihan.items():
        if ch in defaults:
            continue
        r = first_reading(src)
        if r is not None:
            out[ch] = r
    for code in list(range(0xF900, 0xFB00)) + list(range(0x2F800, 0x2FA20)):
        ch = chr(code)
        if ch in defaults or ch in out:
            continue
        unified = unicodedata.normalize("NFD", ch)
        if unified == ch or len(unified) != 1:
            continue
        r = defaults.get(unified) or out.get(unified)
        if r is None:
            r = first_reading(unihan.get(unified, {}))
        if r is not None:
            out[ch] = r
    return out


def standard_list_check(unihan, defaults, rare):
    """How the defaults of the 8105 characters of the 2013 standard list agree with it:
    (characters with a reading, those the list gives one reading, of which the default is
    that one, the characters whose default differs)."""
    read = 0
    single = 0
    same = 0
    differ = []
    for ch, src in unihan.items():
        living = src.get("tghz")
        if not living:
            continue
        default = defaults.get(ch) or rare.get(ch)
        if default is None:
            continue
        read += 1
        if len(living) == 1:
            single += 1
            if pinyin.gbk_safe(default) == pinyin.gbk_safe(living[0]):
                same += 1
            else:
                differ.append(ch)
    return read, single, same, sorted(differ, key=ord)
