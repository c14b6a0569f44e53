#include "core/pinyin/SyllableStyler.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/pinyin/Syllable.h"

namespace {

struct ViewHash
{
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>()(s); }
};

// The syllables one thread wrote in a style, by their tables' spelling: a conversion
// writes a few hundred syllables over and over, and looking one up costs less than
// taking it apart again.
using Written = std::unordered_map<std::u16string, QString, ViewHash, std::equal_to<>>;

Written &writtenIn(PinyinStyle style)
{
    thread_local std::array<Written, 16> written;
    return written[std::size_t(style.tones) * 4 + std::size_t(style.g) * 2 + std::size_t(style.u)];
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
    Written &written = writtenIn(m_style);
    const std::u16string_view key(syllable.utf16(), std::size_t(syllable.size()));
    if (const auto found = written.find(key); found != written.end()) {
        out += found->second;
        return;
    }
    QString styled;
    if (const std::optional<Syllable> s = Syllable::fromMarks(syllable); !s || !s->write(styled, m_style))
        styled = syllable.toString();
    // Texts that are no syllable are seldom the same twice: only syllables are kept.
    if (syllable.size() <= Syllable::kMaxLetters + 1)
        written.emplace(std::u16string(key), styled);
    out += styled;
}
