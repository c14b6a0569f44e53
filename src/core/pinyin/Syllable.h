#pragma once

#include <optional>

#include <QString>
#include <QStringView>

#include "core/pinyin/PinyinStyle.h"

// A syllable taken apart: its letters without tone (lower case, "ü", "ê", ASCII g), its
// tone (1 to 4, 0 for the neutral tone) and whether it starts with a capital.
//   "zhōnɡ" -> ("zhong", 1), "Shàn" -> ("shan", 4, capital), "lǜ" -> ("lü", 4),
//   "lianɡ" -> ("liang", 0), "ń" -> ("n", 2), and a tone digit after the letters, as a
//   few table readings have it: "m2" -> ("m", 2), "bei0" -> ("bei", 0).
struct Syllable
{
    static constexpr qsizetype kMaxLetters = 8;

    char16_t letters[kMaxLetters] {};
    qsizetype size = 0;
    int tone = 0;
    bool capital = false;

    QStringView text() const { return QStringView(letters, size); }

    // A syllable as the tables write it (marks, or a tone digit); nothing for text that is
    // none (an irregular entry's "，", a word of letters too long).
    static std::optional<Syllable> fromMarks(QStringView text);
    // A syllable as style writes it; the tone of the no-tone style reads as neutral.
    static std::optional<Syllable> read(QStringView text, PinyinStyle style);

    // Appends the syllable in the style; false (nothing appended) when the style cannot
    // spell it (zhuyin of letters that are no syllable).
    bool write(QString &out, PinyinStyle style) const;
    // The syllable with its tone mark, as the tables write it: ("zhong", 1) -> "zhōnɡ".
    QString marks() const;
};
