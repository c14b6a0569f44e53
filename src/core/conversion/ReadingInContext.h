#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringView>

#include "core/conversion/ConversionModes.h"
#include "core/conversion/Layout.h"

class Dictionary;

// The reading a conversion in the given layout and modes gives the character at a
// position of its input: the syllable of the pair-table, neutral-tone or longer word the
// character falls in, else its default reading. The input is the conversion's (line
// breaks as CR LF); the units are found as the conversion finds them, from the start of
// the character's line or of its chunk, whichever is later. The manual polyphone mode
// asks nobody here: it takes the answers given for the input (by position), and reads a
// character not answered yet as the automatic mode does.
//   "银行行长", 1 -> "hánɡ" (the pair 银行); 2 -> "hánɡ" (the pair 行长); 3 -> "zhǎnɡ"
//   "你好a", 2 -> nothing ("a" has no reading)
class ReadingInContext final
{
public:
    // The user's answer at a position of the input, if one was given there.
    using Answers = std::function<std::optional<QString>(qsizetype position)>;

    static std::optional<QString> at(const Dictionary &dictionary, ConversionSettings modes, Layout layout,
                                     QStringView input, qsizetype position, const Answers &answers = {});
};
