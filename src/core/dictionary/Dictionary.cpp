#include "core/dictionary/Dictionary.h"

#include "core/dictionary/TableImage.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace {

const QChar kSpace = QLatin1Char(' ');
const QChar kCircle = QChar(0x25CB); // "○", the end of a neutral-tone entry

// The reading window of the above/below layout and the exports: 7 characters after a
// character, 14 after a pair.
constexpr qsizetype kReadingWindow = 7;
constexpr qsizetype kPairWindow = 14;
constexpr qsizetype kMaxPolyphoneReadings = 7;

// The first separator at or after from, or the text's length when there is none. Entries
// are short, so the search stops within a few characters.
qsizetype nextOf(QStringView text, QChar separator, qsizetype from)
{
    qsizetype at = qMax<qsizetype>(from, 0);
    while (at < text.size() && text[at] != separator)
        ++at;
    return at;
}

// The syllables of the tables are Latin letters (with tone marks, "ü", "ɡ") and digits;
// the words are hanzi.
bool isSyllableLetter(QChar c)
{
    return c.unicode() < 0x2E80;
}

} // namespace

// Built on first use, one table at a time.
struct Dictionary::Indexes
{
    std::array<std::atomic<bool>, kIndexes> ready {}; // checked first: cheaper than call_once
    std::array<std::once_flag, kIndexes> built;
    std::array<FirstOccurrenceIndex, kIndexes> index;
    std::atomic<bool> rulesReady {false}; // checked first, as ready above
    std::once_flag rulesRead;
    ContextRules rules;
    std::atomic<bool> startsReady {false};
    std::once_flag startsRead;
    const quint64 *longerStarts = nullptr; // the bits of LongerWordStarts: the image's, or ownStarts
    QByteArray ownStarts;
    std::atomic<bool> traditionalReady {false};
    std::once_flag traditionalRead;
    const quint64 *traditional = nullptr; // one bit for each Traditional character: the image's, or own
    QByteArray ownTraditional;
};

Dictionary::Dictionary()
    : Dictionary(TableTexts())
{
}

Dictionary::Dictionary(TableTexts texts)
    : m_texts(std::move(texts))
    , m_indexes(std::make_unique<Indexes>())
{
}

Dictionary::~Dictionary() = default;
Dictionary::Dictionary(Dictionary &&) noexcept = default;
Dictionary &Dictionary::operator=(Dictionary &&) noexcept = default;

QString TableTexts::*Dictionary::indexedTable(Index which)
{
    switch (which) {
    case Index::Readings:
        return &TableTexts::charReadings;
    case Index::Polyphones:
        return &TableTexts::polyphoneReadings;
    case Index::Pairs:
        return &TableTexts::polyphoneWords;
    case Index::Neutral:
        return &TableTexts::neutralToneWords;
    case Index::Longer3:
    case Index::Longer4:
        return &TableTexts::longerWords;
    case Index::Traditional:
        return &TableTexts::traditionalChars;
    case Index::Rare1:
    case Index::Rare2:
        return &TableTexts::rareCharReadings;
    case Index::Listed2:
    case Index::Listed3:
    case Index::Listed4:
        break;
    }
    return &TableTexts::wordList;
}

int Dictionary::indexedLength(Index which)
{
    switch (which) {
    case Index::Readings:
    case Index::Polyphones:
    case Index::Traditional:
    case Index::Rare1:
        return 1;
    case Index::Listed3:
    case Index::Longer3:
        return 3;
    case Index::Listed4:
    case Index::Longer4:
        return 4;
    case Index::Pairs:
    case Index::Neutral:
    case Index::Listed2:
    case Index::Rare2:
        break;
    }
    return 2;
}

FirstOccurrenceIndex Dictionary::buildIndex(const TableTexts &texts, Index which)
{
    return FirstOccurrenceIndex(texts.*indexedTable(which), indexedLength(which));
}

