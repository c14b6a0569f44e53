#pragma once

#include <QString>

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

    // The tables built into the program. A table whose resource is missing stays empty,
    // and every look-up in it finds nothing.
    static TableTexts embedded();
    // Only the tables the conversion and the exports read (the readings, polyphone, pair,
    // neutral-tone and word tables); the study and look-up tables stay empty. For the
    // command line, which starts for every file.
    static TableTexts embeddedForConversion();
    // "ang0(ang) ang1(āng) … vn4(ǜn)" TAB: the finals with their tone marks.
    static QString embeddedToneTable();
};
