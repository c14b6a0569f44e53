/*
 * Runs one background thread that takes queued texts in order and speaks each one piece by piece
 * through the synthesizer and audio sink. Calls from the user-interface thread append texts under
 * m_lock, each tagged with a serial and the current generation. stopSpeaking only bumps the
 * generation, which makes the thread skip older texts and cancel the current one. Each finished
 * text wakes the waiters and is reported through a queued signal.
 */
#include "gui/speech/EspeakSpeaker.h"

#include <algorithm>
#include <system_error>

#include "gui/speech/SpeechPieces.h"

namespace {

bool hasNothingToSay(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

} // namespace

EspeakSpeaker::EspeakSpeaker(std::unique_ptr<AudioSink> sink, QByteArray voiceName, QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
    , m_synthesizer(std::move(voiceName))
{
    // Without a voice or a sink no thread starts, so isAvailable stays false and every public call
    // returns at once.
    if (!m_synthesizer.isAvailable() || m_sink == nullptr)
        return;
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
        // No thread to be had: the speaker stays silent like one without a voice.
    }
}

EspeakSpeaker::~EspeakSpeaker()
{
    if (!m_thread.joinable())
        return;
    {
        // m_quit is set under the lock so the waiting thread cannot miss the wake-up; m_quitting
        // lets the lock-free cancellation check cut a text in progress short.
        const std::lock_guard guard(m_lock);
        m_quit = true;
        m_quitting = true;
    }
    m_queued.notify_all();
    m_thread.join();
}

void EspeakSpeaker::speakAsync(const QString &text)
{
    if (isAvailable())
        enqueue(text);
}

void EspeakSpeaker::speakAndWait(const QString &text)
{
    if (!isAvailable())
        return;
    // The wait is re-checked on each m_ended wake-up, which run sends after every text, until this
    // serial is neither current nor still queued.
    const quint64 serial = enqueue(text);
    std::unique_lock guard(m_lock);
    m_ended.wait(guard, [&] { return !isPending(serial); });
}

void EspeakSpeaker::stopSpeaking()
{
    ++m_generation;
}

void EspeakSpeaker::applyVoiceSettings(const VoiceSettings &settings)
{
    m_settings.rate = std::clamp(settings.rate, VoiceSettings::minimumRate, VoiceSettings::maximumRate);
    m_settings.volume = std::clamp(settings.volume, VoiceSettings::minimumVolume, VoiceSettings::maximumVolume);
}

quint64 EspeakSpeaker::enqueue(const QString &text)
{
    quint64 serial = 0;
    {
        const std::lock_guard guard(m_lock);
        // Serials start at 1 because m_currentSerial uses 0 for no text.
        serial = ++m_lastSerial;
        m_queue.push_back({serial, m_generation, text, m_settings});
    }
    m_queued.notify_one();
    return serial;
}

bool EspeakSpeaker::isPending(quint64 serial) const
{
    // Texts leave the queue in the order of their serials.
    return m_currentSerial == serial || (!m_queue.empty() && m_queue.front().serial <= serial);
}

void EspeakSpeaker::run()
{
    for (;;) {
        Utterance utterance;
        {
            std::unique_lock guard(m_lock);
            m_queued.wait(guard, [this] { return m_quit || !m_queue.empty(); });
            if (m_quit)
                return;
            utterance = std::move(m_queue.front());
            m_queue.pop_front();
            m_currentSerial = utterance.serial;
        }
        // A text queued before the latest stopSpeaking carries an older generation and ends as
        // Stopped without being played.
        const Ending ending = utterance.generation == m_generation ? speak(utterance) : Ending::Stopped;
        {
            const std::lock_guard guard(m_lock);
            m_currentSerial = 0;
        }
        m_ended.notify_all();
        // Posted to the speaker's own thread. Should the speaker be destroyed before the
        // event is delivered, Qt drops the event with the object.
        QMetaObject::invokeMethod(
            this, [this, text = utterance.text, ending] { emit utteranceEnded(text, ending); }, Qt::QueuedConnection);
    }
}

// On the speaking thread.
EspeakSpeaker::Ending EspeakSpeaker::speak(const Utterance &utterance)
{
    // The generation is captured by value, so the check compares against the one this text was
    // queued with.
    const AudioSink::Cancelled cancelled = [this, generation = utterance.generation] {
        return m_quitting || m_generation != generation;
    };
    // Empty or whitespace-only text never opens the device.
    if (hasNothingToSay(utterance.text))
        return Ending::Spoken;
    if (!m_sink->open(m_synthesizer.sampleRate()))
        return Ending::NoAudio;
    bool played = true;
    const QStringList pieces = SpeechPieces::split(utterance.text, pieceLength);
    for (const QString &piece : pieces) {
        const std::vector<qint16> samples = m_synthesizer.synthesize(piece, utterance.settings, cancelled);
        if (cancelled())
            break;
        if (!m_sink->write(samples, cancelled)) {
            played = false;
            break;
        }
    }
    // Close also runs after a failed write, to release the device; a cancel takes precedence over
    // NoAudio in the result.
    m_sink->close(cancelled);
    if (cancelled())
        return Ending::Stopped;
    return played ? Ending::Spoken : Ending::NoAudio;
}
