#pragma once

#include "core/conversion/ConversionModes.h"

class IniFile;

// PolyphoneMode and NeutralToneMode as option.ini keeps them, read at start-up and
// written by the options dialog and the choose-pinyin dialog. The stored text is judged
// by its first character: a missing key is "0" (automatic), [多音字] 处理方法=2x is None.
class StoredModes final
{
public:
    static PolyphoneMode polyphoneMode(const IniFile &file);
    static NeutralToneMode neutralToneMode(const IniFile &file);

    // False when the file could not be written; the caller's in-memory mode changes all
    // the same, so the choice holds until the program ends.
    static bool writePolyphoneMode(IniFile &file, PolyphoneMode mode);
    static bool writeNeutralToneMode(IniFile &file, NeutralToneMode mode);
};
