#include <cmath>
#include <thread>
#include <vector>

#include <QtTest>

#include "gui/speech/EspeakSynthesizer.h"

// The real engine with the Mandarin voice, synthesizing into memory.
class EspeakSynthesizerTest : public QObject
{
    Q_OBJECT

private:
    struct Measure
    {
        double seconds = 0;
        int peak = 0;
        double rms = 0;
    };

    static Measure measure(const std::vector<qint16> &samples, int sampleRate)
    {
        Measure result;
        double squares = 0;
        for (const qint16 sample : samples) {
            result.peak = std::max(result.peak, std::abs(int(sample)));
            squares += double(sample) * sample;
        }
        result.seconds = double(samples.size()) / sampleRate;
        result.rms = samples.empty() ? 0 : std::sqrt(squares / double(samples.size()));
        return result;
    }

    static bool closeTo(double value, double expected, double tolerance)
    {
        return std::abs(value - expected) <= tolerance * expected;
    }

    static const QString niHao;

private slots:
    void initTestCase()
    {
        const EspeakSynthesizer synthesizer;
        QVERIFY2(synthesizer.isAvailable(), "libespeak-ng with the voice cmn-latn-pinyin (espeak-ng-data)");
        QVERIFY(synthesizer.sampleRate() >= 8000);
    }

    // Four syllables at the default rate: well under the two seconds that the engine's
    // normal speed takes, and clearly not silence.
    void saysNiHaoZhongGuo()
    {
        const EspeakSynthesizer synthesizer;
        const Measure sound = measure(synthesizer.synthesize(niHao, VoiceSettings {}), synthesizer.sampleRate());
        QVERIFY2(sound.seconds > 0.3 && sound.seconds < 2.0, qPrintable(QString::number(sound.seconds)));
        QVERIFY2(sound.peak > 5000, qPrintable(QString::number(sound.peak)));
        QVERIFY2(sound.rms > 500, qPrintable(QString::number(sound.rms)));
    }

    void fasterRateIsShorter_data()
    {
        QTest::addColumn<int>("slower");
        QTest::addColumn<int>("faster");
        QTest::newRow("1 and 10") << 1 << 10;
        QTest::newRow("1 and 5") << 1 << 5;
        QTest::newRow("5 and 10") << 5 << 10;
        QTest::newRow("4 and 6") << 4 << 6;
    }

    void fasterRateIsShorter()
    {
        QFETCH(int, slower);
        QFETCH(int, faster);
        const EspeakSynthesizer synthesizer;
        const auto slow = synthesizer.synthesize(niHao, {slower, 70});
        const auto fast = synthesizer.synthesize(niHao, {faster, 70});
        QVERIFY2(double(fast.size()) < 0.9 * double(slow.size()),
                 qPrintable(QStringLiteral("%1 samples at %2, %3 at %4")
                                .arg(fast.size())
                                .arg(faster)
                                .arg(slow.size())
                                .arg(slower)));
    }

    void lowerVolumeIsQuieter_data()
    {
        QTest::addColumn<int>("quieter");
        QTest::addColumn<int>("louder");
        QTest::newRow("1 and 100") << 1 << 100;
        QTest::newRow("20 and 100") << 20 << 100;
        QTest::newRow("50 and 70") << 50 << 70;
    }

    void lowerVolumeIsQuieter()
    {
        QFETCH(int, quieter);
        QFETCH(int, louder);
        const EspeakSynthesizer synthesizer;
        const Measure quiet = measure(synthesizer.synthesize(niHao, {5, quieter}), synthesizer.sampleRate());
        const Measure loud = measure(synthesizer.synthesize(niHao, {5, louder}), synthesizer.sampleRate());
        QVERIFY2(quiet.peak < 0.9 * loud.peak, qPrintable(QStringLiteral("%1, %2").arg(quiet.peak).arg(loud.peak)));
        QVERIFY2(quiet.rms < 0.9 * loud.rms, qPrintable(QStringLiteral("%1, %2").arg(quiet.rms).arg(loud.rms)));
        // The volume changes loudness, not speed. (The engine varies its sound a little
        // from one synthesis to the next, so no two lengths are exactly the same.)
        QVERIFY(closeTo(quiet.seconds, loud.seconds, 0.02));
    }

