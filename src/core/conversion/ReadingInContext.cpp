#include "core/conversion/ReadingInContext.h"

#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ConversionHost.h"
#include "core/conversion/Resolver.h"
#include "core/dictionary/Dictionary.h"

namespace {

// The syllable of the character at offset in the unit (offset counts characters, a
// surrogate pair as one).
std::optional<QString> readingInUnit(const Unit &unit, qsizetype offset)
{
    // A one-character unit has its one syllable at either half of a surrogate pair.
    const qsizetype i = unit.kind == Unit::Kind::Single || unit.kind == Unit::Kind::Chosen ? 0 : offset;
    const QList<QStringView> syllables = unit.syllableList();
    if (i < syllables.size() && !syllables[i].isEmpty())
        return syllables[i].toString();
    return std::nullopt;
}

// Answers the manual mode's questions with the user's answers where there are some, and
// notes a question about the character looked for that has none.
class KeptChoices final : public ConversionHost
{
public:
    KeptChoices(const ReadingInContext::Answers &answers, qsizetype target)
        : m_answers(answers)
        , m_target(target)
    {
    }

    // The unit being resolved starts at this position of the input.
    void setUnitStart(qsizetype position) { m_unitStart = position; }
    bool unansweredTarget() const { return m_unansweredTarget; }

    QString choosePinyin(QChar, const QList<QStringView> &readings, QStringView, QStringView,
                         qsizetype unitOffset) override
    {
        const qsizetype position = m_unitStart + unitOffset;
        if (m_answers)
            if (const auto answer = m_answers(position); answer && readings.contains(QStringView(*answer)))
                return *answer;
        if (position == m_target)
            m_unansweredTarget = true;
        return readings.isEmpty() ? QString() : readings.front().toString();
    }

private:
    const ReadingInContext::Answers &m_answers;
    const qsizetype m_target;
    qsizetype m_unitStart = 0;
    bool m_unansweredTarget = false;
};

} // namespace

std::optional<QString> ReadingInContext::at(const Dictionary &dictionary, ConversionSettings modes, Layout layout,
                                            QStringView input, qsizetype position, const Answers &answers)
{
    if (position < 0 || position >= input.size())
        return std::nullopt;

    // The above/below layout walks the input as one piece; the others in chunks, which no
    // unit crosses. No unit crosses a line break either.
    QStringView piece = input;
    qsizetype offset = 0;
    if (layout != Layout::AboveBelow) {
        qsizetype start = 0;
        for (qsizetype end = ConversionDriver::chunkEnd(input, 0); end <= position;
             end = ConversionDriver::chunkEnd(input, start))
            start = end;
        offset = start;
        piece = input.sliced(start, ConversionDriver::chunkEnd(input, start) - start);
    }
    const qsizetype target = position - offset;
    qsizetype p = 0;
    for (qsizetype i = target; i > 0; --i) {
        if (piece[i - 1] == QLatin1Char('\n') || piece[i - 1] == QLatin1Char('\r')) {
            p = i;
            break;
        }
    }
    // A CR takes the LF after it along: a line starts after the LF.
    if (p > 0 && piece[p - 1] == QLatin1Char('\r') && p < piece.size() && piece[p] == QLatin1Char('\n'))
        ++p;
    if (p > target)
        return std::nullopt;

    KeptChoices choices(answers, position);
    const Resolver resolver(dictionary, modes, choices, ResolutionRules::forLayout(layout));
    // The tables are read with the Simplified forms, as the conversion reads them.
    QString scratch;
    const QStringView keys = dictionary.simplified(piece, scratch);
    while (p <= target) {
        choices.setUnitStart(offset + p);
        const Unit unit = resolver.resolveAt(piece, keys, p);
        // Not asked about yet: the reading the automatic mode gives it.
        if (choices.unansweredTarget()) {
            modes.polyphone = PolyphoneMode::Automatic;
            return at(dictionary, modes, layout, input, position);
        }
        const qsizetype consumed = qMax<qsizetype>(unit.consumed(), 1);
        if (target < p + consumed) {
            // The characters before the target's own (the second half of a surrogate pair
            // belongs to the character its first half starts).
            const qsizetype characterStart =
                target > p && piece[target].isLowSurrogate() && piece[target - 1].isHighSurrogate() ? target - 1
                                                                                                    : target;
            qsizetype characters = 0;
            for (qsizetype i = p; i < characterStart; ++i)
                if (!piece[i].isLowSurrogate())
                    ++characters;
            return readingInUnit(unit, characters);
        }
        p += consumed;
    }
    return std::nullopt;
}