const FirstOccurrenceIndex &Dictionary::index(Index which) const
{
    static const FirstOccurrenceIndex kNothing;
    if (!m_indexes) // moved from
        return kNothing;
    const auto i = std::size_t(which);
    if (m_indexes->ready[i].load(std::memory_order_acquire))
        return m_indexes->index[i];
    std::call_once(m_indexes->built[i], [&] {
        // The program's own tables come with their indexes, read where they lie.
        const QStringView text = m_texts.*indexedTable(which);
        const QByteArrayView prebuilt = m_texts.image ? m_texts.image->index(which, text) : QByteArrayView();
        FirstOccurrenceIndex index = FirstOccurrenceIndex::fromImage(text, prebuilt);
        m_indexes->index[i] = index.isNull() ? buildIndex(m_texts, which) : std::move(index);
        m_indexes->ready[i].store(true, std::memory_order_release);
    });
    return m_indexes->index[i];
}

std::optional<QStringView> Dictionary::lookUpReading(QChar c) const
{
    const qsizetype q = index(Index::Readings).find(QStringView(&c, 1));
    if (q < 0)
        return rareReading(QStringView(&c, 1));
    const QStringView text(m_texts.charReadings);
    const qsizetype space = nextOf(text, kSpace, q);
    // No space after it, or the character is the space itself: no reading to cut out.
    if (space >= text.size() || space < q + 1)
        return std::nullopt;
    return text.sliced(q + 1, space - q - 1);
}

std::optional<QStringView> Dictionary::lookUpReadingWindow(QChar c) const
{
    const qsizetype q = index(Index::Readings).find(QStringView(&c, 1));
    if (q < 0) {
        // The rare characters' readings are shorter than the window.
        const auto r = rareReading(QStringView(&c, 1));
        return r ? std::optional<QStringView>(r->first(qMin<qsizetype>(r->size(), kReadingWindow))) : r;
    }
    const QStringView text(m_texts.charReadings);
    const qsizetype windowEnd = qMin(q + 1 + kReadingWindow, text.size());
    const qsizetype space = nextOf(text, kSpace, q + 1);
    return text.sliced(q + 1, qMin(space, windowEnd) - q - 1);
}

std::optional<QStringView> Dictionary::lookUpReading(QStringView character) const
{
    if (character.size() == 1)
        return lookUpReading(character.front());
    return character.size() == 2 ? rareReading(character) : std::nullopt;
}

std::optional<QStringView> Dictionary::rareReading(QStringView character) const
{
    if (character.isEmpty() || character.size() > 2)
        return std::nullopt;
    const qsizetype q = index(character.size() == 1 ? Index::Rare1 : Index::Rare2).find(character);
    const QStringView text(m_texts.rareCharReadings);
    if (q < 0 || (q > 0 && text[q - 1] != kSpace))
        return std::nullopt;
    const qsizetype start = q + character.size();
    const qsizetype space = nextOf(text, kSpace, start);
    if (space >= text.size() || space == start || !isSyllableLetter(text[start]))
        return std::nullopt;
    return text.sliced(start, space - start);
}

std::optional<SyllablePair> Dictionary::findPairReading(QStringView pair) const
{
    return cutSyllables(m_texts.polyphoneWords, index(Index::Pairs).find(pair), kSpace);
}

std::optional<SyllablePair> Dictionary::findPairReadingWindow(QStringView pair) const
{
    const qsizetype q = index(Index::Pairs).find(pair);
    if (q < 0)
        return std::nullopt;
    const QStringView text(m_texts.polyphoneWords);
    const qsizetype start = q + 2;
    const qsizetype windowEnd = qMin(start + kPairWindow, text.size());
    const qsizetype first = nextOf(text, kSpace, start);
    if (first >= windowEnd)
        return std::nullopt;
    const qsizetype second = qMin(nextOf(text, kSpace, first + 1), windowEnd);
    return SyllablePair {text.sliced(start, first - start), text.sliced(first + 1, second - first - 1)};
}

std::optional<SyllablePair> Dictionary::findNeutralReading(QStringView pair) const
{
    return cutSyllables(m_texts.neutralToneWords, index(Index::Neutral).find(pair), kCircle);
}

std::optional<SyllablePair> Dictionary::cutSyllables(QStringView text, qsizetype q, QChar end)
{
    // q is where the word starts; a is the first space at or after its second character,
    // the second syllable runs from there to the next end mark. "倒转 dào zhuǎn" -> ("", "dào").
    if (q < 0)
        return std::nullopt;
    const qsizetype a = nextOf(text, kSpace, q + 1);
    if (a >= text.size() || a < q + 2)
        return std::nullopt;
    const qsizetype e = nextOf(text, end, a + 1);
    if (e >= text.size())
        return std::nullopt;
    return SyllablePair {text.sliced(q + 2, a - q - 2), text.sliced(a + 1, e - a - 1)};
}

