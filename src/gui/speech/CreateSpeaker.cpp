/*
 * Pairs an espeak speaker with an ALSA sink on the default device.
 */
#include "gui/speech/CreateSpeaker.h"

#include "gui/speech/AlsaAudioSink.h"
#include "gui/speech/EspeakSpeaker.h"

std::unique_ptr<Speaker> createSpeaker()
{
    return std::make_unique<EspeakSpeaker>(std::make_unique<AlsaAudioSink>());
}
