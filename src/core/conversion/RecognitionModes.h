#pragma once

#include "ConversionModes.h"

// PolyphoneMode and NeutralToneMode as the program holds them while it runs. The main
// window owns one, loads it from option.ini at start-up and hands it to everything that
// converts or changes it: the options dialog and the choose-pinyin dialog change it at
// once, and the next conversion already uses the new modes.
struct RecognitionModes final
{
    PolyphoneMode polyphone = PolyphoneMode::Automatic;
    NeutralToneMode neutralTone = NeutralToneMode::Automatic;
};
