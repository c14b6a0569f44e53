#include "core/dictionary/Dictionary.h"

#include <utility>

namespace {

const QChar kSpace = QLatin1Char(' ');
const QChar kCircle = QChar(0x25CB); // "○", the end of a neutral-tone entry

// The reading window of the above/below layout and the exports: 7 characters after a
// character, 14 after a pair.
constexpr qsizetype kReadingWindow = 7;
constexpr qsizetype kPairWindow = 14;
constexpr qsizetype kMaxPolyphoneReadings = 7;

} // namespace

Dictionary::Dictionary()
    : Dictionary(TableTexts())
{
}

Dictionary::Dictionary(TableTexts texts)
    : m_texts(std::move(texts))
    , m_readingOf(firstUnits(m_texts.charReadings))
    , m_polyphoneOf(firstUnits(m_texts.polyphoneReadings))
    , m_readingSpaces(separators(m_texts.charReadings, kSpace))
    , m_polyphoneLineEnds(lineEnds(m_texts.polyphoneReadings))
    , m_pairWords(m_texts.polyphoneWords, 2)
    , m_pairSpaces(separators(m_texts.polyphoneWords, kSpace))
    , m_neutralWords(m_texts.neutralToneWords, 2)
    , m_neutralSpaces(separators(m_texts.neutralToneWords, kSpace))
    , m_neutralCircles(separators(m_texts.neutralToneWords, kCircle))
    , m_listed {FirstOccurrenceIndex(m_texts.wordList, 2), FirstOccurrenceIndex(m_texts.wordList, 3),
                FirstOccurrenceIndex(m_texts.wordList, 4)}
{
}

std::optional<QStringView> Dictionary::lookUpReading(QChar c) const
{
    const qsizetype q = m_readingOf[c.unicode()];
    if (q < 0)
        return std::nullopt;
    const qsizetype space = m_readingSpaces.at(q);
    // No space after it, or the character is the space itself: no reading to cut out.
    if (space >= m_texts.charReadings.size() || space < q + 1)
        return std::nullopt;
    return QStringView(m_texts.charReadings).sliced(q + 1, space - q - 1);
}

std::optional<QStringView> Dictionary::lookUpReadingWindow(QChar c) const
{
    const qsizetype q = m_readingOf[c.unicode()];
    if (q < 0)
        return std::nullopt;
    const QStringView text(m_texts.charReadings);
    const qsizetype windowEnd = qMin(q + 1 + kReadingWindow, text.size());
    const qsizetype space = m_readingSpaces.at(q + 1);
    return text.sliced(q + 1, qMin(space, windowEnd) - q - 1);
}

std::optional<SyllablePair> Dictionary::findPairReading(QStringView pair) const
{
    return cutSyllables(m_texts.polyphoneWords, m_pairWords.find(pair), m_pairSpaces, m_pairSpaces);
}

std::optional<SyllablePair> Dictionary::findPairReadingWindow(QStringView pair) const
{
    const qsizetype q = m_pairWords.find(pair);
    if (q < 0)
        return std::nullopt;
    const QStringView text(m_texts.polyphoneWords);
    const qsizetype start = q + 2;
    const qsizetype windowEnd = qMin(start + kPairWindow, text.size());
    const qsizetype first = m_pairSpaces.at(start);
    if (first >= windowEnd)
        return std::nullopt;
    const qsizetype second = qMin(m_pairSpaces.at(first + 1), windowEnd);
    return SyllablePair {text.sliced(start, first - start), text.sliced(first + 1, second - first - 1)};
}

std::optional<SyllablePair> Dictionary::findNeutralReading(QStringView pair) const
{
    return cutSyllables(m_texts.neutralToneWords, m_neutralWords.find(pair), m_neutralSpaces, m_neutralCircles);
}

