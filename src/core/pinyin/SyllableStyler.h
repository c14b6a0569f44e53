#pragma once

#include <QString>
#include <QStringView>

#include "core/pinyin/PinyinStyle.h"

// Writes syllables of the tables in a pinyin style, where the layouts, the pop-up and the
// exports write them:
//   numbers:          "zhōnɡ" -> "zhonɡ1", "ma" -> "ma5", "lǜ" -> "lü4" ("lv4" with v)
//   none, ASCII g:    "zhōnɡ" -> "zhong"
//   zhuyin:           "zhōnɡ" -> "ㄓㄨㄥ", "xué" -> "ㄒㄩㄝˊ", "de" -> "˙ㄉㄜ"
//   marks, ASCII g:   "zhōnɡ" -> "zhōng"; tone digits of the tables stay ("m2")
// Text that is no syllable (an irregular entry's "，") is written as it stands. In the
// tables' own style every syllable is copied unchanged.
class SyllableStyler final
{
public:
    explicit SyllableStyler(PinyinStyle style = {});

    PinyinStyle style() const { return m_style; }
    // Whether the syllables come out as the tables write them.
    bool copies() const { return m_copies; }

    void append(QString &out, QStringView syllable) const
    {
        if (m_copies)
            out += syllable;
        else
            appendStyled(out, syllable);
    }
    QString styled(QStringView syllable) const;

private:
    void appendStyled(QString &out, QStringView syllable) const;

    PinyinStyle m_style;
    bool m_copies;
};
