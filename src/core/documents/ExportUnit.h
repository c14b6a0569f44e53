#pragma once

#include <QStringView>

// One step of the exports' walk over the Chinese text: what the page writes as a cell (or
// two) and the document as a field (or two, or plain text). The views point into the text
// and the dictionary and live as long as they do.
struct ExportUnit
{
    enum class Kind {
        LineBreak, // a carriage return
        TwoSpaces, // two spaces in a row, taken together
        // Written without pinyin: printable ASCII up to "z", GBK rows A1..A8 up to "ü" (A8B9:
        // full-width punctuation, kana, Greek, the tone-marked letters), "ɡ", and a character
        // GBK cannot hold (a surrogate pair is one such character: text holds both halves).
        Plain,
        // One character looked up in the reading table, or in the rare characters' table for
        // a hanzi GBK cannot hold (text holds both halves of a surrogate pair); reading is
        // empty when the character does not occur there ("{", a line feed) or nothing
        // stands before the next space.
        Reading,
        // The two characters of a word of the pair table with their syllables, either of
        // which may be empty for an irregular entry.
        Word,
    };

    Kind kind = Kind::Plain;
    QStringView text; // the character, or the two of a word or of two spaces
    QStringView reading; // Reading: the reading; Word: the first character's syllable
    QStringView secondReading; // Word: the second character's syllable
};
