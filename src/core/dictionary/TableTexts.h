#pragma once

#include <QString>

class TableImage;

// The text of every dictionary table, exactly as the look-ups search it. The program
// takes them from its embedded resources; tests give small fixture texts.
struct TableTexts
{
    QString charReadings; // "根ɡēn 跟ɡēn …": character, default reading, one space
    QString polyphoneReadings; // "阿ā ē" CR LF: character, its readings
    QString polyphoneWords; // "银行yín hánɡ …": word, both syllables, spaces; TAB TAB CR LF
    QString neutralToneWords; // "漂亮piào lianɡ○": word, both syllables, "○"
    QString wordList; // two-, three- and four-character words, no separators
    QString commonChars; // the 2500 common characters, space, TAB
    QString secondaryChars; // the 1000 secondary common characters, space, TAB
    QString syllableIndexFirst; // "a 啊阿… ai …" up to "pu", space, TAB
    QString syllableIndexSecond; // "qi …" to "zuo", space, TAB
    QString radicalIndex; // "丶部○义之…●一部○…●" … TAB TAB
    QString longerWords; // "了不起liǎo bu qǐ …": three-, then four-character words, each syllable and a space
    QString contextRules; // "为wéi" TAB left neighbours TAB right neighbours CR LF (ContextRules)
    QString traditionalChars; // "們们銀银…": a Traditional character, then its Simplified form
    QString citationReadings; // "地dì 得dé …": study characters read alone otherwise than by default
    // "㐀qiū … 䶮yǎn … 𠀀hē …": the hanzi the GBK table does not read (outside GBK, beyond the
    // basic plane as two units), each with its reading and a space, by code point
    QString rareCharReadings;

    // The indexes made with the program for these very texts, or null: the dictionary then
    // builds its own (for a fixture, or a table that was changed).
    const TableImage *image = nullptr;

    // The tables built into the program, read where they lie in its image (see TableImage).
    // Had the build no tables, they are empty, and every look-up in them finds nothing.
    static TableTexts embedded();
    // "ang0(ang) ang1(āng) … vn4(ǜn)" TAB: the finals with their tone marks.
    static QString embeddedToneTable();
};
