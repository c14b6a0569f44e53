#include "CreateSpeaker.h"

#include "AlsaAudioSink.h"
#include "EspeakSpeaker.h"

std::unique_ptr<Speaker> createSpeaker()
{
    return std::make_unique<EspeakSpeaker>(std::make_unique<AlsaAudioSink>());
}
