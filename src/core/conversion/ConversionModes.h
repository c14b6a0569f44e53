#pragma once

#include <memory>

#include "core/pinyin/PinyinStyle.h"

class UserReadings;

// How characters with several readings are handled: by the pair table, by asking the
// user, or not at all. option.ini keeps it as [多音字] 处理方法 (core/settings/StoredModes).
enum class PolyphoneMode { Automatic, AskUser, None };

// Whether neutral-tone words are recognised. option.ini keeps it as [轻声] 处理方法.
enum class NeutralToneMode { Automatic, None };

// The two modes as the conversion consults them: owned by the program for the whole run,
// changed at once by the options dialog and the choose-pinyin dialog, and read again at
// every character, so a change made while a conversion waits applies from the next one.
// The pinyin style and the tone sandhi come along (option.ini's [拼音样式]); the style is
// read when a conversion starts.
struct ConversionSettings
{
    PolyphoneMode polyphone = PolyphoneMode::Automatic;
    NeutralToneMode neutralTone = NeutralToneMode::Automatic;
    ToneSandhi sandhi = ToneSandhi::Off;
    PinyinStyle style {};
    // The user's own readings, looked up before every table in every mode and layout. The
    // set is never changed: a change of the entries puts a new one here, which the next
    // character reads.
    std::shared_ptr<const UserReadings> userReadings {};

    bool operator==(const ConversionSettings &) const = default;
};