    // The worked examples of the mapping, and the ends for values outside the scales.
    void scalesOfTheEngine_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("wordsPerMinute");
        QTest::newRow("slowest is above normal 175") << 1 << 192;
        QTest::newRow("middle") << 5 << 281;
        QTest::newRow("fastest is the engine's highest") << 10 << 450;
        QTest::newRow("below the scale") << 0 << 192;
        QTest::newRow("above the scale") << 11 << 450;
    }

    void scalesOfTheEngine()
    {
        QFETCH(int, rate);
        QFETCH(int, wordsPerMinute);
        QCOMPARE(EspeakSynthesizer::engineRate(rate), wordsPerMinute);
    }

    void volumeGoesOverUnchanged()
    {
        QCOMPARE(EspeakSynthesizer::engineVolume(70), 70);
        QCOMPARE(EspeakSynthesizer::engineVolume(1), 1);
        QCOMPARE(EspeakSynthesizer::engineVolume(100), 100);
        QCOMPARE(EspeakSynthesizer::engineVolume(0), 1);
        QCOMPARE(EspeakSynthesizer::engineVolume(150), 100);
    }

    // A cancellation is seen between blocks of about 0.1 s, long before the end of a
    // text of several seconds.
    void cancelledSynthesisStopsEarly()
    {
        const EspeakSynthesizer synthesizer;
        const QString text = niHao.repeated(8);
        const auto whole = synthesizer.synthesize(text, VoiceSettings {});
        int polls = 0;
        const auto part = synthesizer.synthesize(text, VoiceSettings {}, [&] { return ++polls >= 2; });
        QVERIFY(!part.empty());
        QVERIFY2(part.size() * 4 < whole.size(),
                 qPrintable(QStringLiteral("%1 of %2").arg(part.size()).arg(whole.size())));
    }

    // A voice the engine does not know makes that synthesizer silent and leaves the
    // engine working for the others.
    void unknownVoice()
    {
        const EspeakSynthesizer unknown("yyx-no-such-voice");
        QVERIFY(!unknown.isAvailable());
        QCOMPARE(unknown.sampleRate(), 0);
        QVERIFY(unknown.synthesize(niHao, VoiceSettings {}).empty());

        const EspeakSynthesizer mandarin;
        QVERIFY(mandarin.isAvailable());
        QVERIFY(!mandarin.synthesize(niHao, VoiceSettings {}).empty());
    }

    // Two threads with synthesizers of different voices and settings at once get what
    // each would get alone: the engine's voice, rate and volume do not leak from one
    // synthesis into the other. (Alone and together agree in length and loudness; the
    // engine varies the samples themselves slightly from one synthesis to the next.)
    void threadsTakeTurnsWithTheEngine()
    {
        const EspeakSynthesizer mandarin;
        const EspeakSynthesizer english("en");
        QVERIFY(english.isAvailable());
        const QString englishText = QStringLiteral("Good morning, how are you today?");
        const VoiceSettings mandarinSettings {2, 90};
        const VoiceSettings englishSettings {9, 20};
        const Measure mandarinAlone = measure(mandarin.synthesize(niHao, mandarinSettings), mandarin.sampleRate());
        const Measure englishAlone = measure(english.synthesize(englishText, englishSettings), english.sampleRate());

        constexpr int rounds = 20;
        std::vector<Measure> mandarinResults(rounds);
        std::vector<Measure> englishResults(rounds);
        std::thread first([&] {
            for (Measure &result : mandarinResults)
                result = measure(mandarin.synthesize(niHao, mandarinSettings), mandarin.sampleRate());
        });
        std::thread second([&] {
            for (Measure &result : englishResults)
                result = measure(english.synthesize(englishText, englishSettings), english.sampleRate());
        });
        first.join();
        second.join();
        for (const Measure &result : mandarinResults) {
            QVERIFY(closeTo(result.seconds, mandarinAlone.seconds, 0.02));
            QVERIFY(closeTo(result.peak, mandarinAlone.peak, 0.15));
        }
        for (const Measure &result : englishResults) {
            QVERIFY(closeTo(result.seconds, englishAlone.seconds, 0.02));
            QVERIFY(closeTo(result.peak, englishAlone.peak, 0.15));
        }
    }
};

const QString EspeakSynthesizerTest::niHao = QStringLiteral("你好中国");

QTEST_GUILESS_MAIN(EspeakSynthesizerTest)
#include "EspeakSynthesizerTest.moc"
