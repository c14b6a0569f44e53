/*
 * Turns the stored speech speed and volume texts into bar positions, checking each against its
 * bar's range.
 */
#include "core/settings/VoiceSettings.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"

namespace {

// The bars' positions before option.ini is read; a refused value leaves them there.
constexpr int initialRateBar = 5;
constexpr int initialVolumeBar = 10;

int barValue(const QString &text, int minimum, int maximum, int initial)
{
    const int value = SettingValue::roundedNumber(text);
    // A value out of range gives the initial position: a rate of 0 reads 5, a volume of 150 reads
    // 10.
    return value >= minimum && value <= maximum ? value : initial;
}

} // namespace

VoiceSettings VoiceSettings::fromOptionFile(const IniFile &file)
{
    VoiceSettings settings;
    settings.rate = barValue(file.read(Settings::speechSpeed), minimumRate, maximumRate, initialRateBar);
    settings.volume = barValue(file.read(Settings::speechVolume), minimumVolume, maximumVolume, initialVolumeBar);
    return settings;
}
