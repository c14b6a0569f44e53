/*
 * Builds and reads an index from each run of one to four UTF-16 units of a text to the position
 * where it first occurs. For single units the constructor fills pages keyed by high byte. For
 * longer runs it fills an open-addressed table of slots, then a filter with one bit per key.
 * viewOwnData then points the spans at those vectors, and find() reads only the spans. image()
 * writes the spans after a head, so fromImage() can point the same spans into bytes built into the
 * program without copying them.
 */
#include "core/dictionary/FirstOccurrenceIndex.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

constexpr quint64 kGolden = 0x9E3779B97F4A7C15ull;
constexpr quint64 kFilterMultiplier = 0xC2B2AE3D27D4EB4Full;
constexpr quint64 kTagMultiplier = 0xFF51AFD7ED558CCDull;
// The slot table starts at 1,024 slots and doubles in grow(); m_shift = 64 - bits makes slotOf
// keep only the top bits of its product, so it always yields an index below the slot count.
constexpr int kInitialBits = 10;

} // namespace

FirstOccurrenceIndex::FirstOccurrenceIndex(QStringView text, int length)
    : m_length(length)
{
    // A length outside 1…4 or a text shorter than one run leaves every view empty, so find()
    // returns -1 for any key.
    if (length < 1 || length > 4 || text.size() < length)
        return;
    if (length == 1) {
        buildPages(text);
        viewOwnData();
        return;
    }
    m_text = text;
    m_shift = 64 - kInitialBits;
    m_slots.assign(std::size_t(1) << kInitialBits, Slot());
    // "爱戴爱国" with length 2 has 3 runs, at 0, 1 and 2; scanning them in order means the first
    // position reached for a run is the one kept.
    const qsizetype runs = text.size() - length + 1;
    const QChar *units = text.data();
    for (qsizetype i = 0; i < runs; ++i) {
        const quint64 key = pack(units + i, length);
        const quint32 tag = tagOf(key);
        // The mask is taken again for each run because grow() may have doubled the slots on the
        // run before.
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = slotOf(key);
        // Probing stops at an empty slot or at the slot already holding this key; a later
        // occurrence meets its own earlier slot and the continue skips it.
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
    // At least eight filter bits a used key, and never fewer than 64: 100 used keys need 800 bits,
    // so filterBits climbs from 6 to 10 (1,024 bits, 16 words).
    int filterBits = 6;
    while ((std::size_t(1) << filterBits) < m_used * 8)
        ++filterBits;
    m_filterShift = 64 - filterBits;
    m_filter.assign((std::size_t(1) << filterBits) / 64, 0);
    // Only occupied slots set bits, so a clear bit proves a key absent; a set bit may belong to
    // another key, and find() then probes.
    for (const Slot &s : m_slots)
        if (s.position >= 0) {
            const std::size_t bit = filterBitOf(pack(units + s.position, length));
            m_filter[bit / 64] |= quint64(1) << (bit % 64);
        }
    // The spans are set only now, after the last resize of the vectors, so they never point at a
    // freed buffer.
    viewOwnData();
}

FirstOccurrenceIndex::FirstOccurrenceIndex(FirstOccurrenceIndex &&other) noexcept
{
    *this = std::move(other);
}

FirstOccurrenceIndex &FirstOccurrenceIndex::operator=(FirstOccurrenceIndex &&other) noexcept
{
    m_text = other.m_text;
    m_length = other.m_length;
    m_shift = other.m_shift;
    m_used = other.m_used;
    m_slots = std::move(other.m_slots);
    m_filter = std::move(other.m_filter);
    m_filterShift = other.m_filterShift;
    m_pageOf = std::move(other.m_pageOf);
    m_pages = std::move(other.m_pages);
    // The vectors' buffers move with them, so views of them stay right; so do views of
    // an image.
    m_slotView = other.m_slotView;
    m_filterView = other.m_filterView;
    m_pageOfView = other.m_pageOfView;
    m_pagesView = other.m_pagesView;
    // The source becomes a null index whose spans point at its emptied vectors, so a find() on it
    // returns -1.
    other.m_text = {};
    other.m_length = 0;
    other.m_used = 0;
    other.m_slots.clear();
    other.m_filter.clear();
    other.m_pageOf.clear();
    other.m_pages.clear();
    other.viewOwnData();
    return *this;
}

void FirstOccurrenceIndex::viewOwnData()
{
    m_slotView = {m_slots.data(), m_slots.size()};
    m_filterView = {m_filter.data(), m_filter.size()};
    m_pageOfView = {m_pageOf.data(), m_pageOf.size()};
    m_pagesView = {m_pages.data(), m_pages.size()};
}

void FirstOccurrenceIndex::grow()
{
    // The doubled vector is swapped in, and one less shift keeps one more top bit of the hash to
    // address it. Entries are reinserted without a duplicate check, since each key was held once
    // already; tag and position move unchanged.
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
    // Each page of 256 positions is appended the first time its high byte occurs: 中 (U+4E2D) lands
    // in the page numbered for 0x4E, at entry 0x2D. A position is written only while still -1, so
    // the first occurrence stays.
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
        if (m_pageOfView.empty())
            return -1;
        const char16_t unit = key.front().unicode();
        const qint16 page = m_pageOfView[unit >> 8];
        return page < 0 ? -1 : m_pagesView[std::size_t(page) * 256 + (unit & 0xFF)];
    }
    if (m_slotView.empty())
        return -1;
    const quint64 packed = pack(key.data(), m_length);
    const std::size_t bit = filterBitOf(packed);
    // A clear filter bit answers a miss without touching the slots.
    if (!(m_filterView[bit / 64] & (quint64(1) << (bit % 64))))
        return -1;
    const quint32 tag = tagOf(packed);
    const std::size_t mask = m_slotView.size - 1;
    // Building keeps at most half the slots used, so the probe meets either the key or an empty
    // slot, which returns -1.
    for (std::size_t slot = slotOf(packed);; slot = (slot + 1) & mask) {
        const Slot &s = m_slotView[slot];
        if (s.position < 0 || holds(tag, s.position, s.tag, packed))
            return s.position;
    }
}