std::optional<QStringView> Dictionary::neutralEntryText(QStringView pair) const
{
    const qsizetype q = index(Index::Neutral).find(pair);
    if (q < 0)
        return std::nullopt;
    const QStringView text(m_texts.neutralToneWords);
    const qsizetype e = nextOf(text, kCircle, q + 2);
    if (e >= text.size())
        return std::nullopt;
    return text.sliced(q + 2, e - q - 2);
}

QList<QStringView> Dictionary::findPolyphoneReadings(QChar c) const
{
    QList<QStringView> readings;
    const qsizetype q = index(Index::Polyphones).find(QStringView(&c, 1));
    if (q < 0)
        return readings;
    const QStringView text(m_texts.polyphoneReadings);
    const qsizetype lineEnd = text.indexOf(u"\r\n", q);
    const qsizetype end = lineEnd < 0 ? text.size() : lineEnd;
    // No line end after it, or the character is the CR of a line end itself.
    if (end >= text.size() || end < q + 1)
        return readings;
    const QStringView items = text.sliced(q + 1, end - q - 1);
    if (items.isEmpty())
        return readings;
    for (QStringView item : items.tokenize(kSpace)) {
        if (readings.size() == kMaxPolyphoneReadings)
            break;
        readings.append(item);
    }
    return readings;
}

std::optional<QStringView> Dictionary::findLongerWord(QStringView word) const
{
    if (word.size() < 3 || word.size() > 4)
        return std::nullopt;
    const qsizetype q = index(word.size() == 3 ? Index::Longer3 : Index::Longer4).find(word);
    if (q < 0)
        return std::nullopt;
    const QStringView text(m_texts.longerWords);
    // A whole entry: a space (or the start) before it, its first syllable right after it.
    // The three-character words come first, so a three-character word found inside a
    // four-character one is no entry of its own.
    const qsizetype start = q + word.size();
    if ((q > 0 && text[q - 1] != kSpace) || start >= text.size() || text[start] == kSpace
        || !isSyllableLetter(text[start]))
        return std::nullopt;
    qsizetype end = start;
    for (qsizetype n = 0; n < word.size(); ++n) {
        end = nextOf(text, kSpace, end + (n > 0));
        if (end >= text.size())
            return std::nullopt;
    }
    return text.sliced(start, end - start);
}

QByteArray Dictionary::buildLongerWordStarts(QStringView longerWords)
{
    std::vector<quint64> bits(LongerWordStarts::kBits / 64);
    for (qsizetype q = 0; q + 1 < longerWords.size(); ++q)
        if ((q == 0 || longerWords[q - 1] == kSpace) && !isSyllableLetter(longerWords[q])) {
            const std::size_t bit = LongerWordStarts::bitOf(longerWords[q], longerWords[q + 1]);
            bits[bit / 64] |= quint64(1) << (bit % 64);
        }
    return QByteArray(reinterpret_cast<const char *>(bits.data()), qsizetype(bits.size() * sizeof(quint64)));
}

LongerWordStarts Dictionary::longerWordStarts() const
{
    if (m_texts.longerWords.isEmpty() || !m_indexes)
        return {};
    if (!m_indexes->startsReady.load(std::memory_order_acquire))
        std::call_once(m_indexes->startsRead, [&] {
            // The program's own tables come with the bits, read where they lie.
            const QByteArrayView prebuilt =
                m_texts.image ? m_texts.image->longerWordStarts(m_texts.longerWords) : QByteArrayView();
            if (prebuilt.size() == qsizetype(LongerWordStarts::kBits / 8)) {
                m_indexes->longerStarts = reinterpret_cast<const quint64 *>(prebuilt.data());
            } else {
                m_indexes->ownStarts = buildLongerWordStarts(m_texts.longerWords);
                m_indexes->longerStarts = reinterpret_cast<const quint64 *>(m_indexes->ownStarts.constData());
            }
            m_indexes->startsReady.store(true, std::memory_order_release);
        });
    return LongerWordStarts(m_indexes->longerStarts);
}

