#pragma once

#include <QByteArray>

#include "gui/speech/AudioSink.h"

typedef struct _snd_pcm snd_pcm_t;

// Plays on an ALSA device, by default "default", which on a desktop with PulseAudio or
// PipeWire leads to the sound server. Without a sound card, or with the device held by
// another program, open() fails at once and the text is skipped.
//
// The device is opened for each text and released after it, so that an idle program
// holds no device. It is driven without blocking calls: every wait is at most a poll
// interval long and rechecks the cancellation, and a device that takes no sound for two
// seconds counts as failed.
//
// ALSA's own error messages (a missing card, say) are silenced for the whole process on
// the first open: the program shows no speech errors; the help dialog is the way out.
class AlsaAudioSink final : public AudioSink
{
public:
    explicit AlsaAudioSink(QByteArray deviceName = "default");
    ~AlsaAudioSink() override;
    Q_DISABLE_COPY_MOVE(AlsaAudioSink)

    bool open(int sampleRate) override;
    bool write(std::span<const qint16> samples, const Cancelled &cancelled) override;
    void close(const Cancelled &cancelled) override;

private:
    void playOut(const Cancelled &cancelled);

    QByteArray m_deviceName;
    snd_pcm_t *m_pcm = nullptr;
    int m_sampleRate = 0;
};
