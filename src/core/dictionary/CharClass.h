#pragma once

#include <QChar>

// How the conversion treats an input character, decided by its GBK code.
enum class CharClass {
    LineBreak, // carriage return (and line feed in the narrow rule)
    Ascii, // 31 < code < 123: space, digits, letters, ASCII punctuation up to "z"
    Symbol, // GBK rows A1..A8: full-width punctuation, kana, Greek, pinyin letters
    Other // hanzi and everything else: the characters looked up in the tables
};

// The above/below layout and the pop-up use a narrow rule: line feed is a line break too,
// and the symbols end at 0xA8B9, so "ê" (A8BA) and "ɑ" … "ɡ" (A8BB..A8C0) are Other there.
enum class ClassRule { Standard, Narrow };

// "A" -> Ascii, "，" -> Symbol, "中" -> Other, TAB -> Other, "~" -> Other,
// a Hangul syllable (GBK code 63, "?") -> Ascii.
CharClass charClass(QChar ch, ClassRule rule = ClassRule::Standard);

// Whether a character can be the second of a two-character word of the pair and
// neutral-tone tables. Their words are two hanzi (a full-width comma at most); a pair whose
// second character is a one-byte character (ASCII, a control character, a character
// outside GBK) or a pinyin letter of GBK row A8 can only be found across the seam between
// a word and its syllables, "行h" in "银行hánɡ", which would swallow the letter and give a
// wrong reading: "行h" -> false, "行，" -> true, "行" + "中" -> true.
bool canEndTableWord(QChar second);
