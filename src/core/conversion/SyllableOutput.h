#pragma once

#include <QString>
#include <QStringView>

#include "core/pinyin/PinyinStyle.h"
#include "core/pinyin/SyllableStyler.h"

class Dictionary;

// How the layouts write the syllable of a character: in the pinyin style, and with every
// reading of a polyphone when the style asks for all ("行", "hánɡ" -> "hánɡ/xínɡ"). In the
// tables' style the syllable is copied.
class SyllableOutput final
{
public:
    SyllableOutput() = default;
    SyllableOutput(PinyinStyle style, const Dictionary &dictionary);

    // Whether syllables are copied as the tables write them.
    bool copies() const { return m_copies; }
    void append(QString &out, QChar character, QStringView syllable) const
    {
        if (m_copies)
            out += syllable;
        else if (!m_allReadings)
            m_styler.append(out, syllable);
        else
            appendStyled(out, character, syllable);
    }
    // The same, for the syllables of a word one space between: "yín hánɡ" for 银行, in
    // the style, without the spaces ("yínhánɡ/xínɡ").
    void appendJoined(QString &out, QStringView characters, QStringView syllables) const;

private:
    void appendStyled(QString &out, QChar character, QStringView syllable) const;

    SyllableStyler m_styler;
    const Dictionary *m_dictionary = nullptr;
    bool m_allReadings = false;
    bool m_copies = true;
};
