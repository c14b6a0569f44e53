/*
 * Builds a whole Program over a ShellFixture, giving it an option file and a speaker factory that
 * makes FakeSpeakers. All those speakers write to one shared journal, numbered by m_speakersMade.
 * The tests then press controls in the main window, its reading pop-up and the options dialog, and
 * check the journal and the fixture's dialog runner. Each test calls start itself, because the
 * tables and the first speaker only exist after start. The dialog runner records the object names
 * of the dialogs it runs and can take a handler that sees each dialog and returns its result, so
 * no modal loop blocks the test.
 */
#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "app/Program.h"
#include "gui/conversion/ReadingPopup.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OptionsDialog.h"
#include "support/Controls.h"
#include "support/FakeSpeaker.h"
#include "support/ShellFixture.h"

// The program put together: start-up fills the tables and the speaker, and the speech
// controls of the window, the pop-up and the options dialog reach the speaker.
class ProgramWiringTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    // cleanup resets the program before the fixture, so the program is gone before the services it
    // was given.
    std::unique_ptr<Program> m_program;
    std::shared_ptr<QStringList> m_journal;
    // Counts the speakers the factory has made; the same counter numbers the voices in the
    // journal.
    int m_speakersMade = 0;

    template <typename T> T *child(QObject &parent, const char *name) { return control<T>(parent, name); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        // The 语速=7 and 音量=40 set here show up in the journal as applyVoiceSettings 7 40.
        m_fixture->putOptionFile(QStringLiteral("[其他]\n启动=1\n[拼音朗读]\n语速=7\n音量=40\n"));
        m_journal = std::make_shared<QStringList>();
        m_speakersMade = 0;
        // The factory captures this and writes to the fresh journal and counter that init has just
        // reset.
        m_program = std::make_unique<Program>(m_fixture->services(), [this] {
            return std::make_unique<FakeSpeaker>(m_journal, QStringLiteral("voice %1").arg(++m_speakersMade));
        });
    }

    void cleanup()
    {
        m_program.reset();
        m_fixture.reset();
    }

    void startUpFillsTablesAndSpeaker()
    {
        // Before start the dictionary has no reading for 中; start is what loads the tables.
        QVERIFY(!m_program->dictionary().lookUpReading(QChar(u'中')));
        m_program->start();
        QCOMPARE(m_program->dictionary().lookUpReading(QChar(u'中'))->toString(), QStringLiteral("zhōnɡ"));
        QVERIFY(m_program->toneTable().startsWith(QStringLiteral("ang0(ang) ang1(āng)")));
        // start makes exactly one speaker, voice 1.
        QCOMPARE(m_speakersMade, 1);
    }

    void speechControls()
    {
        m_program->start();
        MainWindow &window = m_program->window();
        auto *text1 = child<QTextEdit>(window, "Text1");
        // The surrounding spaces are not spoken: the journal expects 你好中国 without them.
        text1->setPlainText(QStringLiteral(" 你好中国 "));
        child<QAbstractButton>(window, "Command2")->click(); // 朗读
        QVERIFY(child<QAbstractButton>(window, "Command14")->isEnabled());
        child<QAbstractButton>(window, "Command14")->click(); // 停
        // A selection dragged over 你好: the character after its start is said.
        QTextCursor selection = text1->textCursor();
        // The anchor goes before 你 and the cursor after 好, so the selection covers 你好; the pop-up
        // says only 你, the character after the start.
        selection.setPosition(1);
        selection.setPosition(3, QTextCursor::KeepAnchor);
        text1->setTextCursor(selection);
        // The pop-up's signal is emitted directly in place of a click on Picture7.
        emit window.findChild<ReadingPopup *>()->speakRequested(); // Picture7
        // One voice serves both the window and the pop-up: its settings are applied once, and the
        // stop from 停 comes before the pop-up's speech.
        QCOMPARE(*m_journal,
                 (QStringList {QStringLiteral("voice 1: applyVoiceSettings 7 40"),
                               QStringLiteral("voice 1: speakAsync 你好中国"), QStringLiteral("voice 1: stopSpeaking"),
                               QStringLiteral("voice 1: speakAsync 你")}));

        child<QAbstractButton>(window, "Command8")->click(); // 帮
        // The window's 帮 runs Form6, the same dialog the options dialog's 帮助 runs.
        QCOMPARE(m_fixture->dialogRunner.ran(), QStringList {QStringLiteral("Form6")});
    }

    void updateButtonOpensTheUpdateDialog()
    {
        m_program->start();
        QString seen;
        // The handler records the title and rejects, so the update dialog closes at once.
        m_fixture->dialogRunner.setHandler([&seen](QDialog &dialog) {
            seen = dialog.windowTitle();
            return int(QDialog::Rejected);
        });
        child<QAbstractButton>(m_program->window(), "Command5")->click(); // 升级
        QCOMPARE(m_fixture->dialogRunner.ran(), QStringList {QStringLiteral("Form5")});
        QCOMPARE(seen, QStringLiteral("音韵星网上升级"));
    }

    void optionsDialogSpeech()
    {
        m_program->start();
        OptionsDialog &options = m_program->window().optionsDialog();
        // The options dialog's 测试 makes a second speaker, voice 2, which gets the same values from
        // the option file.
        child<QAbstractButton>(options, "Command1")->click(); // 测试: a voice of its own
        QCOMPARE(m_speakersMade, 2);
        QVERIFY(m_journal->contains(QStringLiteral("voice 2: applyVoiceSettings 7 40")));
        child<QAbstractButton>(options, "Command5")->click(); // 帮助
        QCOMPARE(m_fixture->dialogRunner.ran(), QStringList {QStringLiteral("Form6")});
    }

    // The texts of the options dialog and of the speech help tell what is true on this
    // system: no Windows downloads, the .docx for Word and LibreOffice, the user's skins
    // folder.
    void textsForThisSystem()
    {
        m_program->start();
        // Joins the texts of all labels and push buttons under a widget, one per line, so one
        // contains check covers the whole dialog.
        const auto texts = [](const QWidget &parent) {
            QStringList all;
            for (const QLabel *label : parent.findChildren<QLabel *>())
                all << label->text();
            for (const QPushButton *button : parent.findChildren<QPushButton *>())
                all << button->text();
            return all.join(QLatin1Char('\n'));
        };
        OptionsDialog &options = m_program->window().optionsDialog();
        const QString optionTexts = texts(options);
        QVERIFY2(!optionTexts.contains(QStringLiteral("WordXP")), qPrintable(optionTexts));
        QVERIFY2(!optionTexts.contains(QStringLiteral("安装目录")), qPrintable(optionTexts));
        QVERIFY2(optionTexts.contains(QStringLiteral("LibreOffice")), qPrintable(optionTexts));
        QVERIFY2(optionTexts.contains(QStringLiteral("/yinyunxing/skins")), qPrintable(optionTexts));

        QString helpTexts;
        // The help dialog is only built while it runs, so its texts are collected inside the
        // handler.
        m_fixture->dialogRunner.setHandler([&](QDialog &dialog) {
            helpTexts = texts(dialog);
            return int(QDialog::Rejected);
        });
        child<QAbstractButton>(options, "Command5")->click(); // 帮助
        QVERIFY2(helpTexts.contains(QStringLiteral("espeak-ng-data")), qPrintable(helpTexts));
        // None of these words may appear anywhere in the help texts.
        for (const char *leftover : {"Windows", ".exe", ".msi"})
            QVERIFY2(!helpTexts.contains(QLatin1String(leftover)), qPrintable(helpTexts));
    }
};

QTEST_MAIN(ProgramWiringTest)
#include "ProgramWiringTest.moc"
