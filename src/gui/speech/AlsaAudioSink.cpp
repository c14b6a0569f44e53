#include "gui/speech/AlsaAudioSink.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <alsa/asoundlib.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Sound the device buffers ahead: also the longest a stop can take to be heard.
constexpr unsigned bufferMicroseconds = 200'000;
// The longest single wait before the cancellation is checked again.
constexpr auto pollInterval = 50ms;
constexpr int pollMilliseconds = 50;
// A device that takes no sound for this long is given up.
constexpr auto stallLimit = 2s;
// Silence after the text, so that its last sound is heard before the device is dropped.
constexpr auto trailingSilence = 50ms;

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) { }

void silenceAlsaErrors()
{
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(ignoreAlsaError); });
}

} // namespace

AlsaAudioSink::AlsaAudioSink(QByteArray deviceName)
    : m_deviceName(std::move(deviceName))
{
}

AlsaAudioSink::~AlsaAudioSink()
{
    if (m_pcm != nullptr)
        snd_pcm_close(m_pcm);
}

bool AlsaAudioSink::open(int sampleRate)
{
    if (m_pcm != nullptr)
        close([] { return true; });
    silenceAlsaErrors();
    if (snd_pcm_open(&m_pcm, m_deviceName.constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        m_pcm = nullptr;
        return false;
    }
    // Resampling allowed: a card that does not run at the engine's 22050 Hz still plays.
    if (snd_pcm_set_params(m_pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           static_cast<unsigned>(sampleRate), 1, bufferMicroseconds)
        < 0) {
        snd_pcm_close(m_pcm);
        m_pcm = nullptr;
        return false;
    }
    m_sampleRate = sampleRate;
    return true;
}

bool AlsaAudioSink::write(std::span<const qint16> samples, const Cancelled &cancelled)
{
    if (m_pcm == nullptr)
        return false;
    auto lastProgress = Clock::now();
    while (!samples.empty()) {
        if (cancelled())
            return false;
        const snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, samples.data(), samples.size());
        if (written > 0) {
            samples = samples.subspan(static_cast<size_t>(written));
            lastProgress = Clock::now();
            continue;
        }
        if (Clock::now() - lastProgress > stallLimit)
            return false;
        if (written == -EAGAIN || written == 0) {
            // The buffer is full: wait until the device has room, a poll interval at most.
            const int ready = snd_pcm_wait(m_pcm, pollMilliseconds);
            if (ready < 0 && snd_pcm_recover(m_pcm, ready, 1) < 0)
                return false;
            continue;
        }
        // An underrun (the device ran dry while the next piece was being synthesized)
        // or a suspend: prepare the device again and go on.
        if (snd_pcm_recover(m_pcm, static_cast<int>(written), 1) < 0)
            return false;
    }
    return true;
}

void AlsaAudioSink::close(const Cancelled &cancelled)
{
    if (m_pcm == nullptr)
        return;
    if (!cancelled()) {
        const auto silenceFrames = static_cast<size_t>(m_sampleRate * trailingSilence / 1s);
        const std::vector<qint16> silence(silenceFrames, 0);
        if (write(silence, cancelled))
            playOut(cancelled);
    }
    snd_pcm_drop(m_pcm);
    snd_pcm_close(m_pcm);
    m_pcm = nullptr;
}

// Waits until the device has played what it holds. The device's own drain is not used:
// without blocking it is not the same on every plugin, and with blocking it could wait
// forever on a device that has stopped.
void AlsaAudioSink::playOut(const Cancelled &cancelled)
{
    // A stream starts by itself only once its buffer is full, which a short text never
    // fills.
    if (snd_pcm_state(m_pcm) == SND_PCM_STATE_PREPARED)
        snd_pcm_start(m_pcm);
    snd_pcm_sframes_t framesLeft = 0;
    if (snd_pcm_delay(m_pcm, &framesLeft) < 0 || framesLeft <= 0)
        return;
    const auto deadline = Clock::now() + 1s + std::chrono::milliseconds(framesLeft * 1000 / m_sampleRate);
    while (!cancelled() && Clock::now() < deadline) {
        // An error here is the underrun after the last sample: everything was played.
        if (snd_pcm_delay(m_pcm, &framesLeft) < 0 || framesLeft <= 0)
            return;
        const auto untilEnd = std::chrono::milliseconds(framesLeft * 1000 / m_sampleRate);
        std::this_thread::sleep_for(std::clamp<std::chrono::milliseconds>(untilEnd, 1ms, pollInterval));
    }
}
