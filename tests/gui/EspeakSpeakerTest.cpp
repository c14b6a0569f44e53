#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "gui/speech/AlsaAudioSink.h"
#include "gui/speech/EspeakSpeaker.h"
#include "gui/speech/SpeechPieces.h"

using namespace std::chrono_literals;

namespace {

// What the sound device in memory saw; shared with the test, as the speaker owns the
// sink and destroys it with itself.
struct Device
{
    std::mutex lock;
    std::condition_variable changed;

    bool present = true; // open() succeeds
    bool failsWriting = false; // write() reports a broken device
    bool holding = false; // write() waits, like a device playing, until released or cancelled
    bool waitingInWrite = false;

    struct Text
    {
        std::vector<qint16> samples;
        int writes = 0;
        bool cut = false; // a write was cancelled
        bool closed = false;
    };
    std::vector<Text> texts; // one for each open()

    // Changes the device under its lock: the speaking thread may be looking at it.
    template <typename Change> void change(Change apply)
    {
        const std::lock_guard guard(lock);
        apply(*this);
        changed.notify_all();
    }

    void hold()
    {
        change([](Device &d) { d.holding = true; });
    }
    void release()
    {
        change([](Device &d) { d.holding = false; });
    }
};

// Generous: nothing here takes more than a fraction of a second unless it is broken.
constexpr auto patience = 20s;

template <typename Predicate> bool waitFor(Device &device, Predicate predicate)
{
    std::unique_lock guard(device.lock);
    return device.changed.wait_for(guard, patience, [&] { return predicate(device); });
}

class MemorySink final : public AudioSink
{
public:
    explicit MemorySink(std::shared_ptr<Device> device)
        : m_device(std::move(device))
    {
    }

    bool open(int sampleRate) override
    {
        const std::lock_guard guard(m_device->lock);
        if (!m_device->present || sampleRate <= 0)
            return false;
        m_device->texts.emplace_back();
        m_device->changed.notify_all();
        return true;
    }

    bool write(std::span<const qint16> samples, const Cancelled &cancelled) override
    {
        std::unique_lock guard(m_device->lock);
        if (m_device->failsWriting)
            return false;
        m_device->waitingInWrite = true;
        m_device->changed.notify_all();
        while (m_device->holding && !cancelled())
            m_device->changed.wait_for(guard, 5ms);
        m_device->waitingInWrite = false;
        Device::Text &text = m_device->texts.back();
        if (cancelled()) {
            text.cut = true;
            return false;
        }
        text.samples.insert(text.samples.end(), samples.begin(), samples.end());
        ++text.writes;
        return true;
    }

    void close(const Cancelled &) override
    {
        const std::lock_guard guard(m_device->lock);
        m_device->texts.back().closed = true;
        m_device->changed.notify_all();
    }

private:
    std::shared_ptr<Device> m_device;
};

using Ending = EspeakSpeaker::Ending;

} // namespace

// The speaker with the real engine, playing into memory: queue, stop, wait, and what
// happens without sound.
class EspeakSpeakerTest : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<Device> m_device;
    std::unique_ptr<EspeakSpeaker> m_speaker;
    std::unique_ptr<QSignalSpy> m_endings;

    // The endings reported so far, as "text: ending".
    QStringList endings() const
    {
        QStringList result;
        for (const QList<QVariant> &signal : *m_endings)
            result.append(signal.at(0).toString() + QStringLiteral(": ")
                          + QVariant::fromValue(signal.at(1).value<Ending>()).toString());
        return result;
    }

    static bool closeTo(size_t value, size_t expected)
    {
        return std::abs(double(value) - double(expected)) <= 0.02 * double(expected);
    }

