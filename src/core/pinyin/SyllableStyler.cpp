#include "core/pinyin/SyllableStyler.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/pinyin/Syllable.h"

namespace {

// The syllables one thread wrote in a style, by their tables' spelling, in a table that
// each spelling's hash picks one place of: a conversion writes a few hundred syllables
// over and over, and looking one up costs far less than taking it apart again.
struct Written
{
    static constexpr qsizetype kLength = Syllable::kMaxLetters + 1; // a tone digit after the letters
    char16_t text[kLength] {};
    qsizetype size = -1; // none yet
    QString styled;

    // A syllable is a few letters: compared in place, a call of memcmp would cost more.
    bool holds(QStringView syllable) const
    {
        if (size != syllable.size())
            return false;
        for (qsizetype i = 0; i < size; ++i)
            if (text[i] != syllable[i].unicode())
                return false;
        return true;
    }
};

constexpr std::size_t kPlaces = 4096;
using WrittenTable = std::array<Written, kPlaces>;

WrittenTable &writtenIn(PinyinStyle style)
{
    thread_local std::array<std::unique_ptr<WrittenTable>, 16> tables;
    std::unique_ptr<WrittenTable> &table =
        tables[std::size_t(style.tones) * 4 + std::size_t(style.g) * 2 + std::size_t(style.u)];
    if (!table)
        table = std::make_unique<WrittenTable>();
    return *table;
}

std::size_t placeOf(QStringView syllable)
{
    quint32 hash = 2166136261u;
    for (const QChar c : syllable)
        hash = (hash ^ c.unicode()) * 16777619u;
    return (hash ^ (hash >> 15)) % kPlaces;
}

} // namespace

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
    if (syllable.size() > Written::kLength) {
        // Longer than any syllable: written without keeping it.
        if (const std::optional<Syllable> s = Syllable::fromMarks(syllable); !s || !s->write(out, m_style))
            out += syllable;
        return;
    }
    Written &place = writtenIn(m_style)[placeOf(syllable)];
    if (!place.holds(syllable)) {
        place.styled.clear();
        if (const std::optional<Syllable> s = Syllable::fromMarks(syllable); !s || !s->write(place.styled, m_style))
            place.styled = syllable.toString();
        std::copy(syllable.utf16(), syllable.utf16() + syllable.size(), place.text);
        place.size = syllable.size();
    }
    out.append(place.styled.constData(), place.styled.size());
}
