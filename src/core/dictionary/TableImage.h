#pragma once

#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "core/dictionary/Dictionary.h"

struct TableTexts;

// The tables as the program carries them: every table text in UTF-16 and every index of
// the look-ups, made when the program is built. A start reads them where they lie in the
// program's image: no decoding, no hashing, and only the pages a look-up touches are read.
class TableImage final
{
public:
    // The texts in the image, in this order.
    enum class Text {
        CharReadings,
        PolyphoneReadings,
        PolyphoneWords,
        NeutralToneWords,
        WordList,
        CommonChars,
        SecondaryChars,
        SyllableIndexFirst,
        SyllableIndexSecond,
        RadicalIndex,
        LongerWords,
        ContextRules,
        TraditionalChars,
        CitationReadings,
        RareCharReadings,
        ToneTable,
    };
    static constexpr int kTexts = int(Text::ToneTable) + 1;

    // The image of the tables, with the index of each Dictionary::Index.
    static QByteArray build(const TableTexts &texts, const QString &toneTable);

    // Reads an image that build() wrote. It must outlive the object, unchanged, at an
    // address divisible by eight; bytes that are not such an image give an invalid one.
    explicit TableImage(QByteArrayView image);
    bool isValid() const { return !m_parts.empty(); }

    QStringView text(Text which) const;
    // The tables as texts that point into the image, which hand their indexes on to the
    // dictionary (TableTexts::image); all empty when the image is invalid.
    TableTexts texts() const;
    // The image of an index, when text is the very text of the image it indexes, else
    // nothing.
    QByteArrayView index(Dictionary::Index which, QStringView text) const;
    // The bits of LongerWordStarts, when text is the image's own longer-word table.
    QByteArrayView longerWordStarts(QStringView text) const;
    // The bits of the Traditional characters, when text is the image's own table of them.
    QByteArrayView traditionalBits(QStringView text) const;

    // The image built into the program.
    static const TableImage &embedded();

private:
    std::vector<QByteArrayView> m_parts; // the texts, the indexes, the longer words' starts, the Traditional bits
};
