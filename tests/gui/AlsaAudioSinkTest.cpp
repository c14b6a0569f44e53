#include <cmath>
#include <vector>

#include <QtTest>

#include "gui/speech/AlsaAudioSink.h"

// ALSA playback without making a sound: a device that does not exist, and ALSA's
// "null" device, which takes everything and plays nothing.
class AlsaAudioSinkTest : public QObject
{
    Q_OBJECT

private:
    static constexpr int sampleRate = 22050;

    static std::vector<qint16> tone(double seconds)
    {
        std::vector<qint16> samples(size_t(seconds * sampleRate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = qint16(8000 * std::sin(2 * M_PI * 440 * double(i) / sampleRate));
        return samples;
    }

    static bool never() { return false; }

private slots:
    // The case of a computer without a sound card: nothing opens, nothing waits.
    void missingDevice()
    {
        AlsaAudioSink sink("yyx-no-such-device");
        QVERIFY(!sink.open(sampleRate));
        QVERIFY(!sink.write(tone(0.1), never));
        sink.close(never);
    }

    // Two texts one after the other: each opens, plays and releases the device.
    void playsAndReleases()
    {
        AlsaAudioSink sink("null");
        for (int text = 0; text < 2; ++text) {
            QVERIFY(sink.open(sampleRate));
            QVERIFY(sink.write(tone(0.5), never));
            QVERIFY(sink.write(tone(0.05), never));
            sink.close(never);
        }
    }

    // A stop ends the write and the close without waiting for the sound.
    void cancelled()
    {
        AlsaAudioSink sink("null");
        QVERIFY(sink.open(sampleRate));
        QVERIFY(!sink.write(tone(2), [] { return true; }));
        sink.close([] { return true; });
        QVERIFY(sink.open(sampleRate));
        sink.close(never);
    }

    // Destroyed while open, as when the speaker goes away mid-text.
    void destroyedWhileOpen()
    {
        auto sink = std::make_unique<AlsaAudioSink>("null");
        QVERIFY(sink->open(sampleRate));
        QVERIFY(sink->write(tone(0.2), never));
        sink.reset();
    }
};

QTEST_GUILESS_MAIN(AlsaAudioSinkTest)
#include "AlsaAudioSinkTest.moc"
