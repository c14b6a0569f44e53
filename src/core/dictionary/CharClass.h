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