qsizetype FirstOccurrenceIndex::memoryBytes() const
{
    // Only the owned vectors are counted, so an index read from an image reports zero bytes.
    return qsizetype(m_slots.capacity() * sizeof(Slot) + m_filter.capacity() * sizeof(quint64)
                     + m_pageOf.capacity() * sizeof(qint16) + m_pages.capacity() * sizeof(qint32));
}

namespace {

// The head of an index's image; the slots, the filter, the page numbers and the pages
// follow, each begun at a multiple of eight bytes.
struct ImageHead
{
    quint32 magic;
    qint32 length;
    qint32 shift;
    qint32 filterShift;
    quint64 used;
    quint64 counts[4]; // slots, filter words, page numbers, page positions
};
constexpr quint32 kImageMagic = 0x31494F46; // "FOI1"

std::size_t roundUp8(std::size_t bytes)
{
    return (bytes + 7) & ~std::size_t(7);
}

// Pads each part with zeros to a multiple of eight: 3 page numbers take 6 bytes plus 2 zeros,
// while 256 take 512 bytes and need none.
template <typename T> void appendPart(QByteArray &image, const T *data, std::size_t count)
{
    image.append(reinterpret_cast<const char *>(data), qsizetype(count * sizeof(T)));
    image.append(qsizetype(roundUp8(count * sizeof(T)) - count * sizeof(T)), '\0');
}

} // namespace

QByteArray FirstOccurrenceIndex::image() const
{
    static_assert(sizeof(ImageHead) % 8 == 0 && sizeof(Slot) == 8);
    const ImageHead head {kImageMagic,     m_length,
                          m_shift,         m_filterShift,
                          quint64(m_used), {m_slotView.size, m_filterView.size, m_pageOfView.size, m_pagesView.size}};
    // The spans are written, not the vectors, so an index read from an image can be written again.
    QByteArray image(reinterpret_cast<const char *>(&head), sizeof head);
    appendPart(image, m_slotView.data, m_slotView.size);
    appendPart(image, m_filterView.data, m_filterView.size);
    appendPart(image, m_pageOfView.data, m_pageOfView.size);
    appendPart(image, m_pagesView.data, m_pagesView.size);
    return image;
}

