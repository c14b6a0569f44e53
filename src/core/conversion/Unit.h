#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// What one step of the conversion made of the text at a position.
struct Unit
{
    enum class Kind {
        LineBreak, // a carriage return (with the line feed after it, where that is consumed)
        Verbatim, // an ASCII character or a symbol, copied
        WordPair, // a two-character word of the pair table, with both syllables
        Chosen, // a character whose reading the user chose
        NeutralPair, // a two-character word of the neutral-tone table, with both syllables
        Single, // a character with its default reading
        Dropped, // a character without reading: nothing is written for it
        ListedWord, // two to four characters of the word list (per-word layout only)
        LongerWord, // three or four characters of the longer-word table, with their syllables
        UserWord // a word or a character of the user's own readings, with its syllables
    };

    Kind kind = Kind::Dropped;
    QStringView text; // the characters consumed
    QStringView first; // the syllable (Single) or the first syllable (pairs)
    QStringView second; // the second syllable of a pair
    QStringView syllables; // a longer word's syllables, one space between: "liǎo bu qǐ"
    QString chosen; // the reading the user chose (Chosen)
    // ListedWord: each character's reading as the modes resolve it inside the word, one
    // space between, empty for a character without one: "yín hánɡ" for 银行.
    // UserWord: the syllables of the user's entry, one space between.
    QString wordReadings;
    // A longer word's syllables as the tone sandhi changed them (syllables points here).
    QString spokenSyllables;

    qsizetype consumed() const { return text.size(); }
    // The reading of a one-character unit: "zhōnɡ" for Single, the choice for Chosen.
    QStringView reading() const { return kind == Kind::Chosen ? QStringView(chosen) : first; }
    // The syllable of each character of a unit that reads its characters, in order (an
    // empty one for a character of a listed word without a reading); none for the others.
    QList<QStringView> syllableList() const
    {
        switch (kind) {
        case Kind::Single:
        case Kind::Chosen:
            return {reading()};
        case Kind::WordPair:
        case Kind::NeutralPair:
            return {first, second};
        case Kind::LongerWord:
            return syllables.split(QLatin1Char(' '));
        case Kind::ListedWord:
        case Kind::UserWord:
            return QStringView(wordReadings).split(QLatin1Char(' '));
        case Kind::LineBreak:
        case Kind::Verbatim:
        case Kind::Dropped:
            break;
        }
        return {};
    }
};
