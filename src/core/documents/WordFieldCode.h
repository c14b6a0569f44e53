#pragma once

#include <QString>
#include <QStringView>

#include "core/documents/WordDocumentSettings.h"

// The EQ field that shows a character and its pinyin one above the other, the form Word
// uses for its phonetic guide. With the default settings
//   中, "zhōnɡ" -> EQ \* jc0 \* "Font:宋体" \* hps28 \o\ad(\s\up 23(zhōnɡ),中)
// and with CharactersAbove the character goes up: …\o\ad(\s\up 23(中),zhōnɡ).
// hps is twice the upper element's size (Word counts half points); the raise is
// spacing + 18 in shortest decimal form (23.5 for 5.5).
class WordFieldCode final
{
public:
    static QString phoneticGuide(QStringView character, QStringView pinyin, const WordDocumentSettings &settings);

    // A font name inside the quotes of "Font:…": '"' and '\' get a backslash, so that
    // Word\Font "X" -> Word\\Font \"X\".
    static QString quotedArgument(QStringView text);
    // Whether text can stand as an element of \o and \s: ',', '(', ')' and '\' would end
    // or open an element, and LibreOffice does not read them escaped. No hanzi or syllable
    // holds one.
    static bool canCarry(QStringView text);
};
