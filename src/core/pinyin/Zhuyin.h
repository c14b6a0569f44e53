#pragma once

#include <optional>

#include <QString>
#include <QStringView>

// Bopomofo spellings of toneless pinyin, and back. Letters are lower case with "ü" and
// "ê"; the initial and the final are spelled out, the rime of zhi, chi, shi, ri, zi, ci,
// si is left unwritten:
//   "zhong" -> "ㄓㄨㄥ", "yu" -> "ㄩ", "ju" -> "ㄐㄩ", "shi" -> "ㄕ", "weng" -> "ㄨㄥ",
//   "er" -> "ㄦ", "ê" -> "ㄝ", "m" -> "ㄇ", "ng" -> "ㄫ", "hm" -> "ㄏㄇ".
class Zhuyin final
{
public:
    // Appends the spelling; false (and nothing appended) for letters that are no syllable.
    static bool append(QString &out, QStringView letters);
    // The pinyin letters of a spelling: "ㄐㄩㄝ" -> "jue"; nothing for no syllable.
    static std::optional<QString> letters(QStringView zhuyin);
    // Whether the character is a Bopomofo letter (drawn two columns wide, as a hanzi).
    static bool isLetter(QChar c)
    {
        return (c.unicode() >= 0x3105 && c.unicode() <= 0x312F) || (c.unicode() >= 0x31A0 && c.unicode() <= 0x31BF);
    }

private:
    // append() without the spellings kept.
    static bool spell(QString &out, QStringView letters);
};