const ContextRules &Dictionary::contextRules() const
{
    static const ContextRules kNone;
    if (!m_indexes)
        return kNone;
    if (!m_indexes->rulesReady.load(std::memory_order_acquire))
        std::call_once(m_indexes->rulesRead, [&] {
            m_indexes->rules = ContextRules(m_texts.contextRules);
            m_indexes->rulesReady.store(true, std::memory_order_release);
        });
    return m_indexes->rules;
}

QChar Dictionary::simplifiedOf(QChar c) const
{
    const quint64 *bits = traditionalBits();
    if (!bits || !((bits[c.unicode() / 64] >> (c.unicode() % 64)) & 1u))
        return c;
    const qsizetype q = index(Index::Traditional).find(QStringView(&c, 1));
    // The table pairs the characters: a Traditional one stands at an even place.
    if (q < 0 || q % 2 != 0 || q + 1 >= m_texts.traditionalChars.size())
        return c;
    return m_texts.traditionalChars[q + 1];
}

QByteArray Dictionary::buildTraditionalBits(QStringView traditionalChars)
{
    std::vector<quint64> bits(65536 / 64);
    for (qsizetype q = 0; q < traditionalChars.size(); q += 2)
        bits[traditionalChars[q].unicode() / 64] |= quint64(1) << (traditionalChars[q].unicode() % 64);
    return QByteArray(reinterpret_cast<const char *>(bits.data()), qsizetype(bits.size() * sizeof(quint64)));
}

const quint64 *Dictionary::traditionalBits() const
{
    if (m_texts.traditionalChars.isEmpty() || !m_indexes)
        return nullptr;
    if (!m_indexes->traditionalReady.load(std::memory_order_acquire))
        std::call_once(m_indexes->traditionalRead, [&] {
            const QByteArrayView prebuilt =
                m_texts.image ? m_texts.image->traditionalBits(m_texts.traditionalChars) : QByteArrayView();
            if (prebuilt.size() == 65536 / 8) {
                m_indexes->traditional = reinterpret_cast<const quint64 *>(prebuilt.data());
            } else {
                m_indexes->ownTraditional = buildTraditionalBits(m_texts.traditionalChars);
                m_indexes->traditional = reinterpret_cast<const quint64 *>(m_indexes->ownTraditional.constData());
            }
            m_indexes->traditionalReady.store(true, std::memory_order_release);
        });
    return m_indexes->traditional;
}

QStringView Dictionary::simplified(QStringView text, QString &scratch) const
{
    // One bit for each Traditional character of the table: a Simplified text is read
    // once, a bit a character, and given back as it is.
    const quint64 *bits = traditionalBits();
    if (!bits)
        return text;
    const auto traditional = [bits](QChar c) { return (bits[c.unicode() / 64] >> (c.unicode() % 64)) & 1u; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!traditional(text[i]))
            continue;
        scratch = text.toString();
        for (qsizetype j = i; j < scratch.size(); ++j)
            if (traditional(scratch[j]))
                scratch[j] = simplifiedOf(scratch[j]);
        return scratch;
    }
    return text;
}

bool Dictionary::isListedWord(QStringView s) const
{
    if (s.size() < 2 || s.size() > 4)
        return false;
    return index(Index(std::size_t(Index::Listed2) + std::size_t(s.size() - 2))).contains(s);
}

qsizetype Dictionary::memoryBytes() const
{
    const auto texts = {&m_texts.charReadings,     &m_texts.polyphoneReadings,  &m_texts.polyphoneWords,
                        &m_texts.neutralToneWords, &m_texts.wordList,           &m_texts.commonChars,
                        &m_texts.secondaryChars,   &m_texts.syllableIndexFirst, &m_texts.syllableIndexSecond,
                        &m_texts.radicalIndex,     &m_texts.longerWords,        &m_texts.contextRules,
                        &m_texts.traditionalChars, &m_texts.rareCharReadings};
    qsizetype bytes = 0;
    for (const QString *t : texts)
        bytes += t->capacity() * qsizetype(sizeof(QChar));
    if (m_indexes)
        for (const FirstOccurrenceIndex &index : m_indexes->index)
            bytes += index.memoryBytes(); // only the indexes built so far
    return bytes;
}
