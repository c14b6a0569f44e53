#include "gui/speech/EspeakSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <espeak-ng/espeak_ng.h>

namespace {

// The state of libespeak-ng's one engine in this process, guarded by its lock.
struct Engine
{
    std::mutex lock;
    bool tried = false;
    bool started = false;
    int sampleRate = 0;
    QByteArray voice; // the engine's current voice, so that it is loaded only on a change
};

// The library's engine is process-wide; this is only the lock and bookkeeping that
// belong with it, not an object that callers could reach.
Engine &engine()
{
    static Engine theEngine;
    return theEngine;
}

// What a synthesis collects, handed through the engine as the call's user data.
struct Collection
{
    std::vector<qint16> *samples;
    const EspeakSynthesizer::Cancelled *cancelled;
};

// Called by the engine, on the synthesizing thread, for each block of sound (about
// 0.1 s, the buffer length given at start-up) and once more at the end with none.
// Returning 1 abandons the synthesis.
int collectSamples(short *samples, int count, espeak_EVENT *events)
{
    auto *collection = events != nullptr ? static_cast<Collection *>(events->user_data) : nullptr;
    if (collection == nullptr)
        return 0;
    if (samples != nullptr && count > 0)
        collection->samples->insert(collection->samples->end(), samples, samples + count);
    const EspeakSynthesizer::Cancelled &cancelled = *collection->cancelled;
    return cancelled && cancelled() ? 1 : 0;
}

// Starts the engine on first use; the caller holds the lock.
bool startEngine(Engine &state)
{
    if (state.tried)
        return state.started;
    state.tried = true;
    espeak_ng_InitializePath(nullptr); // ESPEAK_DATA_PATH, else the library's own folder
    if (espeak_ng_Initialize(nullptr) != ENS_OK)
        return false;
    constexpr int blockMilliseconds = 100;
    if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, blockMilliseconds, nullptr) != ENS_OK)
        return false;
    state.sampleRate = espeak_ng_GetSampleRate();
    if (state.sampleRate <= 0)
        return false;
    espeak_SetSynthCallback(collectSamples);
    state.started = true;
    return true;
}

// Makes the voice current; the caller holds the lock and has started the engine.
bool selectVoice(Engine &state, const QByteArray &voice)
{
    if (state.voice == voice)
        return true;
    if (espeak_ng_SetVoiceByName(voice.constData()) != ENS_OK) {
        state.voice.clear(); // a failed change may have left any voice behind
        return false;
    }
    state.voice = voice;
    return true;
}

} // namespace

EspeakSynthesizer::EspeakSynthesizer(QByteArray voiceName)
    : m_voiceName(std::move(voiceName))
{
    Engine &state = engine();
    const std::lock_guard guard(state.lock);
    if (!startEngine(state) || !selectVoice(state, m_voiceName))
        return;
    m_available = true;
    m_sampleRate = state.sampleRate;
}

std::vector<qint16> EspeakSynthesizer::synthesize(const QString &text, const VoiceSettings &settings,
                                                  const Cancelled &cancelled) const
{
    std::vector<qint16> samples;
    if (!m_available)
        return samples;
    const QByteArray utf8 = text.toUtf8();
    Collection collection {&samples, &cancelled};

    Engine &state = engine();
    const std::lock_guard guard(state.lock);
    if (!selectVoice(state, m_voiceName))
        return samples;
    espeak_ng_SetParameter(espeakRATE, engineRate(settings.rate), 0);
    espeak_ng_SetParameter(espeakVOLUME, engineVolume(settings.volume), 0);
    // The size counts the terminating zero. An abandoned synthesis reports an error,
    // which says nothing that the samples do not.
    espeak_ng_Synthesize(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, &collection);
    return samples;
}

int EspeakSynthesizer::engineRate(int rate)
{
    const int clamped = std::clamp(rate, VoiceSettings::minimumRate, VoiceSettings::maximumRate);
    const double normal = espeakRATE_NORMAL;
    const double fastest = espeakRATE_MAXIMUM;
    return static_cast<int>(std::lround(normal * std::pow(fastest / normal, clamped / 10.0)));
}

int EspeakSynthesizer::engineVolume(int volume)
{
    return std::clamp(volume, VoiceSettings::minimumVolume, VoiceSettings::maximumVolume);
}
