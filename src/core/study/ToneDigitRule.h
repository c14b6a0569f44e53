#pragma once

#include <optional>

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringView>

// The marked replacement of a tone key that ends a piece of typed pinyin.
struct ToneSuffixMatch
{
    QString suffix; // the key found, digit included: "ong1"
    QString marked; // its marked final, one character shorter: "ōng"
};

// One edit of a box for a typed digit: replace the `removed` characters from `start` by
// `inserted`, then put the caret at `caret`. Positions are UTF-16 indexes (0-based), the
// caret counted in characters before it.
struct ToneDigitEdit
{
    qsizetype start = 0;
    qsizetype removed = 0;
    QString inserted;
    qsizetype caret = 0;

    friend bool operator==(const ToneDigitEdit &, const ToneDigitEdit &) = default;
};

// A whole text with its tone digits converted, and where a caret in it moved to.
struct ToneDigitText
{
    QString text;
    qsizetype caret = 0;
};

// Tone-digit entry: pinyin typed in plain letters with a tone digit ("1" … "4", "0" for
// the neutral tone, "v" for ü) becomes tone-marked as the digit is typed. Driven by the
// ToneTable, 105 entries "ang1(āng)" … "vn4(ǜn)": a ToneKey (an unmarked final and its
// digit) and the marked final in brackets.
//
// Both ways of typing work with the one rule: p, i, 1 gives pī (key i1) and then n pīn;
// p, i, n, 1 gives pīn (key in1). Finals the table lacks land on its final at the end of
// the syllable: liu2 -> liú (u2), xian4 -> xiàn (an4), lve4 -> lüè (ve4).
class ToneDigitRule final
{
public:
    // The ToneTable text: "ang0(ang) ang1(āng) … vn4(ǜn)" and a tab.
    explicit ToneDigitRule(QStringView toneTable);

    // "1", "2", "3", "4" or "0": the digits the rule converts.
    static bool isToneDigit(QChar ch);

    // MatchToneSuffix: the longest suffix of the piece (at most 4 characters, ending with
    // the digit) that is a ToneKey, tried from the whole piece down to its last two
    // characters. Exact and case-sensitive.
    //   "zhong1" is longer than a piece; "ong1" -> ("ong1", "ōng"); "pi1" -> ("i1", "ī");
    //   "Zho1" -> ("o1", "ō"); "ONG1", "b1", "1" -> nothing.
    std::optional<ToneSuffixMatch> matchToneSuffix(QStringView piece) const;

    // ApplyToneDigits for one typed digit: the digit goes in at the caret and the piece
    // it ends (the at most 3 characters before the caret and the digit) is looked up;
    // only the key found, right before the caret, is replaced, nothing elsewhere in the
    // text. Without a key the digit is simply inserted, as typed.
    //   ("data1 ma", caret 8, '1') -> replace "a" at 7 by "ā", caret 8: "data1 mā"
    //   ("pin", caret 2, '1') -> replace "i" at 1 by "ī", caret 2: "pīn"
    //   ("b", caret 1, '1') -> insert "1" at 1, caret 2: "b1"
    // Marked letters in the piece are read without their mark and ü as v, so a syllable
    // keeps one mark and ü takes one:
    //   ("hǎo", caret 3, '4') -> replace "ǎo" at 1 by "ào": "hào"; ("nü", 2, '3') -> "nǚ"
    ToneDigitEdit applyToneDigits(QStringView text, qsizetype caret, QChar digit) const;

    // The same for text that arrives whole (a paste into an answer box): every digit, left
    // to right, converts the key that ends at it; digits no key ends at stay.
    //   ("zhong1 guo2", caret 11) -> ("zhōng guó", 9); ("huar1", 5) -> ("huar1", 5)
    ToneDigitText convertToneDigits(QStringView text, qsizetype caret) const;

private:
    QHash<QString, QString> m_marked; // "ong1" -> "ōng"
};
