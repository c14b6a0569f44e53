#pragma once

#include "core/conversion/ConversionModes.h"

class IniFile;

// The pinyin style and the tone sandhi as option.ini keeps them in [拼音样式] (the one
// place that reads and writes those keys; Settings.h tells their values).
class StoredPinyinStyle final
{
public:
    // The stored style and sandhi into settings; the recognition modes stay.
    static void read(const IniFile &file, ConversionSettings &settings);
    // Writes the keys whose value differs from what the file holds (a missing key holds
    // its default): choosing the defaults in a file without the section adds nothing.
    // False when the file could not be written.
    static bool write(IniFile &file, const ConversionSettings &settings);
};
