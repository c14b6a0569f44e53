#pragma once

#include <vector>

#include <QStringView>

// Answers "where does this string of n UTF-16 units (n = 1…4) first occur in the text?"
// in constant time, exactly as a search of the text from its start would: every run of
// n units of the text is indexed, also runs that cross entry separators.
// Given the text "爱戴爱国" and n = 2, "戴爱" is found at 1 and "爱国" at 2.
class FirstOccurrenceIndex final
{
public:
    FirstOccurrenceIndex() = default;
    FirstOccurrenceIndex(QStringView text, int length);

    // The first position of key in the text, or -1; a key of another length finds nothing.
    qsizetype find(QStringView key) const;
    bool contains(QStringView key) const { return find(key) >= 0; }

    qsizetype memoryBytes() const;

private:
    static quint64 pack(const QChar *units, int length);
    std::size_t slotOf(quint64 key) const;

    int m_length = 0;
    int m_shift = 64;
    std::vector<quint64> m_keys;
    std::vector<qint32> m_positions; // -1 marks an empty slot
};
