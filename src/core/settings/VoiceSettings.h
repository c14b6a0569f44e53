#pragma once

class IniFile;

// The speed and loudness of reading aloud, on the scales of the options dialog's two
// bars: rate 1 (slowest) to 10, volume 1 (quietest) to 100.
struct VoiceSettings final
{
    int rate = 5;
    int volume = 70;

    static constexpr int minimumRate = 1;
    static constexpr int maximumRate = 10;
    static constexpr int minimumVolume = 1;
    static constexpr int maximumVolume = 100;

    // [拼音朗读] 语速 and 音量 as the options dialog loads them into its bars: the number
    // at the start of the text, rounded with halves to even; a value outside the bar's
    // range is refused and the bar keeps its initial position, which is 5 for the rate
    // but 10 for the volume (where the dialog's bar starts, not the key's default "70").
    //   语速=7.5 -> 8, 语速=6.5 -> 6, 语速=12 -> 5, 语速=abc -> 5
    //   音量 missing -> 70, 音量=0 -> 10, 音量=101 -> 10, 音量=" 100" -> 100
    static VoiceSettings fromOptionFile(const IniFile &file);

    friend bool operator==(const VoiceSettings &, const VoiceSettings &) = default;
};