std::optional<SyllablePair> Dictionary::cutSyllables(QStringView text, qsizetype q, const SeparatorIndex &spaces,
                                                     const SeparatorIndex &ends)
{
    // q is where the word starts; a is the first space at or after its second character,
    // the second syllable runs from there to the next end mark. "倒转 dào zhuǎn" -> ("", "dào").
    if (q < 0)
        return std::nullopt;
    const qsizetype a = spaces.at(q + 1);
    if (a >= text.size() || a < q + 2)
        return std::nullopt;
    const qsizetype end = ends.at(a + 1);
    if (end >= text.size())
        return std::nullopt;
    return SyllablePair {text.sliced(q + 2, a - q - 2), text.sliced(a + 1, end - a - 1)};
}

std::optional<QStringView> Dictionary::neutralEntryText(QStringView pair) const
{
    const qsizetype q = m_neutralWords.find(pair);
    if (q < 0)
        return std::nullopt;
    const QStringView text(m_texts.neutralToneWords);
    const qsizetype e = m_neutralCircles.at(q + 2);
    if (e >= text.size())
        return std::nullopt;
    return text.sliced(q + 2, e - q - 2);
}

QList<QStringView> Dictionary::findPolyphoneReadings(QChar c) const
{
    QList<QStringView> readings;
    const qsizetype q = m_polyphoneOf[c.unicode()];
    if (q < 0)
        return readings;
    const qsizetype end = m_polyphoneLineEnds.at(q);
    // No line end after it, or the character is the CR of a line end itself.
    if (end >= m_texts.polyphoneReadings.size() || end < q + 1)
        return readings;
    const QStringView items = QStringView(m_texts.polyphoneReadings).sliced(q + 1, end - q - 1);
    if (items.isEmpty())
        return readings;
    for (QStringView item : items.tokenize(kSpace)) {
        if (readings.size() == kMaxPolyphoneReadings)
            break;
        readings.append(item);
    }
    return readings;
}

bool Dictionary::isListedWord(QStringView s) const
{
    if (s.size() < 2 || s.size() > 4)
        return false;
    return m_listed[std::size_t(s.size() - 2)].contains(s);
}

qsizetype Dictionary::memoryBytes() const
{
    const auto texts = {&m_texts.charReadings,     &m_texts.polyphoneReadings,  &m_texts.polyphoneWords,
                        &m_texts.neutralToneWords, &m_texts.wordList,           &m_texts.commonChars,
                        &m_texts.secondaryChars,   &m_texts.syllableIndexFirst, &m_texts.syllableIndexSecond,
                        &m_texts.radicalIndex};
    qsizetype bytes = 0;
    for (const QString *t : texts)
        bytes += t->capacity() * qsizetype(sizeof(QChar));
    for (const auto *v : {&m_readingOf, &m_polyphoneOf})
        bytes += qsizetype(v->capacity() * sizeof(qint32));
    for (const auto *s : {&m_readingSpaces, &m_polyphoneLineEnds, &m_pairSpaces, &m_neutralSpaces, &m_neutralCircles})
        bytes += qsizetype(s->next.capacity() * sizeof(qint32));
    bytes += m_pairWords.memoryBytes() + m_neutralWords.memoryBytes();
    for (const auto &index : m_listed)
        bytes += index.memoryBytes();
    return bytes;
}

qsizetype Dictionary::SeparatorIndex::at(qsizetype position) const
{
    if (position < 0 || position >= qsizetype(next.size()))
        return qsizetype(next.size());
    return next[std::size_t(position)];
}

Dictionary::SeparatorIndex Dictionary::separators(QStringView text, QChar separator)
{
    SeparatorIndex index;
    index.next.resize(std::size_t(text.size()));
    qint32 following = qint32(text.size());
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text[i] == separator)
            following = qint32(i);
        index.next[std::size_t(i)] = following;
    }
    return index;
}

Dictionary::SeparatorIndex Dictionary::lineEnds(QStringView text)
{
    SeparatorIndex index;
    index.next.resize(std::size_t(text.size()));
    qint32 following = qint32(text.size());
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            following = qint32(i);
        index.next[std::size_t(i)] = following;
    }
    return index;
}

std::vector<qint32> Dictionary::firstUnits(QStringView text)
{
    std::vector<qint32> first(0x10000, -1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        qint32 &slot = first[text[i].unicode()];
        if (slot < 0)
            slot = qint32(i);
    }
    return first;
}
