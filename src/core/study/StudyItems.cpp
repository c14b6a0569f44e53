/*
 * Decides which characters are study items and gives their readings for the learning and test
 * pages. Each UTF-16 unit's verdict is computed once by judge and cached, so repeated steps over
 * long texts cost one look-up. A shown reading comes from the citation table, else from the
 * dictionary's window look-up. standardReadings merges that reading with the default and the
 * polyphone readings, and readingInText asks ReadingInContext. The citations are views into the
 * dictionary's text and the verdicts depend on its tables, so reload must run whenever those
 * tables are refilled.
 */
#include "core/study/StudyItems.h"

#include "core/conversion/ConversionModes.h"
#include "core/conversion/Layout.h"
#include "core/conversion/ReadingInContext.h"
#include "core/dictionary/Dictionary.h"
#include "core/study/CharacterFilter.h"

namespace {

// "地dì 得dé …": a character, its reading, one space.
QHash<QChar, QStringView> citationsOf(QStringView table)
{
    QHash<QChar, QStringView> found;
    for (QStringView entry : table.tokenize(u' ', Qt::SkipEmptyParts)) {
        // Entries shorter than two units carry no reading and are skipped; when a character
        // appears twice, its first entry wins.
        if (entry.size() >= 2 && !found.contains(entry.front()))
            found.insert(entry.front(), entry.mid(1));
    }
    return found;
}

QString comparable(QStringView reading)
{
    // Maps the script ɡ to g and composes to NFC, so "zhōnɡ", "zhōng" and a decomposed ō all give
    // the same key.
    return reading.toString().replace(QChar(0x0261), u'g').normalized(QString::NormalizationForm_C);
}

} // namespace

StudyItems::StudyItems(const Dictionary &dictionary)
    : m_dictionary(dictionary)
    , m_combined(dictionary.texts().commonChars + dictionary.texts().secondaryChars)
    , m_citations(citationsOf(dictionary.texts().citationReadings))
    , m_verdicts(0x10000, Verdict::Unknown)
{
}

void StudyItems::reload()
{
    m_combined = m_dictionary.texts().commonChars + m_dictionary.texts().secondaryChars;
    m_citations = citationsOf(m_dictionary.texts().citationReadings);
    // Every cached verdict was judged against the old tables, so all of them go back to Unknown.
    m_verdicts.assign(m_verdicts.size(), Verdict::Unknown);
}

bool StudyItems::isItem(QChar ch) const
{
    // The vector has 0x10000 entries, one for each possible QChar value, so indexing by
    // ch.unicode() never goes out of range.
    Verdict &verdict = m_verdicts[ch.unicode()];
    if (verdict == Verdict::Unknown)
        verdict = judge(ch) ? Verdict::Item : Verdict::NoItem;
    return verdict == Verdict::Item;
}

bool StudyItems::judge(QChar ch) const
{
    // A hanzi the GBK table does not hold (GBK has no code for most of them) is read from
    // the rare characters' table, where only whole entries are found.
    if (m_dictionary.rareReading(QStringView(&ch, 1)))
        return true;
    if (isPassedOver(ch, 125, LineBreaks::PassedOver))
        return false;
    const std::optional<QStringView> found = m_dictionary.lookUpReadingWindow(ch);
    if (!found || found->isEmpty())
        return false;
    // The view starts right after the character's first occurrence; an entry starts the
    // table or follows the space that ends the entry before it.
    const QString &table = m_dictionary.texts().charReadings;
    // The character's own index: in "中zhōnɡ 行xínɡ" the view for 行 starts at 8, so at is 7 and
    // table[6] is a space, making 行 an item; the ɡ found inside "根ɡēn" gives at 1 after 根, so it
    // is not an item.
    const qsizetype at = found->data() - table.constData() - 1;
    return at == 0 || table[at - 1] == u' ';
}

std::optional<QStringView> StudyItems::reading(QChar ch) const
{
    // A character with a citation but no verdict of Item still gets nothing.
    if (!isItem(ch))
        return std::nullopt;
    const auto citation = m_citations.constFind(ch);
    if (citation != m_citations.constEnd())
        return *citation;
    return m_dictionary.lookUpReadingWindow(ch);
}

QStringList StudyItems::standardReadings(QChar ch) const
{
    QStringList found;
    QStringList seen;
    // Duplicates are recognised by their comparable key, and each kept reading is that key with
    // the script ɡ restored, so the stored forms are in NFC.
    const auto add = [&](QStringView reading) {
        const QString key = comparable(reading);
        if (reading.isEmpty() || seen.contains(key))
            return;
        seen << key;
        found << QString(key).replace(u'g', QChar(0x0261));
    };
    const std::optional<QStringView> shown = reading(ch);
    if (!shown)
        return found;
    add(*shown);
    if (const auto byDefault = m_dictionary.lookUpReadingWindow(ch))
        add(*byDefault);
    for (QStringView r : m_dictionary.findPolyphoneReadings(ch))
        add(r);
    return found;
}

QString StudyItems::readingInText(QStringView text, qsizetype p) const
{
    // An out-of-range p gives an empty string, the same as a character the conversion does not
    // read.
    if (p < 0 || p >= text.size())
        return {};
    return ReadingInContext::at(m_dictionary, ConversionSettings {}, Layout::FullPinyin, text, p).value_or(QString());
}

qsizetype StudyItems::nextItem(QStringView text, qsizetype from) const
{
    // A negative from is clamped to 0.
    for (qsizetype i = qMax<qsizetype>(from, 0); i < text.size(); ++i) {
        if (isItem(text[i]))
            return i;
    }
    return -1;
}

QStringView StudyItems::commonSet() const
{
    return m_dictionary.texts().commonChars;
}

QStringView StudyItems::secondarySet() const
{
    return m_dictionary.texts().secondaryChars;
}
