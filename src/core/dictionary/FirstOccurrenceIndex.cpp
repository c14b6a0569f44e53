#include "core/dictionary/FirstOccurrenceIndex.h"

namespace {

constexpr quint64 kGolden = 0x9E3779B97F4A7C15ull;

} // namespace

FirstOccurrenceIndex::FirstOccurrenceIndex(QStringView text, int length)
    : m_length(length)
{
    if (length < 1 || length > 4 || text.size() < length)
        return;
    const qsizetype runs = text.size() - length + 1;
    // Open addressing at a load factor of at most one half.
    std::size_t capacity = 16;
    int bits = 4;
    while (capacity < std::size_t(runs) * 2) {
        capacity *= 2;
        ++bits;
    }
    m_shift = 64 - bits;
    m_keys.assign(capacity, 0);
    m_positions.assign(capacity, -1);
    const QChar *units = text.data();
    for (qsizetype i = 0; i < runs; ++i) {
        const quint64 key = pack(units + i, length);
        std::size_t slot = slotOf(key);
        while (m_positions[slot] >= 0 && m_keys[slot] != key)
            slot = (slot + 1) & (capacity - 1);
        if (m_positions[slot] < 0) { // first occurrence wins; later ones are skipped
            m_keys[slot] = key;
            m_positions[slot] = qint32(i);
        }
    }
}

qsizetype FirstOccurrenceIndex::find(QStringView key) const
{
    if (key.size() != m_length || m_positions.empty())
        return -1;
    const quint64 packed = pack(key.data(), m_length);
    std::size_t slot = slotOf(packed);
    const std::size_t mask = m_positions.size() - 1;
    while (m_positions[slot] >= 0) {
        if (m_keys[slot] == packed)
            return m_positions[slot];
        slot = (slot + 1) & mask;
    }
    return -1;
}

qsizetype FirstOccurrenceIndex::memoryBytes() const
{
    return qsizetype(m_keys.capacity() * sizeof(quint64) + m_positions.capacity() * sizeof(qint32));
}

quint64 FirstOccurrenceIndex::pack(const QChar *units, int length)
{
    quint64 key = 0;
    for (int i = 0; i < length; ++i)
        key = (key << 16) | units[i].unicode();
    return key;
}

std::size_t FirstOccurrenceIndex::slotOf(quint64 key) const
{
    return std::size_t((key * kGolden) >> m_shift);
}
