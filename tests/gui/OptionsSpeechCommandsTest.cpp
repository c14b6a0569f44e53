#include <memory>

#include <QtTest>

#include "gui/speech/OptionsSpeechCommands.h"
#include "support/FakeSpeaker.h"

// 测试 and 帮助 on the options dialog's speech page.
class OptionsSpeechCommandsTest : public QObject
{
    Q_OBJECT

private:
    struct Page
    {
        std::shared_ptr<QStringList> journal = std::make_shared<QStringList>();
        int voicesCreated = 0;
        QString sample = QStringLiteral("欢迎你使用音韵星软件");
        VoiceSettings bars {3, 40};
        int helpShown = 0;
        std::unique_ptr<OptionsSpeechCommands> commands;

        Page()
        {
            commands = std::make_unique<OptionsSpeechCommands>(OptionsSpeechCommands::Wiring {
                .createSpeaker =
                    [this] {
                        return std::make_unique<FakeSpeaker>(journal, QStringLiteral("voice %1").arg(++voicesCreated));
                    },
                .sampleText = [this] { return sample; },
                .voiceSettings = [this] { return bars; },
                .showHelpDialog = [this] { ++helpShown; },
            });
        }
    };

private slots:
    // A new voice says the sample text in the background with the bars' values.
    void testSpeaksTheSample_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("sample") << QStringLiteral("欢迎你使用音韵星软件")
                                << QStringList({"voice 1: applyVoiceSettings 3 40",
                                                "voice 1: speakAsync 欢迎你使用音韵星软件"});
        // The sample goes as typed; only an empty one is not spoken.
        QTest::newRow("spaces") << QStringLiteral("  ")
                                << QStringList({"voice 1: applyVoiceSettings 3 40", "voice 1: speakAsync   "});
        QTest::newRow("empty") << QString() << QStringList();
    }

    void testSpeaksTheSample()
    {
        QFETCH(QString, sample);
        QFETCH(QStringList, journal);
        Page page;
        page.sample = sample;
        page.commands->testVoice();
        QCOMPARE(page.voicesCreated, 1);
        QCOMPARE(*page.journal, journal);
    }

    // Pressing 测试 again replaces the voice, which falls silent; the new one takes the
    // bars as they are now. Closing the dialog ends the last voice.
    void testAgainReplacesTheVoice()
    {
        Page page;
        page.commands->testVoice();
        page.bars = {9, 100};
        page.commands->testVoice();
        page.commands.reset();
        QCOMPARE(*page.journal,
                 QStringList({"voice 1: applyVoiceSettings 3 40", "voice 1: speakAsync 欢迎你使用音韵星软件",
                              "voice 1: destroyed", "voice 2: applyVoiceSettings 9 100",
                              "voice 2: speakAsync 欢迎你使用音韵星软件", "voice 2: destroyed"}));
    }

    // With the sample text emptied, 测试 still replaces the voice, so the last sample
    // stops.
    void emptySampleSilencesTheLastTest()
    {
        Page page;
        page.commands->testVoice();
        page.sample.clear();
        page.commands->testVoice();
        QCOMPARE(page.voicesCreated, 2);
        QCOMPARE(page.journal->mid(2), QStringList({"voice 1: destroyed"}));
    }

    void help()
    {
        Page page;
        page.commands->showHelp();
        QCOMPARE(page.helpShown, 1);
        QCOMPARE(page.voicesCreated, 0);
    }
};

QTEST_GUILESS_MAIN(OptionsSpeechCommandsTest)
#include "OptionsSpeechCommandsTest.moc"
