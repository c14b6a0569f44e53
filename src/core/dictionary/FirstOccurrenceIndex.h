#pragma once

#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// Answers "where does this string of n UTF-16 units (n = 1…4) first occur in the text?"
// in constant time, exactly as a search of the text from its start would: every run of
// n units of the text is indexed, also runs that cross entry separators.
// Given the text "爱戴爱国" and n = 2, "戴爱" is found at 1 and "爱国" at 2.
// The table holds each distinct run once, so it grows with the text's vocabulary, not
// with its length, in eight bytes a slot: building it is mostly the first touch of its
// memory, which costs more than the hashing. Single units are found directly: a page of
// 256 positions for each high byte that occurs (the 106,000 units of the reading table
// fill about 90 pages). The index reads the text it was built from (runs of three and four
// units are checked against it), so the text must outlive it unchanged.
class FirstOccurrenceIndex final
{
public:
    FirstOccurrenceIndex() = default;
    FirstOccurrenceIndex(QStringView text, int length);
    FirstOccurrenceIndex(FirstOccurrenceIndex &&other) noexcept;
    FirstOccurrenceIndex &operator=(FirstOccurrenceIndex &&other) noexcept;
    FirstOccurrenceIndex(const FirstOccurrenceIndex &) = delete;
    FirstOccurrenceIndex &operator=(const FirstOccurrenceIndex &) = delete;

    // The index as bytes, to be built into the program.
    QByteArray image() const;
    // The index of text that image() wrote, read where the image lies (it must outlive the
    // index, unchanged, at an address divisible by eight), or an index that finds nothing
    // when the bytes are not such an image.
    static FirstOccurrenceIndex fromImage(QStringView text, QByteArrayView image);

    // The first position of key in the text, or -1; a key of another length finds nothing.
    qsizetype find(QStringView key) const;
    bool contains(QStringView key) const { return find(key) >= 0; }

    qsizetype memoryBytes() const;
    // Whether the index was made of nothing: made by default, or from bytes that were no
    // image.
    bool isNull() const { return m_length == 0; }

private:
    static quint64 pack(const QChar *units, int length);
    quint32 tagOf(quint64 key) const;
    // Whether the slot holds key (whose tag is tag).
    bool holds(quint32 tag, qint32 position, quint32 slotTag, quint64 key) const;
    std::size_t slotOf(quint64 key) const;
    void grow();
    std::size_t filterBitOf(quint64 key) const;
    void buildPages(QStringView text);

    struct Slot
    {
        // Runs of two units: the two units themselves. Three and four: a hash of them,
        // and a slot whose tag matches is checked against the text at its position.
        quint32 tag = 0;
        qint32 position = -1; // -1 marks an empty slot
    };

    // A run of T the index reads: its own vector's, or a part of an image.
    template <typename T> struct Span
    {
        const T *data = nullptr;
        std::size_t size = 0;
        const T &operator[](std::size_t i) const { return data[i]; }
        bool empty() const { return size == 0; }
    };
    // Points the spans at the index's own vectors.
    void viewOwnData();

    QStringView m_text;
    int m_length = 0;
    int m_shift = 64;
    std::size_t m_used = 0;
    std::vector<Slot> m_slots; // tag and position side by side: one cache line a probe
    // One bit for each hashed key, eight bits a key: most keys asked for (pairs of running
    // text) are not in the table, and this small map says so without touching the slots.
    std::vector<quint64> m_filter;
    int m_filterShift = 64;
    std::vector<qint16> m_pageOf; // single units: the page of each high byte, -1 for none
    std::vector<qint32> m_pages; // single units: 256 positions a page, -1 for none
    // What find() reads: the vectors above, or an image built into the program.
    Span<Slot> m_slotView;
    Span<quint64> m_filterView;
    Span<qint16> m_pageOfView;
    Span<qint32> m_pagesView;
};
