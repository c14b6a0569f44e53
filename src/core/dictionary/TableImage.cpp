/*
 * Lays out all the tables as one byte image and reads it back in place. build() collects the texts
 * as raw UTF-16 in kMembers order, then the tone table, one image per Dictionary index and the two
 * bit sets. It writes a head, an offset and size for each part, and the parts, each begun at a
 * multiple of eight bytes. The constructor checks the head and those entries and keeps a view of
 * each part. An index or bit set is handed out only for the image's own text, compared by address
 * and length.
 */
#include "core/dictionary/TableImage.h"

#include <cstdint>
#include <cstring>

#include "core/dictionary/TableTexts.h"

namespace {

// "YYXT", then the number of parts, then each part's offset and size in bytes; every part
// begins at a multiple of eight bytes.
constexpr quint32 kMagic = 0x54585959;
// The texts, the indexes, then the bits of the longer words' first characters and of the
// Traditional characters.
constexpr int kParts = TableImage::kTexts + int(Dictionary::kIndexes) + 2;

// The table texts in the order of TableImage::Text, but the tone table, which is no member.
constexpr QString TableTexts::*kMembers[] = {
    &TableTexts::charReadings,     &TableTexts::polyphoneReadings,  &TableTexts::polyphoneWords,
    &TableTexts::neutralToneWords, &TableTexts::wordList,           &TableTexts::commonChars,
    &TableTexts::secondaryChars,   &TableTexts::syllableIndexFirst, &TableTexts::syllableIndexSecond,
    &TableTexts::radicalIndex,     &TableTexts::longerWords,        &TableTexts::contextRules,
    &TableTexts::traditionalChars,
    &TableTexts::citationReadings, &TableTexts::rareCharReadings,
};
// One fewer than kTexts: the tone table is the last text part, written right after these.
static_assert(std::size(kMembers) == TableImage::kTexts - 1);

// A member's position in kMembers is also its part number; -1 for a member not listed.
int textOf(QString TableTexts::*member)
{
    for (int t = 0; t < int(std::size(kMembers)); ++t)
        if (kMembers[t] == member)
            return t;
    return -1;
}

} // namespace

QByteArray TableImage::build(const TableTexts &texts, const QString &toneTable)
{
    std::vector<QByteArray> parts;
    for (QString TableTexts::*member : kMembers) {
        const QString &text = texts.*member;
        // Each text goes in as its UTF-16 units, two bytes each, with no terminator.
        parts.emplace_back(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    }
    parts.emplace_back(reinterpret_cast<const char *>(toneTable.constData()),
                       toneTable.size() * qsizetype(sizeof(QChar)));
    // Index parts follow the texts in enum order, so index i is part kTexts + i, which is where
    // index() reads it.
    for (std::size_t i = 0; i < Dictionary::kIndexes; ++i)
        parts.push_back(Dictionary::buildIndex(texts, Dictionary::Index(i)).image());
    parts.push_back(Dictionary::buildLongerWordStarts(texts.longerWords));
    parts.push_back(Dictionary::buildTraditionalBits(texts.traditionalChars));

    const auto padTo8 = [](QByteArray &bytes) { bytes.append((8 - bytes.size() % 8) % 8, '\0'); };
    QByteArray image;
    const quint32 head[2] = {kMagic, quint32(parts.size())};
    image.append(reinterpret_cast<const char *>(head), sizeof head);
    // The first offset lies past the head and the 16-byte entries, both multiples of eight. Each
    // part then advances the offset by its size rounded up to eight, so a 10-byte part moves it by
    // 16, matching padTo8 below.
    quint64 offset = sizeof head + parts.size() * 2 * sizeof(quint64);
    for (const QByteArray &part : parts) {
        const quint64 entry[2] = {offset, quint64(part.size())};
        image.append(reinterpret_cast<const char *>(entry), sizeof entry);
        offset += (quint64(part.size()) + 7) & ~quint64(7);
    }
    for (const QByteArray &part : parts) {
        padTo8(image);
        image += part;
    }
    padTo8(image);
    return image;
}

TableImage::TableImage(QByteArrayView image)
{
    quint32 head[2];
    if (image.size() < qsizetype(sizeof head) || reinterpret_cast<std::uintptr_t>(image.data()) % 8 != 0)
        return;
    std::memcpy(head, image.data(), sizeof head);
    if (head[0] != kMagic || head[1] != quint32(kParts)
        || image.size() < qsizetype(sizeof head + kParts * 2 * sizeof(quint64)))
        return;
    std::vector<QByteArrayView> parts;
    for (int p = 0; p < kParts; ++p) {
        quint64 entry[2];
        std::memcpy(entry, image.data() + sizeof head + p * sizeof entry, sizeof entry);
        // The size is compared against what remains after the offset, so the sum cannot overflow.
        // A text part needs an even size to be read as UTF-16 units.
        if (entry[0] % 8 != 0 || entry[0] > quint64(image.size()) || entry[1] > quint64(image.size()) - entry[0]
            || (p < kTexts && entry[1] % sizeof(QChar) != 0))
            return;
        parts.emplace_back(image.data() + entry[0], qsizetype(entry[1]));
    }
    // m_parts is filled only after every entry passes, so a failed check leaves no part at all.
    m_parts = std::move(parts);
}

QStringView TableImage::text(Text which) const
{
    if (!isValid())
        return {};
    const QByteArrayView part = m_parts[std::size_t(which)];
    return QStringView(reinterpret_cast<const QChar *>(part.data()), part.size() / qsizetype(sizeof(QChar)));
}

TableTexts TableImage::texts() const
{
    TableTexts t;
    if (!isValid())
        return t;
    for (int i = 0; i < int(std::size(kMembers)); ++i) {
        const QStringView view = text(Text(i));
        // fromRawData reads the image's bytes in place, and t.image records this image, so the
        // image must outlive the texts.
        t.*kMembers[i] = QString::fromRawData(view.data(), view.size());
    }
    t.image = this;
    return t;
}

QByteArrayView TableImage::index(Dictionary::Index which, QStringView text) const
{
    const int t = textOf(Dictionary::indexedTable(which));
    if (!isValid() || t < 0)
        return {};
    const QStringView own = this->text(Text(t));
    // Only the image's own buffer qualifies; any other text, even an equal copy, gets an empty
    // view.
    if (text.data() != own.data() || text.size() != own.size())
        return {};
    return m_parts[std::size_t(kTexts) + std::size_t(which)];
}

QByteArrayView TableImage::longerWordStarts(QStringView text) const
{
    if (!isValid())
        return {};
    const QStringView own = this->text(Text::LongerWords);
    if (text.data() != own.data() || text.size() != own.size())
        return {};
    // The bit sets are the last two parts: the longer-word starts, then the Traditional bits, in
    // the order build() appends them.
    return m_parts[m_parts.size() - 2];
}

QByteArrayView TableImage::traditionalBits(QStringView text) const
{
    if (!isValid())
        return {};
    const QStringView own = this->text(Text::TraditionalChars);
    if (text.data() != own.data() || text.size() != own.size())
        return {};
    return m_parts.back();
}