private slots:
    void init()
    {
        m_device = std::make_shared<Device>();
        m_speaker = std::make_unique<EspeakSpeaker>(std::make_unique<MemorySink>(m_device));
        QVERIFY(m_speaker->isAvailable());
        m_endings = std::make_unique<QSignalSpy>(m_speaker.get(), &EspeakSpeaker::utteranceEnded);
    }

    void cleanup()
    {
        m_device->release();
        m_endings.reset();
        m_speaker.reset();
    }

    // When speakAndWait returns, the whole sound has gone to the device and the device
    // has been released.
    void speakAndWaitReturnsAfterTheSound()
    {
        const VoiceSettings settings {3, 40};
        m_speaker->applyVoiceSettings(settings);
        m_speaker->speakAndWait(QStringLiteral("你好中国"));

        const std::lock_guard guard(m_device->lock);
        QCOMPARE(m_device->texts.size(), size_t(1));
        const Device::Text &text = m_device->texts.front();
        QVERIFY(text.closed);
        const size_t alone = EspeakSynthesizer().synthesize(QStringLiteral("你好中国"), settings).size();
        QVERIFY2(closeTo(text.samples.size(), alone),
                 qPrintable(QStringLiteral("%1, %2").arg(text.samples.size()).arg(alone)));
    }

    // speakAsync returns while the device is still busy; the texts follow one another in
    // the order they were queued, and each ending reaches the speaker's own thread.
    void asyncTextsQueueBehindEachOther()
    {
        QList<QThread *> threads;
        connect(m_speaker.get(), &EspeakSpeaker::utteranceEnded, this,
                [&threads] { threads.append(QThread::currentThread()); });
        m_device->hold();
        m_speaker->speakAsync(QStringLiteral("一"));
        m_speaker->speakAsync(QStringLiteral("二"));
        m_speaker->speakAsync(QStringLiteral("三"));
        QVERIFY(waitFor(*m_device, [](Device &d) { return d.waitingInWrite; }));
        {
            const std::lock_guard guard(m_device->lock);
            QCOMPARE(m_device->texts.size(), size_t(1)); // the others wait their turn
        }
        m_device->release();
        m_speaker->speakAndWait(QStringLiteral("四"));

        QTRY_COMPARE_WITH_TIMEOUT(m_endings->size(), 4, 20000);
        QCOMPARE(endings(), QStringList({"一: Spoken", "二: Spoken", "三: Spoken", "四: Spoken"}));
        QCOMPARE(threads, QList<QThread *>(4, QThread::currentThread()));
        const std::lock_guard guard(m_device->lock);
        QCOMPARE(m_device->texts.size(), size_t(4));
    }

    // 停 while the first text sounds: it is cut off, the texts queued behind it are
    // passed over without reaching the device, and the next text is heard from its
    // beginning.
    void stopCutsTheTextAndDropsTheQueue()
    {
        m_device->hold();
        m_speaker->speakAsync(QStringLiteral("第一句话"));
        m_speaker->speakAsync(QStringLiteral("第二句话"));
        m_speaker->speakAsync(QStringLiteral("第三句话"));
        QVERIFY(waitFor(*m_device, [](Device &d) { return d.waitingInWrite; }));
        m_speaker->stopSpeaking();
        QVERIFY(waitFor(*m_device, [](Device &d) { return d.texts.front().closed; }));
        m_device->release();

        m_speaker->speakAndWait(QStringLiteral("第一句话"));
        QTRY_COMPARE_WITH_TIMEOUT(m_endings->size(), 4, 20000);
        QCOMPARE(endings(),
                 QStringList({"第一句话: Stopped", "第二句话: Stopped", "第三句话: Stopped", "第一句话: Spoken"}));
        const std::lock_guard guard(m_device->lock);
        QCOMPARE(m_device->texts.size(), size_t(2));
        QVERIFY(m_device->texts[0].cut);
        QVERIFY(m_device->texts[0].samples.empty());
        const size_t alone = EspeakSynthesizer().synthesize(QStringLiteral("第一句话"), VoiceSettings {}).size();
        QVERIFY(closeTo(m_device->texts[1].samples.size(), alone));
    }

    // Stopping with nothing to stop changes nothing for the texts after it.
    void stopWhenSilentIsHarmless()
    {
        m_speaker->stopSpeaking();
        m_speaker->stopSpeaking();
        m_speaker->speakAndWait(QStringLiteral("好"));
        QTRY_COMPARE_WITH_TIMEOUT(m_endings->size(), 1, 20000);
        QCOMPARE(endings(), QStringList({"好: Spoken"}));
    }

    // Rate and volume are those set when the text was queued, also when they change
    // before it is spoken.
    void settingsAreTakenWhenQueued()
    {
        const QString text = QStringLiteral("你好中国");
        m_device->hold();
        m_speaker->applyVoiceSettings({1, 100});
        m_speaker->speakAsync(text);
        QVERIFY(waitFor(*m_device, [](Device &d) { return d.waitingInWrite; }));
        m_speaker->applyVoiceSettings({10, 100});
        m_speaker->speakAsync(text);
        m_device->release();
        m_speaker->speakAndWait(QString());

        const EspeakSynthesizer synthesizer;
        const std::lock_guard guard(m_device->lock);
        QCOMPARE(m_device->texts.size(), size_t(2));
        QVERIFY(closeTo(m_device->texts[0].samples.size(), synthesizer.synthesize(text, {1, 100}).size()));
        QVERIFY(closeTo(m_device->texts[1].samples.size(), synthesizer.synthesize(text, {10, 100}).size()));
    }

    // A long text goes to the device piece by piece, all of it.
    void longTextIsSpokenPieceByPiece()
    {
        const QString text = QStringLiteral("我们学习汉语拼音，每天读一点。").repeated(20);
        m_speaker->speakAndWait(text);

        const QStringList pieces = SpeechPieces::split(text, EspeakSpeaker::pieceLength);
        QVERIFY(pieces.size() >= 2);
        const EspeakSynthesizer synthesizer;
        size_t alone = 0;
        for (const QString &piece : pieces)
            alone += synthesizer.synthesize(piece, VoiceSettings {}).size();
        const std::lock_guard guard(m_device->lock);
        QCOMPARE(m_device->texts.size(), size_t(1));
        QCOMPARE(m_device->texts[0].writes, int(pieces.size()));
        QVERIFY(closeTo(m_device->texts[0].samples.size(), alone));
    }

    // Texts with nothing to say are not sent to the device.
    void nothingToSay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << QStringLiteral("   ");
        QTest::newRow("line breaks") << QStringLiteral("\r\n\r\n");
    }

    void nothingToSay()
    {
        QFETCH(QString, text);
        m_speaker->speakAndWait(text);
        QTRY_COMPARE_WITH_TIMEOUT(m_endings->size(), 1, 20000);
        QCOMPARE(m_endings->at(0).at(1).value<Ending>(), Ending::Spoken);
        const std::lock_guard guard(m_device->lock);
        QVERIFY(m_device->texts.empty());
    }

    // No sound device: every text is skipped at once, speakAndWait included; with ALSA,
    // a device that does not exist behaves the same (as on a machine without a card).
    void withoutASoundDevice()
    {
        m_device->change([](Device &d) { d.present = false; });
        m_speaker->speakAsync(QStringLiteral("你好"));
        m_speaker->speakAndWait(QStringLiteral("中国"));
        m_speaker->stopSpeaking();
        QTRY_COMPARE_WITH_TIMEOUT(m_endings->size(), 2, 20000);
        QCOMPARE(endings(), QStringList({"你好: NoAudio", "中国: NoAudio"}));

        EspeakSpeaker alsa(std::make_unique<AlsaAudioSink>("yyx-no-such-device"));
        QSignalSpy alsaEndings(&alsa, &EspeakSpeaker::utteranceEnded);
        alsa.speakAndWait(QStringLiteral("你好"));
        alsa.stopSpeaking();
        QVERIFY(alsaEndings.wait(20000));
        QCOMPARE(alsaEndings.at(0).at(1).value<Ending>(), Ending::NoAudio);
    }

    // A device that fails while playing ends that text; the next one is tried again.
    void deviceFailingWhilePlaying()
    {
        m_device->change([](Device &d) { d.failsWriting = true; });
        m_speaker->speakAndWait(QStringLiteral("你好"));
        m_device->change([](Device &d) { d.failsWriting = false; });
        m_speaker->speakAndWait(QStringLiteral("中国"));
        QTRY_COMPARE_WITH_TIMEOUT(m_endings->size(), 2, 20000);
        QCOMPARE(endings(), QStringList({"你好: NoAudio", "中国: Spoken"}));
    }

    // Without the voice nothing is queued, nothing waits and the device is never used.
    void withoutTheVoice()
    {
        auto device = std::make_shared<Device>();
        EspeakSpeaker speaker(std::make_unique<MemorySink>(device), "yyx-no-such-voice");
        QSignalSpy spy(&speaker, &EspeakSpeaker::utteranceEnded);
        QVERIFY(!speaker.isAvailable());
        speaker.applyVoiceSettings({7, 30});
        speaker.speakAsync(QStringLiteral("你好"));
        speaker.speakAndWait(QStringLiteral("你好"));
        speaker.stopSpeaking();
        QCoreApplication::processEvents();
        QVERIFY(spy.isEmpty());
        QVERIFY(device->texts.empty());
    }

    // Destroying the speaker in the middle of a text silences it and returns; the texts
    // still queued are dropped and nothing is reported after the speaker is gone.
    void destroyedWhileSpeaking()
    {
        m_device->hold();
        m_speaker->speakAsync(QStringLiteral("第一句话"));
        m_speaker->speakAsync(QStringLiteral("第二句话"));
        QVERIFY(waitFor(*m_device, [](Device &d) { return d.waitingInWrite; }));
        m_endings.reset();
        m_speaker.reset();

        QCoreApplication::processEvents();
        const std::lock_guard guard(m_device->lock);
        QCOMPARE(m_device->texts.size(), size_t(1));
        QVERIFY(m_device->texts[0].cut);
        QVERIFY(m_device->texts[0].closed);
    }
};

QTEST_GUILESS_MAIN(EspeakSpeakerTest)
#include "EspeakSpeakerTest.moc"
