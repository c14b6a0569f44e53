/*
 * Builds the user's entries once into a word-sorted list with one entry per word, a hash from each
 * word to its entry, and, for each first character, the length of its longest word. longestAt()
 * then tries lengths from that bound down to one.
 */
#include "core/dictionary/UserReadings.h"

#include <algorithm>

namespace {

bool wordLess(QStringView a, QStringView b)
{
    return a.compare(b) < 0;
}

} // namespace

UserReadings::UserReadings(const QList<UserReading> &entries)
    : m_longestFrom(entries.isEmpty() ? 0 : 0x10000, '\0')
{
    m_entries.reserve(std::size_t(entries.size()));
    for (const UserReading &entry : entries)
        if (!entry.word.isEmpty())
            m_entries.push_back(entry);
    // A stable sort keeps entries of one word in file order; the last of each run stays.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const UserReading &a, const UserReading &b) { return wordLess(a.word, b.word); });
    std::vector<UserReading> unique;
    unique.reserve(m_entries.size());
    for (UserReading &entry : m_entries) {
        if (!unique.empty() && unique.back().word == entry.word)
            unique.back() = std::move(entry);
        else
            unique.push_back(std::move(entry));
    }
    m_entries = std::move(unique);
    m_byWord.reserve(qsizetype(m_entries.size()));
    // The hash is filled only after m_entries has its final size, because its keys and values
    // point into those entries.
    for (const UserReading &entry : m_entries) {
        m_byWord.insert(QStringView(entry.word), &entry);
        const qsizetype length = entry.word.size();
        m_longest = std::max(m_longest, length);
        char &longest = m_longestFrom[entry.word.front().unicode()];
        // A word of 300 characters stores 255 here, and that value makes longestAt() start from
        // m_longest instead.
        longest = char(std::max<int>(static_cast<unsigned char>(longest), int(std::min<qsizetype>(length, 255))));
    }
}

const UserReading *UserReadings::longestAt(QStringView text, qsizetype p) const
{
    // The empty check also guards m_longestFrom, which has no bytes when there are no entries.
    if (m_entries.empty() || p < 0 || p >= text.size())
        return nullptr;
    const int longest = static_cast<unsigned char>(m_longestFrom[text[p].unicode()]);
    if (longest == 0)
        return nullptr;
    // In the header's example, at p = 0 the bound for 银 is 4 and four characters remain, so 银行行长
    // is tried first and found; at p = 1 the bound for 行 is 1.
    const qsizetype from = std::min(longest == 255 ? m_longest : qsizetype(longest), text.size() - p);
    for (qsizetype length = from; length >= 1; --length)
        if (const UserReading *entry = m_byWord.value(text.sliced(p, length)))
            return entry;
    return nullptr;
}
