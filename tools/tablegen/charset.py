"""The hanzi of GBK: U+4E00..U+9FA5, the 21 compatibility ideographs GBK holds, and 〇."""

import unicodedata


def gbk_hanzi():
    chars = [chr(c) for c in range(0x4E00, 0x9FA6)]
    for lead in range(0xFD, 0xFF):
        for trail in range(0x40, 0xFF):
            try:
                ch = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if 0xF900 <= ord(ch) <= 0xFAFF:
                chars.append(ch)
    chars.append("\u3007")
    return chars


def reading_source(ch):
    """Compatibility ideographs take the readings of the character they stand for."""
    if 0xF900 <= ord(ch) <= 0xFAFF:
        return unicodedata.normalize("NFD", ch)
    return ch
