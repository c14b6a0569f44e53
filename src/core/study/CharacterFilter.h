#pragma once

#include <QChar>

// Whether CR and LF count among the characters a step passes over.
enum class LineBreaks { Accepted, PassedOver };

// The character filter of the learning and test pages, by the character's GBK code
// (a signed 16-bit value, 63 for a character GBK lacks): true when the code lies in
// 32 … upper (upper is 125 or 122), or in A1A1 … A8B9 (full-width punctuation, symbols,
// digits and Latin letters, kana, Greek, Cyrillic, the marked pinyin vowels ā … ü), or
// the character is a space, or, with LineBreaks::PassedOver, CR or LF. Every other
// character is accepted: hanzi, a tab and other control characters, "ɡ" (A8C0). An emoji
// has the code of "?" and is passed over.
//   isPassedOver('a', 125, …) -> true     isPassedOver('{', 122, …) -> false
//   isPassedOver('，', …) -> true (A3AC)   isPassedOver('中', …) -> false
bool isPassedOver(QChar ch, int upper, LineBreaks breaks);