FirstOccurrenceIndex FirstOccurrenceIndex::fromImage(QStringView text, QByteArrayView image)
{
    FirstOccurrenceIndex index;
    ImageHead head;
    // Bytes shorter than the head or at an unaligned address give the default index, which isNull.
    if (image.size() < qsizetype(sizeof head) || reinterpret_cast<std::uintptr_t>(image.data()) % 8 != 0)
        return index;
    std::memcpy(&head, image.data(), sizeof head);
    const std::size_t sizes[4] = {sizeof(Slot), sizeof(quint64), sizeof(qint16), sizeof(qint32)};
    // The size derived from the counts must equal the image size exactly, so neither a cut part
    // nor trailing bytes pass.
    std::size_t total = sizeof head;
    for (int k = 0; k < 4; ++k)
        total += roundUp8(head.counts[k] * sizes[k]);
    const bool pages = head.length == 1;
    // The slots are a power of two with a filter, or there are none; the pages number
    // 256 a page, and every high byte has its page number.
    const int slotBits = 64 - head.shift;
    const int filterBits = 64 - head.filterShift;
    // The counts must match the shifts: a shift of 54 means 10 slot bits and 1,024 slots, and a
    // filter shift of 54 means 1,024 bits in 16 words.
    const bool slotsRight = pages ? head.counts[0] == 0 && head.counts[1] == 0
                                  : slotBits > 0 && slotBits < 32 && head.counts[0] == quint64(1) << slotBits
            && filterBits >= 6 && filterBits < 40 && head.counts[1] * 64 == quint64(1) << filterBits;
    const bool pagesRight =
        pages ? head.counts[2] == 256 && head.counts[3] % 256 == 0 : head.counts[2] == 0 && head.counts[3] == 0;
    if (head.magic != kImageMagic || head.length < 1 || head.length > 4 || text.size() < head.length
        || std::size_t(image.size()) != total || !slotsRight || !pagesRight)
        return index;
    const char *at = image.data() + sizeof head;
    // take points a span at the current bytes and steps past that part and its padding, in
    // appendPart's order: slots, filter, page numbers, pages.
    const auto take = [&at](auto &span, std::size_t count) {
        using T = std::remove_reference_t<decltype(span[0])>;
        span = {reinterpret_cast<const T *>(at), count};
        at += roundUp8(count * sizeof(T));
    };
    // Positions in the image refer to this text, and runs of three and four are checked against
    // it, so it must be the text the image was built from.
    index.m_text = text;
    index.m_length = head.length;
    index.m_shift = head.shift;
    index.m_filterShift = head.filterShift;
    index.m_used = std::size_t(head.used);
    take(index.m_slotView, head.counts[0]);
    take(index.m_filterView, head.counts[1]);
    take(index.m_pageOfView, head.counts[2]);
    take(index.m_pagesView, head.counts[3]);
    return index;
}

// Each unit fills 16 bits, the first highest: "AB" packs to 0x00410042. Four units fill all 64
// bits, so distinct runs of one length never share a key.
quint64 FirstOccurrenceIndex::pack(const QChar *units, int length)
{
    quint64 key = 0;
    for (int i = 0; i < length; ++i)
        key = (key << 16) | units[i].unicode();
    return key;
}

quint32 FirstOccurrenceIndex::tagOf(quint64 key) const
{
    // A packed run of two fits in 32 bits, so its tag is the key itself and a matching tag is a
    // match. Longer runs keep the top 32 bits of a product, and holds() confirms them against the
    // text.
    return m_length == 2 ? quint32(key) : quint32((key * kTagMultiplier) >> 32);
}

bool FirstOccurrenceIndex::holds(quint32 tag, qint32 position, quint32 slotTag, quint64 key) const
{
    return slotTag == tag && (m_length == 2 || pack(m_text.data() + position, m_length) == key);
}

std::size_t FirstOccurrenceIndex::filterBitOf(quint64 key) const
{
    // Different multipliers for the filter bit and the slot spread the two independently, so keys
    // that share a slot start need not share a filter bit.
    return std::size_t((key * kFilterMultiplier) >> m_filterShift);
}

std::size_t FirstOccurrenceIndex::slotOf(quint64 key) const
{
    return std::size_t((key * kGolden) >> m_shift);
}
