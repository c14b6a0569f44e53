#include <memory>

#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "core/settings/Settings.h"
#include "gui/speech/SpeechCommands.h"
#include "gui/speech/SpeechHelpDialog.h"
#include "support/FakeSpeaker.h"
#include "support/FakeUrlOpener.h"
#include "support/FakeWindowDialogs.h"
#include "support/TemporaryOptionFile.h"

// The main window's speech controls, wired the way the main window wires them, with a
// speaker that only records.
class SpeechCommandsTest : public QObject
{
    Q_OBJECT

private:
    // The program's panel: Text1 with its caret, 朗读, 停 and 帮, option.ini with the
    // voice settings, and the window's dialogs, noted in window.
    struct Panel
    {
        FakeSpeaker speaker;
        QTextEdit inputBox;
        TemporaryOptionFile options;
        FakeWindowDialogs dialogs;
        QStringList window; // what the commands asked of the main window, in order
        QPushButton readButton {QStringLiteral("朗读")};
        QPushButton stopButton {QStringLiteral("停")};
        QPushButton helpButton {QStringLiteral("帮")};
        FakeUrlOpener urlOpener;
        std::unique_ptr<SpeechCommands> commands;

        Panel()
        {
            stopButton.setEnabled(false); // as the tool panel starts
            dialogs.releases = [this] { window.append(QStringLiteral("releaseTopmost")); };
            dialogs.run = [this](QDialog &dialog) {
                window.append(QStringLiteral("run ") + dialog.objectName());
                return int(QDialog::Rejected);
            };
            commands = std::make_unique<SpeechCommands>(
                SpeechCommands::Services {speaker, inputBox, stopButton, options.ini(), dialogs, urlOpener});
            connect(&readButton, &QPushButton::clicked, commands.get(), &SpeechCommands::readAloud);
            connect(&stopButton, &QPushButton::clicked, commands.get(), &SpeechCommands::stopReading);
            connect(&helpButton, &QPushButton::clicked, commands.get(), &SpeechCommands::showHelp);
        }

        void setInput(const QString &text) { inputBox.setPlainText(text); }
        void setCaret(int position)
        {
            QTextCursor cursor = inputBox.textCursor();
            cursor.setPosition(position);
            inputBox.setTextCursor(cursor);
        }
    };

private slots:
    void readAloud_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("stopEnabledBefore");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("stopEnabledAfter");

        const QString settings = QStringLiteral("applyVoiceSettings 5 70");
        // An empty box: nothing at all, and 停 stays as it was.
        QTest::newRow("empty, 停 disabled") << QString() << false << QStringList() << false;
        QTest::newRow("empty, 停 enabled") << QString() << true << QStringList() << true;
        // Spaces only: 停 is enabled and an empty text is queued, which says nothing.
        QTest::newRow("spaces only") << QStringLiteral("   ") << false << QStringList({settings, "speakAsync "})
                                     << true;
        QTest::newRow("outer spaces cut")
            << QStringLiteral("  你好 中国  ") << false << QStringList({settings, "speakAsync 你好 中国"}) << true;
        // Only the space character is cut, as in the Windows edition.
        QTest::newRow("other blanks kept")
            << QStringLiteral("\t你好\n") << false << QStringList({settings, "speakAsync \t你好\n"}) << true;
        QTest::newRow("ideographic space kept")
            << QStringLiteral("　你好　") << false << QStringList({settings, "speakAsync 　你好　"}) << true;
    }

    void readAloud()
    {
        QFETCH(QString, input);
        QFETCH(bool, stopEnabledBefore);
        QFETCH(QStringList, calls);
        QFETCH(bool, stopEnabledAfter);

        Panel panel;
        panel.setInput(input);
        panel.stopButton.setEnabled(stopEnabledBefore);
        panel.readButton.click();
        QCOMPARE(panel.speaker.calls(), calls);
        QCOMPARE(panel.stopButton.isEnabled(), stopEnabledAfter);
        QVERIFY(panel.window.isEmpty());
    }

    // A second 朗读 queues the text again behind the first, with the rate and volume of
    // that moment (the options dialog may have changed them in between).
    void readAloudTwice()
    {
        Panel panel;
        panel.setInput(QStringLiteral("你好"));
        panel.readButton.click();
        panel.options.ini().write(Settings::speechSpeed, u"8");
        panel.options.ini().write(Settings::speechVolume, u"30");
        panel.readButton.click();
        QCOMPARE(
            panel.speaker.calls(),
            QStringList({"applyVoiceSettings 5 70", "speakAsync 你好", "applyVoiceSettings 8 30", "speakAsync 你好"}));
    }

    // 停 after 朗读 stops the speaker and stays enabled; 朗读 then starts anew.
    void stopAfterReading()
    {
        Panel panel;
        panel.setInput(QStringLiteral("床前明月光"));
        panel.readButton.click();
        panel.stopButton.click();
        QVERIFY(panel.stopButton.isEnabled());
        panel.stopButton.click();
        panel.readButton.click();
        QCOMPARE(panel.speaker.calls(),
                 QStringList({"applyVoiceSettings 5 70", "speakAsync 床前明月光", "stopSpeaking", "stopSpeaking",
                              "applyVoiceSettings 5 70", "speakAsync 床前明月光"}));
    }

    // Before any 朗读, 停 is disabled and a click on it does nothing; called directly
    // (as a shortcut might) it stops a silent speaker harmlessly.
    void stopBeforeReading()
    {
        Panel panel;
        panel.stopButton.click();
        QVERIFY(panel.speaker.calls().isEmpty());
        panel.commands->stopReading();
        QCOMPARE(panel.speaker.calls(), QStringList({"stopSpeaking"}));
        QVERIFY(!panel.stopButton.isEnabled());
    }

    // 帮: always-on-top is released before the help dialog opens; nothing is said.
    void help()
    {
        Panel panel;
        panel.helpButton.click();
        QCOMPARE(panel.window, QStringList({"releaseTopmost", "run " + SpeechHelpDialog().objectName()}));
        QVERIFY(panel.speaker.calls().isEmpty());
    }

    // The pop-up's speaker picture says the character after the caret, with the rate
    // and volume last set.
    void characterAfterCaret_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("first") << QStringLiteral("中国") << 0 << QStringList({"speakAsync 中"});
        QTest::newRow("second") << QStringLiteral("中国") << 1 << QStringList({"speakAsync 国"});
        QTest::newRow("caret at the end") << QStringLiteral("中国") << 2 << QStringList();
        QTest::newRow("empty box") << QString() << 0 << QStringList();
        QTest::newRow("Latin letter") << QStringLiteral("a中") << 0 << QStringList({"speakAsync a"});
        QTest::newRow("outside the basic plane")
            << QStringLiteral("\U00020000国") << 0 << QStringList({"speakAsync \U00020000"});
    }

    void characterAfterCaret()
    {
        QFETCH(QString, input);
        QFETCH(int, caret);
        QFETCH(QStringList, calls);

        Panel panel;
        panel.setInput(input);
        if (caret >= 0)
            panel.setCaret(caret);
        panel.commands->speakCharacterAfterCaret();
        QCOMPARE(panel.speaker.calls(), calls);
        QVERIFY(!panel.stopButton.isEnabled());
    }
};

QTEST_MAIN(SpeechCommandsTest)
#include "SpeechCommandsTest.moc"
