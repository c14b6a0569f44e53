#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QStringView>

#include "core/dictionary/ContextRules.h"
#include "core/dictionary/FirstOccurrenceIndex.h"
#include "core/dictionary/LongerWordStarts.h"
#include "core/dictionary/TableTexts.h"

// Two syllables found for a two-character word. Either may be empty for an irregular
// table entry ("倒转 dào zhuǎn" gives "" and "dào").
struct SyllablePair
{
    QStringView first;
    QStringView second;
};

// The loaded tables and their look-ups. Every look-up answers exactly what a search of
// the table text from its first character would find (the first occurrence wins, also
// one that spans two entries). Each table's index is built the first time a look-up needs
// it (safely when threads share the dictionary), so a start-up that converts one sentence
// never indexes the word list, and nothing is built for a table nobody asks.
// A default-constructed dictionary, or one with an empty table, finds nothing there.
// The views returned point into the dictionary's texts and live as long as it does.
class Dictionary final
{
public:
    Dictionary();
    explicit Dictionary(TableTexts texts);
    ~Dictionary();

    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;
    Dictionary(Dictionary &&) noexcept;
    Dictionary &operator=(Dictionary &&) noexcept;

    // The default reading: the text after the character's first occurrence up to the next
    // space. 中 -> "zhōnɡ". Nothing when the character does not occur or no space follows.
    // A character the GBK table does not hold is read from the rare characters' table
    // (rareReading): 鿏 -> "mài".
    std::optional<QStringView> lookUpReading(QChar c) const;
    // The same read through a window: the at most 7 characters after the occurrence, cut
    // before the first space in them.
    std::optional<QStringView> lookUpReadingWindow(QChar c) const;
    // The reading of one character given as its UTF-16 units: one unit as lookUpReading,
    // a surrogate pair from the rare characters' table. 𬭬 -> "huì". Nothing for other
    // lengths.
    std::optional<QStringView> lookUpReading(QStringView character) const;
    // The reading of a character of the rare characters' table (one unit, or the two of a
    // surrogate pair): the text after the entry it starts up to the next space. Only a whole
    // entry counts, so the letters of the readings are never found. 䶮 -> "yǎn".
    std::optional<QStringView> rareReading(QStringView character) const;

    // The syllables of a two-character word of the pair table: after the word's first
    // occurrence, the text up to the first space at or after its second character, and
    // from there to the next space. 银行 -> ("yín", "hánɡ"). Nothing for fewer than two
    // characters, or when a separator is missing.
    std::optional<SyllablePair> findPairReading(QStringView pair) const;
    // The same read through a window: the 14 characters after the word, cut before their
    // second space, split at their first. Nothing when the window holds no space.
    std::optional<SyllablePair> findPairReadingWindow(QStringView pair) const;

    // The syllables of a neutral-tone word: up to the first space at or after its second
    // character, then up to the next "○". 东西 -> ("dōnɡ", "xi").
    std::optional<SyllablePair> findNeutralReading(QStringView pair) const;
    // The per-word layout writes a neutral-tone word's entry text from its third character
    // up to the next "○": "漂亮piào lianɡ○" -> "piào lianɡ".
    std::optional<QStringView> neutralEntryText(QStringView pair) const;

    // The readings of a character with several: the items separated by single spaces after
    // the first character of its line (the text from its first occurrence up to CR LF),
    // at most seven. 行 -> ["xínɡ", "hánɡ"] (ASCII g in this table). Empty when none.
    QList<QStringView> findPolyphoneReadings(QChar c) const;

    // The syllables of a word of three or four characters of the longer-word table, as the
    // entry writes them: "了不起liǎo bu qǐ " -> "liǎo bu qǐ" (one space between). Only a
    // whole entry counts: "中华人" is not found in "中华人民…". Nothing for other lengths,
    // or when the entry has fewer syllables than characters.
    std::optional<QStringView> findLongerWord(QStringView word) const;
    // The quick test the conversion asks before findLongerWord at every hanzi (made the
    // first time it is asked for; it lives as long as the dictionary).
    LongerWordStarts longerWordStarts() const;
    // The bits of LongerWordStarts for a longer-word table, as the image carries them.
    static QByteArray buildLongerWordStarts(QStringView longerWords);

    // The context rules (read from their table the first time they are asked for; they
    // live as long as the dictionary).
    const ContextRules &contextRules() const;

    // The Simplified form of a Traditional character (們 -> 们), the character itself for
    // every other one (Simplified text, and Traditional characters whose Simplified form
    // depends on the word: 乾).
    QChar simplifiedOf(QChar c) const;
    // The text with every Traditional character in its Simplified form, of the same length:
    // the text itself when it has none, else scratch, which it fills.
    QStringView simplified(QStringView text, QString &scratch) const;
    // One bit for each Traditional character of a table (65,536 bits), as the image
    // carries them.
    static QByteArray buildTraditionalBits(QStringView traditionalChars);

    // Whether a string of 2, 3 or 4 characters occurs anywhere in the word list, also
    // across the boundary of two listed words.
    bool isListedWord(QStringView s) const;

    const TableTexts &texts() const { return m_texts; }
    qsizetype memoryBytes() const;

    // The indexes the look-ups read: of the readings (single characters), the polyphones
    // (single characters), the pair and neutral-tone words (runs of two), and the word
    // list (runs of two, three and four), the longer words (runs of three and four).
    // The rare characters' table is indexed twice: by single units (the basic plane) and by
    // runs of two (the surrogate pairs).
    enum class Index {
        Readings,
        Polyphones,
        Pairs,
        Neutral,
        Listed2,
        Listed3,
        Listed4,
        Longer3,
        Longer4,
        Traditional,
        Rare1,
        Rare2
    };
    static constexpr std::size_t kIndexes = 12;
    // The table an index reads, and the length of the runs it finds.
    static QString TableTexts::*indexedTable(Index which);
    static int indexedLength(Index which);
    // An index built from the table it reads.
    static FirstOccurrenceIndex buildIndex(const TableTexts &texts, Index which);

private:
    struct Indexes;
    const FirstOccurrenceIndex &index(Index which) const;
    // The two syllables after the word at q: up to the first space at or after its second
    // character, then up to the next end mark (a space, or "○").
    static std::optional<SyllablePair> cutSyllables(QStringView text, qsizetype q, QChar end);
    const quint64 *traditionalBits() const; // null without Traditional characters

    TableTexts m_texts;
    std::unique_ptr<Indexes> m_indexes;
};
