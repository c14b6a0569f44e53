#include "core/pinyin/SyllableStyler.h"

#include "core/pinyin/Syllable.h"

SyllableStyler::SyllableStyler(PinyinStyle style)
    : m_style(style)
    , m_copies(style.tones == ToneStyle::Marks && style.g == LetterG::Script)
{
}

QString SyllableStyler::styled(QStringView syllable) const
{
    QString out;
    append(out, syllable);
    return out;
}

void SyllableStyler::appendStyled(QString &out, QStringView syllable) const
{
    if (m_style.tones == ToneStyle::Marks) {
        // The marks stay as the tables write them; only the g changes.
        for (const QChar c : syllable)
            out += c.unicode() == 0x0261 ? QLatin1Char('g') : c;
        return;
    }
    if (const std::optional<Syllable> s = Syllable::fromMarks(syllable); s && s->write(out, m_style))
        return;
    out += syllable;
}
