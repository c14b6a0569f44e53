#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/settings/VoiceSettings.h"

// Turns text into sound with libespeak-ng, into memory: 16-bit signed mono samples at
// sampleRate(). The speaker plays what it returns; tests look at the samples directly,
// without a sound device.
//
// libespeak-ng keeps a single engine per process, with one current voice, rate and
// volume, and must not be entered from two threads at once. Every synthesizer therefore
// goes through one process-wide lock and sets voice, rate and volume before each
// synthesis; the engine is started by the first synthesizer and stays up until the
// program ends.
class EspeakSynthesizer final
{
public:
    // Speaks Mandarin from hanzi. (The voice "cmn" reads Latin letters as English, and
    // with them the tone digits of pinyin.)
    static constexpr const char *mandarinVoice = "cmn-latn-pinyin";

    // Polled between blocks of about 0.1 s of sound; true abandons the synthesis.
    using Cancelled = std::function<bool()>;

    explicit EspeakSynthesizer(QByteArray voiceName = mandarinVoice);

    // False when the engine could not start (no libespeak-ng data) or does not know the
    // voice; synthesize() then returns nothing.
    bool isAvailable() const { return m_available; }

    // Samples per second of everything synthesize() returns (22050 with the usual
    // data); 0 when not available.
    int sampleRate() const { return m_sampleRate; }

    // The whole text's sound, or the part made before cancelled() turned true. Text
    // without anything to say gives a few milliseconds of silence.
    std::vector<qint16> synthesize(const QString &text, const VoiceSettings &settings,
                                   const Cancelled &cancelled = {}) const;

    // The options dialog's rate 1 ... 10 on the engine's scale, in words per minute,
    // rising in equal steps of about 10 % from the engine's normal speed (175) towards
    // its highest (450):
    //   wpm = 175 * (450 / 175) ^ (rate / 10)
    // Rate 5: 175 * 2.571 ^ 0.5 = 175 * 1.604 = 280.6 -> 281 wpm; rate 1 -> 192,
    // rate 10 -> 450; outside 1 ... 10 the nearest end. For 你好中国 that is about 0.6 s
    // of speech at rate 5 against 1.1 s at the engine's normal speed.
    // As in the Windows edition, where the value went unchanged to a speech engine whose
    // scale ran from -10 to 10 with 0 as normal speed, no rate the dialog offers is
    // slower than normal speech, and each step multiplies the speed by about 1.1.
    static int engineRate(int rate);

    // The dialog's volume 1 ... 100 is a percentage of full loudness, and so is the
    // engine's volume up to its normal full volume of 100 (higher values overdrive the
    // sound), so it goes over unchanged: 70 -> 70, a peak amplitude of about 70 % of that
    // at 100. Outside 1 ... 100 the nearest end.
    static int engineVolume(int volume);

private:
    QByteArray m_voiceName;
    bool m_available = false;
    int m_sampleRate = 0;
};
