#include <QDir>
#include <QPushButton>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/speech/CreateSpeaker.h"
#include "gui/speech/EspeakSpeaker.h"
#include "gui/speech/EspeakSynthesizer.h"
#include "gui/speech/SpeechCommands.h"
#include "support/FakeUrlOpener.h"
#include "support/FakeWindowDialogs.h"
#include "support/TemporaryOptionFile.h"

// A computer whose libespeak-ng finds no data (the engine is there, its voices and
// phoneme tables are not): every speech operation returns and nothing fails. The
// engine starts once per process, so this is a program of its own.
class SpeakerWithoutEngineTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_emptyData;

private slots:
    void initTestCase()
    {
        QVERIFY(m_emptyData.isValid());
        QVERIFY(QDir(m_emptyData.path()).mkdir(QStringLiteral("espeak-ng-data")));
        qputenv("ESPEAK_DATA_PATH", QFile::encodeName(m_emptyData.path()));
    }

    void synthesizerIsSilent()
    {
        const EspeakSynthesizer synthesizer;
        QVERIFY(!synthesizer.isAvailable());
        QCOMPARE(synthesizer.sampleRate(), 0);
        QVERIFY(synthesizer.synthesize(QStringLiteral("你好"), VoiceSettings {}).empty());
    }

    void everyOperationReturns()
    {
        const std::unique_ptr<Speaker> speaker = createSpeaker();
        QVERIFY(speaker != nullptr);
        QVERIFY(!dynamic_cast<EspeakSpeaker &>(*speaker).isAvailable());
        speaker->stopSpeaking();
        speaker->applyVoiceSettings({5, 70});
        speaker->speakAsync(QStringLiteral("你好"));
        speaker->speakAndWait(QStringLiteral("你好"));
        speaker->stopSpeaking();
    }

    // 朗读 enables 停 and nothing else happens; 停 does not fail either.
    void readAloudAndStop()
    {
        const std::unique_ptr<Speaker> speaker = createSpeaker();
        QPushButton stopButton;
        stopButton.setEnabled(false);
        QTextEdit inputBox;
        inputBox.setPlainText(QStringLiteral("你好中国"));
        TemporaryOptionFile options;
        FakeWindowDialogs dialogs;
        FakeUrlOpener urlOpener;
        SpeechCommands commands({*speaker, inputBox, stopButton, options.ini(), dialogs, urlOpener});
        commands.readAloud();
        QVERIFY(stopButton.isEnabled());
        commands.stopReading();
        commands.speakCharacterAfterCaret();
    }
};

QTEST_MAIN(SpeakerWithoutEngineTest)
#include "SpeakerWithoutEngineTest.moc"
