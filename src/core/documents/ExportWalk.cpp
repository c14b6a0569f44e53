#include "core/documents/ExportWalk.h"

#include "core/dictionary/CharClass.h"
#include "core/dictionary/Dictionary.h"
#include "core/dictionary/UserReadings.h"
#include "core/documents/ExportHost.h"
#include "core/documents/ExportUnitWriter.h"
#include "core/pinyin/SyllableStyler.h"
#include "core/text/Characters.h"
#include "core/text/GbkCodec.h"

namespace {

constexpr char16_t kCarriageReturn = 0x0D;
constexpr char16_t kSpace = 0x20;
constexpr char16_t kScriptG = 0x0261; // "ɡ", the g of the tables' syllables

// ASCII from the space to "z", and GBK rows A1..A8 up to "ü" (A8B9), compared as signed
// 16-bit codes: 0xA1A0 is -24160, 0xA8BA is -22342. A character GBK lacks has code 63.
bool passesThrough(char16_t unit)
{
    if (unit == kScriptG)
        return true;
    const qint16 code = GbkCodec::code(unit);
    return (code >= 32 && code <= 122) || (code > qint16(-24160) && code < qint16(-22342));
}

// The units of the character at i when GBK cannot hold it (two for a surrogate pair), else 0.
qsizetype beyondGbkWidth(QStringView text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return 2;
    return GbkCodec::code(text[i].unicode()) == 63 && text[i] != QLatin1Char('?') ? 1 : 0;
}

} // namespace

ExportWalk::ExportWalk(const Dictionary &dictionary, PairForm pairForm, PinyinStyle style,
                       const UserReadings *userReadings)
    : m_dictionary(dictionary)
    , m_pairForm(pairForm)
    , m_style(style)
    , m_userReadings(userReadings && !userReadings->isEmpty() ? userReadings : nullptr)
{
}

// The units of a user's entry at i: a word of two as a Word, any other as one Reading a
// character. False when no entry starts there.
bool ExportWalk::writeUserWord(QStringView text, qsizetype &i, ExportUnitWriter &writer,
                               const SyllableStyler &styler) const
{
    if (!m_userReadings->startsWord(text[i]) && !m_userReadings->startsWord(m_dictionary.simplifiedOf(text[i])))
        return false;
    QString scratch;
    const qsizetype end = std::min(text.size(), i + 64);
    const QStringView keys = m_dictionary.simplified(text.sliced(i, end - i), scratch);
    const UserReading *entry = m_userReadings->longestAt(keys, 0);
    if (!entry && keys.data() != text.data() + i)
        entry = m_userReadings->longestAt(text.sliced(i, end - i), 0);
    if (!entry)
        return false;
    QList<QString> styled;
    for (QStringView syllable : QStringView(entry->syllables).tokenize(u' '))
        styled.append(styler.copies() ? syllable.toString() : styler.styled(syllable));
    const QList<QStringView> syllables(styled.cbegin(), styled.cend());
    const qsizetype length = entry->word.size();
    ExportUnit unit;
    if (length == 2 && syllables.size() == 2) {
        unit.kind = ExportUnit::Kind::Word;
        unit.text = text.sliced(i, 2);
        unit.reading = syllables[0];
        unit.secondReading = syllables[1];
        writer.write(unit);
    } else {
        qsizetype n = 0;
        for (qsizetype k = 0; k < length; ++n) {
            unit.kind = ExportUnit::Kind::Reading;
            unit.text = characterAt(text.sliced(i, length), k);
            unit.reading = n < syllables.size() ? syllables[n] : QStringView();
            writer.write(unit);
            k += unit.text.size();
        }
    }
    i += length;
    return true;
}

ExportWalk::Outcome ExportWalk::run(QStringView text, ExportHost &host, ExportUnitWriter &writer) const
{
    const qsizetype total = text.size();
    const SyllableStyler styler(m_style);
    // The text as the tables are searched: Traditional characters and phrases in their
    // Simplified forms (the text itself when it has none), one character for one.
    QString simplifiedText;
    const QStringView keys = m_dictionary.simplified(text, simplifiedText);
    QString first;
    QString second;
    for (qsizetype i = 0; i < total;) {
        if (!host.keepGoing())
            return Outcome::Stopped;
        host.reportProgress(i + 1, total);

        const char16_t c = text[i].unicode();
        const bool hasNext = i + 1 < total;
        ExportUnit unit;
        qsizetype taken = 1;
        if (c == kCarriageReturn) {
            unit.kind = ExportUnit::Kind::LineBreak;
        } else if (c == kSpace && hasNext && text[i + 1].unicode() == kSpace) {
            unit.kind = ExportUnit::Kind::TwoSpaces;
            taken = 2;
        } else if (m_userReadings && writeUserWord(text, i, writer, styler)) {
            // The user's own readings come first, for a rare character too.
            continue;
        } else if (const qsizetype width = beyondGbkWidth(text, i); width > 0) {
            // A hanzi GBK cannot hold takes its reading from the rare characters' table;
            // any other such character (a surrogate pair taken whole) passes through.
            const auto reading = m_dictionary.rareReading(text.sliced(i, width));
            unit.kind = reading ? ExportUnit::Kind::Reading : ExportUnit::Kind::Plain;
            unit.reading = reading.value_or(QStringView());
            taken = width;
        } else if (passesThrough(c)) {
            unit.kind = ExportUnit::Kind::Plain;
        } else {
            std::optional<SyllablePair> word;
            if (hasNext && canEndTableWord(text[i + 1])) {
                const QStringView pair = keys.sliced(i, 2);
                word = m_pairForm == PairForm::UpToSpaces ? m_dictionary.findPairReading(pair)
                                                          : m_dictionary.findPairReadingWindow(pair);
            }
            if (word) {
                unit.kind = ExportUnit::Kind::Word;
                unit.reading = word->first;
                unit.secondReading = word->second;
                taken = 2;
            } else {
                unit.kind = ExportUnit::Kind::Reading;
                unit.reading = m_dictionary.lookUpReadingWindow(keys[i]).value_or(QStringView());
            }
        }
        if (!styler.copies() && (unit.kind == ExportUnit::Kind::Word || unit.kind == ExportUnit::Kind::Reading)) {
            first = styler.styled(unit.reading);
            second = styler.styled(unit.secondReading);
            unit.reading = first;
            unit.secondReading = second;
        }
        unit.text = text.sliced(i, taken);
        writer.write(unit);
        i += taken;
    }
    return Outcome::Finished;
}
