#include "core/dictionary/FirstOccurrenceIndex.h"

namespace {

constexpr quint64 kGolden = 0x9E3779B97F4A7C15ull;
constexpr quint64 kFilterMultiplier = 0xC2B2AE3D27D4EB4Full;
constexpr quint64 kTagMultiplier = 0xFF51AFD7ED558CCDull;
constexpr int kInitialBits = 10;

} // namespace

FirstOccurrenceIndex::FirstOccurrenceIndex(QStringView text, int length)
    : m_length(length)
{
    if (length < 1 || length > 4 || text.size() < length)
        return;
    if (length == 1) {
        buildPages(text);
        return;
    }
    m_text = text;
    m_shift = 64 - kInitialBits;
    m_slots.assign(std::size_t(1) << kInitialBits, Slot());
    const qsizetype runs = text.size() - length + 1;
    const QChar *units = text.data();
    for (qsizetype i = 0; i < runs; ++i) {
        const quint64 key = pack(units + i, length);
        const quint32 tag = tagOf(key);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = slotOf(key);
        while (m_slots[slot].position >= 0 && !holds(tag, m_slots[slot].position, m_slots[slot].tag, key))
            slot = (slot + 1) & mask;
        if (m_slots[slot].position >= 0)
            continue; // the first occurrence wins; later ones are skipped
        m_slots[slot] = Slot {tag, qint32(i)};
        // Open addressing at a load factor of at most one half: short probes, and the
        // filter keeps most misses away from the slots.
        if (++m_used * 2 > m_slots.size())
            grow();
    }
    int filterBits = 6;
    while ((std::size_t(1) << filterBits) < m_used * 8)
        ++filterBits;
    m_filterShift = 64 - filterBits;
    m_filter.assign((std::size_t(1) << filterBits) / 64, 0);
    for (const Slot &s : m_slots)
        if (s.position >= 0) {
            const std::size_t bit = filterBitOf(pack(units + s.position, length));
            m_filter[bit / 64] |= quint64(1) << (bit % 64);
        }
}

void FirstOccurrenceIndex::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    --m_shift;
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &s : old) {
        if (s.position < 0)
            continue;
        std::size_t slot = slotOf(pack(m_text.data() + s.position, m_length));
        while (m_slots[slot].position >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = s;
    }
}

void FirstOccurrenceIndex::buildPages(QStringView text)
{
    m_pageOf.assign(256, -1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        qint16 &page = m_pageOf[unit >> 8];
        if (page < 0) {
            page = qint16(m_pages.size() / 256);
            m_pages.resize(m_pages.size() + 256, -1);
        }
        qint32 &slot = m_pages[std::size_t(page) * 256 + (unit & 0xFF)];
        if (slot < 0)
            slot = qint32(i);
    }
}

qsizetype FirstOccurrenceIndex::find(QStringView key) const
{
    if (key.size() != m_length)
        return -1;
    if (m_length == 1) {
        if (m_pageOf.empty())
            return -1;
        const char16_t unit = key.front().unicode();
        const qint16 page = m_pageOf[unit >> 8];
        return page < 0 ? -1 : m_pages[std::size_t(page) * 256 + (unit & 0xFF)];
    }
    if (m_slots.empty())
        return -1;
    const quint64 packed = pack(key.data(), m_length);
    const std::size_t bit = filterBitOf(packed);
    if (!(m_filter[bit / 64] & (quint64(1) << (bit % 64))))
        return -1;
    const quint32 tag = tagOf(packed);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = slotOf(packed);; slot = (slot + 1) & mask) {
        const Slot &s = m_slots[slot];
        if (s.position < 0 || holds(tag, s.position, s.tag, packed))
            return s.position;
    }
}

qsizetype FirstOccurrenceIndex::memoryBytes() const
{
    return qsizetype(m_slots.capacity() * sizeof(Slot) + m_filter.capacity() * sizeof(quint64)
                     + m_pageOf.capacity() * sizeof(qint16) + m_pages.capacity() * sizeof(qint32));
}

quint64 FirstOccurrenceIndex::pack(const QChar *units, int length)
{
    quint64 key = 0;
    for (int i = 0; i < length; ++i)
        key = (key << 16) | units[i].unicode();
    return key;
}

quint32 FirstOccurrenceIndex::tagOf(quint64 key) const
{
    return m_length == 2 ? quint32(key) : quint32((key * kTagMultiplier) >> 32);
}

bool FirstOccurrenceIndex::holds(quint32 tag, qint32 position, quint32 slotTag, quint64 key) const
{
    return slotTag == tag && (m_length == 2 || pack(m_text.data() + position, m_length) == key);
}

std::size_t FirstOccurrenceIndex::filterBitOf(quint64 key) const
{
    return std::size_t((key * kFilterMultiplier) >> m_filterShift);
}

std::size_t FirstOccurrenceIndex::slotOf(quint64 key) const
{
    return std::size_t((key * kGolden) >> m_shift);
}
