#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "gui/speech/AudioSink.h"
#include "gui/speech/EspeakSynthesizer.h"
#include "gui/shell/Speaker.h"

// The speaker on libespeak-ng. A thread of its own works through the queue of texts:
// it synthesizes each text piece by piece into memory and plays the pieces on the
// audio sink. The user-interface thread only queues, stops and waits for that thread;
// it never calls the sound device itself. Rate and volume are taken when a text is
// queued.
//
// The engine could play and queue by itself, but its queue and sound thread belong to
// the library, one for the whole process: no second voice beside it (the options
// dialog's 测试), no memory device for tests, and its own output would need to be
// trusted not to block when there is no sound card. Here the engine only synthesizes,
// a few milliseconds per piece, and queue, stop and wait are this class's.
//
// Stopping does not touch the queue: it starts a new "generation", and the thread cuts
// the text it is speaking short and passes over every text queued before the stop.
//
// Without the engine or the voice there is no thread and every operation returns at
// once. Destroying the speaker while it speaks stops the sound and waits for the
// thread, which takes a fraction of a second.
class EspeakSpeaker final : public QObject, public Speaker
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EspeakSpeaker)

public:
    enum class Ending {
        Spoken, // heard to its end (or there was nothing to say)
        Stopped, // cut short or passed over by stopSpeaking
        NoAudio, // no sound device, or it failed while playing
    };
    Q_ENUM(Ending)

    // Longest piece synthesized at a time, in UTF-16 units: a few milliseconds of work,
    // so that the gap before the next piece is not heard.
    static constexpr qsizetype pieceLength = 200;

    explicit EspeakSpeaker(std::unique_ptr<AudioSink> sink, QByteArray voiceName = EspeakSynthesizer::mandarinVoice,
                           QObject *parent = nullptr);
    ~EspeakSpeaker() override;

    // False when the engine or the voice is missing: then nothing is ever queued.
    bool isAvailable() const { return m_thread.joinable(); }

    void speakAsync(const QString &text) override;
    void speakAndWait(const QString &text) override;
    void stopSpeaking() override;
    void applyVoiceSettings(const VoiceSettings &settings) override;

signals:
    // Once for every queued text, in queue order, on the thread that owns the speaker
    // (the speaking thread hands it over through the event loop).
    void utteranceEnded(const QString &text, EspeakSpeaker::Ending ending);

private:
    struct Utterance
    {
        quint64 serial;
        quint64 generation;
        QString text;
        VoiceSettings settings;
    };

    quint64 enqueue(const QString &text);
    bool isPending(quint64 serial) const; // m_lock held
    void run();
    Ending speak(const Utterance &utterance);

    std::unique_ptr<AudioSink> m_sink; // used by the speaking thread only
    EspeakSynthesizer m_synthesizer;
    VoiceSettings m_settings; // user-interface thread only

    mutable std::mutex m_lock;
    std::condition_variable m_queued; // a text was queued, or the thread must end
    std::condition_variable m_ended; // the thread finished with a text
    std::deque<Utterance> m_queue;
    quint64 m_lastSerial = 0;
    quint64 m_currentSerial = 0; // the text being spoken, 0 for none
    bool m_quit = false;

    std::atomic<quint64> m_generation = 0;
    std::atomic<bool> m_quitting = false; // m_quit, readable without the lock

    std::thread m_thread; // last, so that it starts after everything it uses
};
