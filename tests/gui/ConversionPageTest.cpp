#include <array>

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "app/Program.h"
#include "gui/conversion/ChoosePinyinDialog.h"
#include "gui/conversion/ConversionController.h"
#include "gui/conversion/ConversionPage.h"
#include "gui/conversion/GuiConversionHost.h"
#include "gui/conversion/PointAndTranslate.h"
#include "gui/conversion/ReadingPopup.h"
#include "gui/conversion/SlicedPasteBox.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/ToolPanel.h"
#include "support/Controls.h"
#include "support/ShellFixture.h"

// The conversion page through the real window: triggers, strip and 停止, the question of
// the manual mode, the reading pop-up, the edit menu and 清除.
class ConversionPageTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<QTemporaryDir> m_userReadingsFolder;

    QString userReadingsFile() const { return m_userReadingsFolder->filePath(QStringLiteral("user-readings.txt")); }

    MainWindow &window() { return m_program->window(); }
    template <typename T> T *child(const char *name) { return control<T>(window(), name); }
    QTextEdit *text1() { return child<QTextEdit>("Text1"); }
    QString output() { return child<QPlainTextEdit>("text2")->toPlainText(); }
    void click(const char *name) { child<QAbstractButton>(name)->click(); }

    // A point on the left part of the character at that position of Text1, in its viewport.
    QPoint onCharacter(int position)
    {
        QTextCursor cursor(text1()->document());
        cursor.setPosition(position);
        const QRect left = text1()->cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect right = text1()->cursorRect(cursor);
        return QPoint(left.left() + (right.left() - left.left()) / 4, left.center().y());
    }

    // The pop-up's text after a click on the character at that position of Text1, the
    // caret put there first.
    QString popUpTextAfterClickOn(int position)
    {
        QTextCursor cursor(text1()->document());
        cursor.setPosition(position);
        text1()->setTextCursor(cursor);
        window().findChild<PointAndTranslate *>()->buttonReleased(Qt::LeftButton, onCharacter(position));
        return window().findChild<ReadingPopup *>()->text();
    }

    // Runs the action at the first chance the conversion gives events to run.
    void duringConversion(std::function<void()> action) { QTimer::singleShot(0, &window(), std::move(action)); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->putOptionFile(QStringLiteral("[其他]\n启动=1\n"));
        m_userReadingsFolder = std::make_unique<QTemporaryDir>();
        m_program =
            std::make_unique<Program>(m_fixture->services(), Program::SpeakerFactory(), QString(), userReadingsFile());
        m_program->start();
        // Events run before every character and the box takes every chunk, so that a test
        // can act in the middle of a conversion.
        m_program->conversion().host().setYieldInterval(0);
        m_program->conversion().host().setShowInterval(0);
    }

    void cleanup()
    {
        m_program.reset();
        m_fixture.reset();
    }

    void automaticAndManualMode()
    {
        text1()->setPlainText(QStringLiteral("我是中国人。"));
        QCOMPARE(output(), QStringLiteral("wǒ shì zhōnɡ ɡuó rén。"));
        QVERIFY(!child<QAbstractButton>("Command4")->isEnabled());

        click("Option2"); // 手动
        QVERIFY(child<QAbstractButton>("Command4")->isEnabled());
        text1()->setPlainText(QStringLiteral("银行"));
        click("Option5_1"); // a layout in manual mode converts nothing
        QCOMPARE(output(), QStringLiteral("wǒ shì zhōnɡ ɡuó rén。"));
        click("Command4"); // 转换
        QCOMPARE(output(), QStringLiteral("银yín 行hánɡ"));

        click("Option5_2");
        click("Option1"); // 自动 converts at once
        QCOMPARE(output(), QStringLiteral("银yín 行hánɡ"));
        QVERIFY(!child<QAbstractButton>("Command4")->isEnabled());
        text1()->setPlainText(QStringLiteral("漂亮"));
        QCOMPARE(output(), QStringLiteral("漂亮piàolianɡ"));
    }

    void stripForLongInputs_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("strip");
        QTest::newRow("100 characters") << 100 << false;
        QTest::newRow("101 characters") << 101 << true;
    }

    void stripForLongInputs()
    {
        QFETCH(int, length);
        QFETCH(bool, strip);
        bool progressShown = false;
        bool stopShown = false;
        duringConversion([&] {
            progressShown = child<QWidget>("picProgress")->isVisible();
            stopShown = child<QWidget>("Command3")->isVisible();
        });
        text1()->setPlainText(QString(length, QChar(u'好')));
        QCOMPARE(progressShown, strip);
        QCOMPARE(stopShown, strip);
        QVERIFY(!child<QWidget>("picProgress")->isVisible());
        QVERIFY(!child<QWidget>("Command3")->isVisible());
    }

    void stoppingInTheFirstChunk()
    {
        duringConversion([&] { click("Command3"); });
        text1()->setPlainText(QString(12000, QChar(u'好')));
        QCOMPARE(output(), QString());
        QVERIFY(!child<QWidget>("Command3")->isVisible());
    }

    void stoppingInALaterChunk()
    {
        // 停止 as soon as the first chunk shows.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!output().isEmpty()) {
                click("Command3");
                poll.stop();
            }
        });
        poll.start(0);
        text1()->setPlainText(QString(12000, QChar(u'好')));
        QCOMPARE(output(), QStringLiteral("hǎo ").repeated(ConversionDriver::kChunkSize).trimmed());
    }

    void aClickDuringAConversionKeepsStripAndStop()
    {
        bool shownAfterRestart = false;
        duringConversion([&] {
            click("Option5_1"); // another layout while converting: starts over in it
            QTimer::singleShot(0, &window(), [&] {
                shownAfterRestart =
                    child<QWidget>("picProgress")->isVisible() && child<QWidget>("Command3")->isVisible();
            });
        });
        text1()->setPlainText(QString(12000, QChar(u'好')));
        QVERIFY(shownAfterRestart);
        QVERIFY(output().startsWith(QStringLiteral("好hǎo 好hǎo")));
        QVERIFY(!child<QWidget>("picProgress")->isVisible());
    }

    void onlyTypingKeysStopTheYielding()
    {
        click("Option2"); // manual: a key changes nothing else
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(text1(), &left);
        QVERIFY(!m_program->conversion().driver().isKeyTyped());
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(text1(), &letter);
        QVERIFY(m_program->conversion().driver().isKeyTyped());
    }

    void clearingStopsAConversion()
    {
        click("Option2"); // manual: emptying Text1 starts no conversion of its own
        text1()->setPlainText(QString(12000, QChar(u'好')));
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!output().isEmpty()) {
                click("Command13"); // 清除
                poll.stop();
            }
        });
        poll.start(0);
        click("Command4");
        QCOMPARE(text1()->toPlainText(), QString());
        QCOMPARE(output(), QString());
    }

    void typingDuringAConversionStartsOver()
    {
        duringConversion([&] { text1()->setPlainText(QStringLiteral("中文")); });
        text1()->setPlainText(QString(12000, QChar(u'好')));
        QCOMPARE(output(), QStringLiteral("zhōnɡ wén"));
    }

    void askingInTheManualPolyphoneMode()
    {
        m_program->conversionSettings().polyphone = PolyphoneMode::AskUser;
        QStringList contexts;
        m_fixture->dialogRunner.setHandler([&](QDialog &dialog) {
            auto &choose = static_cast<ChoosePinyinDialog &>(dialog);
            contexts << choose.findChild<QLabel *>(QStringLiteral("Label2_0"))->text() + QLatin1Char('|')
                    + choose.findChild<QLabel *>(QStringLiteral("Label2_2"))->text();
            auto *list = choose.findChild<QListWidget *>(QStringLiteral("List1"));
            emit list->itemClicked(list->item(list->count() - 1));
            return int(QDialog::Accepted);
        });
        text1()->setPlainText(QStringLiteral("我们去银行"));
        QVERIFY(contexts.contains(QStringLiteral("我们去银|")));
        // The table of readings has an ASCII g; the chosen reading is written with the
        // "ɡ" of every other syllable.
        QCOMPARE(output(), QStringLiteral("wǒ men qù yín hánɡ"));

        // 使用智能识别, then the countdown: written to option.ini, and no more questions.
        int asked = 0;
        m_fixture->dialogRunner.setHandler([&asked](QDialog &dialog) {
            ++asked;
            dialog.findChild<QCheckBox *>(QStringLiteral("Check2"))->click();
            for (int i = 0; i < ChoosePinyinDialog::kCountdownSeconds; ++i)
                static_cast<ChoosePinyinDialog &>(dialog).tick();
            return int(QDialog::Accepted);
        });
        text1()->setPlainText(QStringLiteral("行银行"));
        QCOMPARE(asked, 1);
        QCOMPARE(m_program->conversionSettings().polyphone, PolyphoneMode::Automatic);
        QVERIFY(m_fixture->optionFileText().contains(QStringLiteral("[多音字]\r\n处理方法=0")));
        QCOMPARE(output(), QStringLiteral("xínɡ yín hánɡ"));
    }

    // The choose-pinyin dialog's box remembers the answer for the pair-table word: the entry
    // answers from then on, here and in the automatic mode, and is in the user's file.
    void rememberedAnswerIsAUserReading()
    {
        m_program->conversionSettings().polyphone = PolyphoneMode::AskUser;
        int asked = 0;
        m_fixture->dialogRunner.setHandler([&asked](QDialog &dialog) {
            ++asked;
            dialog.findChild<QCheckBox *>(QStringLiteral("CheckRemember"))->click();
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("List1"));
            emit list->itemClicked(list->findItems(QStringLiteral("xínɡ"), Qt::MatchExactly).value(0, list->item(0)));
            return int(QDialog::Accepted);
        });
        text1()->setPlainText(QStringLiteral("银行，银行"));
        QCOMPARE(asked, 1);
        QCOMPARE(output(), QStringLiteral("yín xínɡ， yín xínɡ"));
        QFile file(userReadingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("银行 yín xínɡ\n"));

        m_program->conversionSettings().polyphone = PolyphoneMode::Automatic;
        text1()->setPlainText(QStringLiteral("银行"));
        QCOMPARE(output(), QStringLiteral("yín xínɡ"));
        // Removed, the pair table reads it again at once.
        m_program->userReadings().remove(QStringLiteral("银行"));
        QCOMPARE(output(), QStringLiteral("yín hánɡ"));
        QVERIFY(m_fixture->messageBoxes.shown().isEmpty());

        // A file that cannot be written: the user is told, and the answer holds this run
        // (长 alone: 长江 is no word of the pair table).
        QVERIFY(QFile::remove(userReadingsFile()));
        QVERIFY(QDir().mkdir(userReadingsFile()));
        m_program->conversionSettings().polyphone = PolyphoneMode::AskUser;
        text1()->setPlainText(QStringLiteral("长江"));
        QCOMPARE(asked, 2);
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
        QCOMPARE(m_fixture->messageBoxes.shown()[0].icon, MessageBoxes::Icon::Warning);
        QVERIFY(m_fixture->messageBoxes.shown()[0].text.contains(QStringLiteral("“长 ")));
        QVERIFY(m_fixture->messageBoxes.shown()[0].text.contains(QDir::toNativeSeparators(userReadingsFile())));
        const QString answered = output();
        text1()->setPlainText(QStringLiteral("游长江"));
        QCOMPARE(asked, 2);
        QCOMPARE(output(), QStringLiteral("yóu ") + answered);
    }

    // Typing after a text whose polyphones were answered asks only about what is new: the
    // answers hold where the text stays (the figure: questions asked for one more
    // character after 100 with ten polyphones).
    void manualAnswersAreKept()
    {
        m_program->conversionSettings().polyphone = PolyphoneMode::AskUser;
        int asked = 0;
        m_fixture->dialogRunner.setHandler([&asked](QDialog &dialog) {
            ++asked;
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("List1"));
            emit list->itemClicked(list->item(list->count() - 1));
            return int(QDialog::Accepted);
        });
        // Ten 行 among 90 other characters without a second reading.
        QString text;
        for (int i = 0; i < 10; ++i)
            text += QStringLiteral("我们去北京买书到") + QChar(u'行') + QStringLiteral("山");
        QCOMPARE(text.size(), 100);
        text1()->setPlainText(text);
        const int first = asked;
        QCOMPARE(first, 10);
        const QString answered = output();

        QTextCursor end = text1()->textCursor();
        end.movePosition(QTextCursor::End);
        text1()->setTextCursor(end);
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("。"));
        QApplication::sendEvent(text1(), &typed);
        qInfo("questions for one more character: %d", asked - first);
        QCOMPARE(asked - first, 0);
        QCOMPARE(output(), answered + QStringLiteral("。"));

        // A 行 changed into the polyphone 长 is asked about, and only it.
        QTextCursor second(text1()->document());
        second.setPosition(18);
        second.setPosition(19, QTextCursor::KeepAnchor);
        QCOMPARE(second.selectedText(), QStringLiteral("行"));
        second.insertText(QStringLiteral("长"));
        QCOMPARE(asked - first, 1);
    }

    // The per-word layout reads the polyphones of a listed word as the mode says: in the
    // manual mode 银行 asks about 行 and writes the answer; in the automatic mode the pair
    // table reads it.
    void perWordLayoutHonoursTheMode()
    {
        click("Option5_2"); // 按词对照
        m_program->conversionSettings().polyphone = PolyphoneMode::AskUser;
        QStringList asked;
        m_fixture->dialogRunner.setHandler([&asked](QDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("List1"));
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text();
            asked << items.join(QLatin1Char('/'));
            emit list->itemClicked(list->findItems(QStringLiteral("hánɡ"), Qt::MatchExactly).value(0));
            return int(QDialog::Accepted);
        });
        text1()->setPlainText(QStringLiteral("银行"));
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains(QStringLiteral("hánɡ")), qPrintable(asked[0]));
        QCOMPARE(output(), QStringLiteral("银行yínhánɡ"));

        m_program->conversionSettings().polyphone = PolyphoneMode::Automatic;
        click("Option5_1");
        click("Option5_2"); // converts again: the pair, as in the other layouts
        QCOMPARE(asked.size(), 1);
        QCOMPARE(output(), QStringLiteral("银yín 行hánɡ"));
    }

    // In the manual mode the pop-up shows the answer the box holds, and for a character
    // not asked about yet the reading of the automatic mode.
    void popupShowsTheManualAnswer()
    {
        m_program->conversionSettings().polyphone = PolyphoneMode::AskUser;
        m_fixture->dialogRunner.setHandler([](QDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>(QStringLiteral("List1"));
            emit list->itemClicked(list->findItems(QStringLiteral("xínɡ"), Qt::MatchExactly).value(0));
            return int(QDialog::Accepted);
        });
        text1()->setPlainText(QStringLiteral("银行"));
        QCOMPARE(output(), QStringLiteral("yín xínɡ"));
        QString shown = popUpTextAfterClickOn(1);
        QVERIFY2(shown.startsWith(QStringLiteral("行xínɡ")), qPrintable(shown));

        click("Option1"); // 手动: the box keeps what it has, the new text is not asked about
        click("Option2");
        m_fixture->dialogRunner.setHandler([](QDialog &) { return int(QDialog::Rejected); });
        QTextCursor end(text1()->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("行长"));
        shown = popUpTextAfterClickOn(2);
        QVERIFY2(shown.startsWith(QStringLiteral("行hánɡ")), qPrintable(shown));
        shown = popUpTextAfterClickOn(1);
        QVERIFY2(shown.startsWith(QStringLiteral("行xínɡ")), qPrintable(shown));
    }

    // 应用 with a new pinyin style writes the box anew, and the pop-up in the style.
    void styleChangeRewritesTheBoxAndThePopup()
    {
        text1()->setPlainText(QStringLiteral("银行"));
        QCOMPARE(output(), QStringLiteral("yín hánɡ"));
        OptionsDialog &dialog = window().optionsDialog();
        dialog.findChild<QAbstractButton *>(QStringLiteral("Option8_3"))->click();
        dialog.applySettings();
        QCOMPARE(output(), QStringLiteral("ㄧㄣˊ ㄏㄤˊ"));
        const QString shown = popUpTextAfterClickOn(1);
        QVERIFY2(shown.startsWith(QStringLiteral("行ㄏㄤˊ")), qPrintable(shown));
    }

    void abortingTheQuestion()
    {
        m_program->conversionSettings().polyphone = PolyphoneMode::AskUser;
        m_fixture->dialogRunner.setHandler([](QDialog &dialog) {
            dialog.findChild<QAbstractButton *>(QStringLiteral("Command1"))->click(); // 中止识别
            return int(QDialog::Rejected);
        });
        text1()->setPlainText(QStringLiteral("中行国"));
        QCOMPARE(output(), QString());
        QVERIFY(!child<QWidget>("Command3")->isVisible());
    }

    void readingPopup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("shown"); // empty: hidden
        QTest::newRow("hanzi") << QStringLiteral("我是中国人") << 2 << QStringLiteral("中zhōnɡ");
        QTest::newRow("end of the text") << QStringLiteral("我是") << 2 << QString();
        QTest::newRow("space") << QStringLiteral("我 是") << 1 << QString();
        QTest::newRow("Latin letter") << QStringLiteral("我a") << 1 << QString();
        QTest::newRow("full-width comma") << QStringLiteral("我，") << 1 << QString();
        QTest::newRow("line end") << QStringLiteral("我\n是") << 1 << QString();
        QTest::newRow("script g, narrow rule") << QStringLiteral("ɡ") << 0 << QStringLiteral("ɡ");
        QTest::newRow("e circumflex") << QStringLiteral("ê") << 0 << QStringLiteral("ê");
        // As the pinyin box reads them: the pairs 银行 and 行长.
        QTest::newRow("行 of 银行") << QStringLiteral("银行行长") << 1 << QStringLiteral("行hánɡ");
        QTest::newRow("长 of 行长") << QStringLiteral("银行行长") << 3 << QStringLiteral("长zhǎnɡ");
        QTest::newRow("亮 of 漂亮, neutral") << QStringLiteral("很漂亮") << 2 << QStringLiteral("亮lianɡ");
        QTest::newRow("on the second line") << QStringLiteral("我\n银行") << 3 << QStringLiteral("行hánɡ");
        // The hanzi GBK cannot hold: both halves of a pair, with its reading.
        QTest::newRow("outside GBK") << QStringLiteral("我鿏") << 1 << QStringLiteral("鿏mài");
        QTest::newRow("beyond the basic plane") << QStringLiteral("我𬭬是") << 1 << QStringLiteral("𬭬huì");
        QTest::newRow("emoji") << QStringLiteral("我😀") << 1 << QString();
    }

    void readingPopup()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, shown);
        auto *popup = window().findChild<ReadingPopup *>();
        auto *pointer = window().findChild<PointAndTranslate *>();
        popup->showText(QStringLiteral("旧"), QPoint()); // a pop-up from an earlier click
        text1()->setPlainText(text);
        QTextCursor cursor = text1()->textCursor();
        cursor.setPosition(caret);
        text1()->setTextCursor(cursor);
        pointer->buttonReleased(Qt::LeftButton, onCharacter(0));
        QCOMPARE(popup->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty())
            QVERIFY2(popup->text().startsWith(shown), qPrintable(popup->text()));
    }

    // The pop-up shows every hanzi of the conversion cases as the pinyin box has it, in both
    // neutral-tone modes (the box in the per-character layout: each hanzi followed by its
    // syllable). The figure: hanzi clicked, and how many disagreed.
    void popupAgreesWithThePinyinBox_data()
    {
        QTest::addColumn<bool>("neutralTones");
        QTest::newRow("neutral tones") << true;
        QTest::newRow("no neutral tones") << false;
    }

    void popupAgreesWithThePinyinBox()
    {
        QFETCH(bool, neutralTones);
        m_program->conversionSettings().neutralTone = neutralTones ? NeutralToneMode::Automatic : NeutralToneMode::None;
        QStringList texts {QStringLiteral("银行行长说东西很漂亮。\n他觉得这个地方还行，长大了要当行长。"),
                           QStringLiteral("銀行行長說東西很漂亮。")};
        const QDir cases(QStringLiteral(YYX_TEST_DATA_DIR "/conversion"));
        for (const QString &folder : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &name : QDir(cases.filePath(folder)).entryList({QStringLiteral("*.in")}, QDir::Files)) {
                QFile file(QDir(cases.filePath(folder)).filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                texts << QString::fromUtf8(file.readAll()).trimmed();
            }
        }
        click("Option5_1"); // 按字对照
        auto *popup = window().findChild<ReadingPopup *>();
        auto *pointer = window().findChild<PointAndTranslate *>();
        int clicked = 0;
        QStringList disagreeing;
        for (const QString &text : texts) {
            text1()->setPlainText(text);
            const QString box = output();
            qsizetype from = 0;
            for (int i = 0; i < text.size(); ++i) {
                const QChar c = text[i];
                if (c.unicode() < 0x4E00 || c.unicode() > 0x9FFF)
                    continue;
                // The box's syllable of this hanzi: after it, up to the next space.
                const qsizetype at = box.indexOf(c, from);
                QVERIFY2(at >= 0, qPrintable(box));
                from = box.indexOf(QLatin1Char(' '), at);
                const QString expected = box.mid(at, from - at);
                QTextCursor cursor(text1()->document());
                cursor.setPosition(i);
                cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
                text1()->setTextCursor(cursor);
                pointer->buttonReleased(Qt::LeftButton, onCharacter(i));
                ++clicked;
                if (!popup->isVisible() || !popup->text().startsWith(expected))
                    disagreeing << popup->text() + QStringLiteral(" ≠ ") + expected;
            }
        }
        qInfo("%d hanzi clicked, %lld disagree", clicked, qlonglong(disagreeing.size()));
        QVERIFY2(disagreeing.isEmpty(), qPrintable(disagreeing.join(QStringLiteral(", "))));
    }

    // In every layout and both neutral-tone modes, line by line: the pinyin letters of the
    // box's line are those of the pop-up's readings of the line's characters, in order.
    void popupAgreesInEveryLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("neutralTones");
        for (const char *layout : {"Option5_0", "Option5_1", "Option5_2", "Option5_3"}) {
            QTest::addRow("%s, neutral tones", layout) << QString::fromLatin1(layout) << true;
            QTest::addRow("%s, none", layout) << QString::fromLatin1(layout) << false;
        }
    }

    void popupAgreesInEveryLayout()
    {
        QFETCH(QString, layout);
        QFETCH(bool, neutralTones);
        m_program->conversionSettings().neutralTone = neutralTones ? NeutralToneMode::Automatic : NeutralToneMode::None;
        // The letters of pinyin: Latin letters, the marked vowels, ü, ê and "ɡ".
        const auto letters = [](QStringView text) {
            QString kept;
            for (QChar c : text)
                if ((c.isLetter() && c.script() == QChar::Script_Latin) || c == QChar(0x261))
                    kept += c;
            return kept;
        };
        QStringList texts {QStringLiteral("银行行长说东西很漂亮。\n他觉得这个地方还行，长大了要当行长。"),
                           QStringLiteral("銀行行長說東西很漂亮。")};
        const QDir cases(QStringLiteral(YYX_TEST_DATA_DIR "/conversion"));
        for (const QString &folder : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString &name : QDir(cases.filePath(folder)).entryList({QStringLiteral("*.in")}, QDir::Files)) {
                QFile file(QDir(cases.filePath(folder)).filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(file.readAll()).trimmed();
                if (letters(text).isEmpty()) // Latin letters of the text would mix with the pinyin's
                    texts << text;
            }
        click(qPrintable(layout));
        const bool aboveBelow = layout == u"Option5_3";
        auto *popup = window().findChild<ReadingPopup *>();
        auto *pointer = window().findChild<PointAndTranslate *>();
        int clicked = 0;
        QStringList disagreeing;
        for (const QString &text : texts) {
            text1()->setPlainText(text);
            QStringList boxLines = output().split(QLatin1Char('\n'));
            if (aboveBelow) { // the pinyin line of each pair; the CR and LF between make two lines
                QStringList pinyinLines;
                for (qsizetype i = 0; i < boxLines.size(); i += 4)
                    pinyinLines << boxLines[i];
                boxLines = pinyinLines;
            }
            const QStringList lines = text.split(QLatin1Char('\n'));
            int position = 0;
            for (qsizetype line = 0; line < lines.size(); ++line) {
                QString shown;
                for (qsizetype i = 0; i < lines[line].size(); ++i, ++position) {
                    QTextCursor cursor(text1()->document());
                    cursor.setPosition(position);
                    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
                    text1()->setTextCursor(cursor);
                    pointer->buttonReleased(Qt::LeftButton, onCharacter(position));
                    if (popup->isVisible()) {
                        ++clicked;
                        shown += letters(popup->text());
                    }
                }
                ++position; // the line break
                if (letters(boxLines.value(line)) != shown)
                    disagreeing << boxLines.value(line) + QStringLiteral(" ≠ ") + shown;
            }
        }
        qInfo("%d characters clicked, %lld lines disagree", clicked, qlonglong(disagreeing.size()));
        QVERIFY2(disagreeing.isEmpty(), qPrintable(disagreeing.join(QStringLiteral("\n"))));
    }

    // A click shows the pop-up only when it lands on a character: not in the padding of
    // the box, nor after the end of a line or below the last one, where the box still
    // puts the caret before a character.
    void popupOnlyOnACharacter_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("shown"); // empty: hidden
        QTest::newRow("on 中") << "on 0" << QStringLiteral("中zhōnɡ");
        QTest::newRow("on 好, second line") << "on 3" << QStringLiteral("好hǎo");
        QTest::newRow("top padding, right of the text") << "top right" << QString();
        QTest::newRow("top padding, over 中") << "top left" << QString();
        QTest::newRow("left padding") << "left" << QString();
        QTest::newRow("after the end of the first line") << "after 1" << QString();
        QTest::newRow("after the last character") << "after 3" << QString();
        QTest::newRow("below the last line") << "below" << QString();
    }

    void popupOnlyOnACharacter()
    {
        QFETCH(QString, where);
        QFETCH(QString, shown);
        auto *popup = window().findChild<ReadingPopup *>();
        text1()->setPlainText(QStringLiteral("中文\n好"));
        const int margin = int(text1()->document()->documentMargin());
        QTextCursor cursor(text1()->document());
        cursor.setPosition(0);
        const QRect first = text1()->cursorRect(cursor);
        cursor.setPosition(3);
        const QRect second = text1()->cursorRect(cursor);
        const QString place = where.section(QLatin1Char(' '), 0, 0);
        const int at = where.section(QLatin1Char(' '), 1).toInt();
        QPoint point;
        if (place == u"on")
            point = onCharacter(at);
        else if (place == u"top")
            point = QPoint(where.endsWith(u"right") ? text1()->viewport()->width() - 5 : first.left() + 3, margin / 2);
        else if (place == u"left")
            point = QPoint(margin / 2, first.center().y());
        else if (place == u"after")
            point = QPoint(text1()->viewport()->width() - 5, (at == 1 ? first : second).center().y());
        else
            point = QPoint(first.left() + 3, second.bottom() + 2 * second.height());
        popup->showText(QStringLiteral("旧"), QPoint()); // a pop-up from an earlier click
        QTest::mouseClick(text1()->viewport(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents(); // the release is handled after the box's own
        QCOMPARE(popup->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty())
            QVERIFY2(popup->text().startsWith(shown), qPrintable(popup->text()));
    }

    void readingPopupSwitchedOffAndRightButton()
    {
        auto *popup = window().findChild<ReadingPopup *>();
        auto *pointer = window().findChild<PointAndTranslate *>();
        text1()->setPlainText(QStringLiteral("中文"));
        m_fixture->settings.write(Settings::pointAndTranslate, QStringLiteral("false"));
        pointer->buttonReleased(Qt::LeftButton, onCharacter(0));
        QVERIFY(popup->isVisible()); // only "False" switches it off
        m_fixture->settings.write(Settings::pointAndTranslate, QStringLiteral("False"));
        text1()->moveCursor(QTextCursor::End);
        pointer->buttonReleased(Qt::LeftButton, onCharacter(0));
        QVERIFY(popup->isVisible()); // not even hidden

        // The right button opens the edit menu and leaves the pop-up alone.
        pointer->buttonReleased(Qt::RightButton, QPoint());
        QVERIFY(popup->isVisible());
        auto *menu = window().findChild<QMenu *>(QStringLiteral("kj"));
        QVERIFY(menu->isVisible());
        QVERIFY(!menu->findChild<QAction *>(QStringLiteral("copy"))->isEnabled());
        QVERIFY(!menu->findChild<QAction *>(QStringLiteral("cut"))->isEnabled());
        QVERIFY(menu->findChild<QAction *>(QStringLiteral("paste"))->isEnabled());
        QVERIFY(menu->findChild<QAction *>(QStringLiteral("bjtoqj"))->isVisible());
        menu->hide();
    }

    void popupHidesAfterSevenSharedTicks()
    {
        auto *popup = window().findChild<ReadingPopup *>();
        auto *pointer = window().findChild<PointAndTranslate *>();
        text1()->setPlainText(QStringLiteral("中"));
        text1()->moveCursor(QTextCursor::Start);
        pointer->buttonReleased(Qt::LeftButton, onCharacter(0));
        QCOMPARE(window().toolPanel().idleTicks(), 0);
        for (int i = 0; i < 4; ++i)
            pointer->tick();
        window().toolPanel().tick(); // the tool panel's timer counts too
        window().toolPanel().tick();
        QVERIFY(popup->isVisible());
        pointer->tick();
        QVERIFY(!popup->isVisible());
        QVERIFY(!pointer->timer().isActive());
        QCOMPARE(window().toolPanel().idleTicks(), 0);
    }

    void fullWidthAndClearing()
    {
        text1()->setPlainText(QStringLiteral("Hello, world-2"));
        window().findChild<QAction *>(QStringLiteral("bjtoqj"))->trigger();
        QCOMPARE(text1()->toPlainText(), QStringLiteral("Ｈｅｌｌｏ，　ｗｏｒｌｄー２"));
        // "ー" lies in GBK row A9: it is looked up, has no reading and is left out.
        QCOMPARE(output(), QStringLiteral("Ｈｅｌｌｏ，　ｗｏｒｌｄ２"));
        click("Command13"); // 清除
        QCOMPARE(text1()->toPlainText(), QString());
        QCOMPARE(output(), QString());
    }

    // 将半角转为全角 is one edit: 撤销 takes it back whole (and converts again), 重做 brings
    // it back; each character keeps its format.
    void fullWidthIsOneUndoableEdit()
    {
        text1()->setPlainText(QStringLiteral("ab 中"));
        QTextCursor bold(text1()->document());
        bold.setPosition(0);
        bold.setPosition(1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontWeight(QFont::Bold);
        bold.mergeCharFormat(format);
        window().findChild<QAction *>(QStringLiteral("bjtoqj"))->trigger();
        QCOMPARE(text1()->toPlainText(), QStringLiteral("ａｂ　中"));
        QCOMPARE(output(), QStringLiteral("ａｂ　 zhōnɡ"));
        QTextCursor first(text1()->document());
        first.setPosition(1);
        QCOMPARE(first.charFormat().fontWeight(), int(QFont::Bold));
        first.setPosition(2);
        QCOMPARE(first.charFormat().fontWeight(), int(QFont::Normal));

        // The edit menu offers 撤销 now, with its key.
        window().findChild<PointAndTranslate *>()->buttonReleased(Qt::RightButton, QPoint());
        auto *menu = window().findChild<QMenu *>(QStringLiteral("kj"));
        auto *undo = menu->findChild<QAction *>(QStringLiteral("undo"));
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
        QVERIFY(!menu->findChild<QAction *>(QStringLiteral("redo"))->isEnabled());
        QCOMPARE(menu->findChild<QAction *>(QStringLiteral("selectAll"))->shortcut(),
                 QKeySequence(QKeySequence::SelectAll));
        menu->hide();
        undo->trigger();
        QCOMPARE(text1()->toPlainText(), QStringLiteral("ab 中"));
        QCOMPARE(output(), QStringLiteral("ab  zhōnɡ"));
        text1()->redo();
        QCOMPARE(text1()->toPlainText(), QStringLiteral("ａｂ　中"));

        window().findChild<PointAndTranslate *>()->buttonReleased(Qt::RightButton, QPoint());
        menu->findChild<QAction *>(QStringLiteral("selectAll"))->trigger();
        QCOMPARE(text1()->textCursor().selectedText(), QStringLiteral("ａｂ　中"));
        menu->hide();
    }

    // In the box a line pair reads as one: room after each line of characters, the pinyin
    // lines in a quieter colour. The text is the layout's, so copies and exports are too.
    void aboveBelowLineAppearance()
    {
        click("Option5_3");
        text1()->setPlainText(QStringLiteral("我是中国人。\n好"));
        auto *box = child<QPlainTextEdit>("text2");
        QCOMPARE(output(),
                 QStringLiteral("wǒ shì zhōnɡ ɡuó rén 。 \n我 是   中   国  人  。 \n"
                                "\n\nhǎo \n好  \n"));
        const int space = GuiConversionHost::spaceAfterCharacterLine(*box);
        const QColor quiet = GuiConversionHost::pinyinLineColour(*box);
        QVERIFY(space > 0);
        QVERIFY(quiet != box->palette().color(QPalette::Text));
        int line = 0;
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next(), ++line) {
            const bool pinyin = line % 2 == 0;
            QCOMPARE(block.blockFormat().bottomMargin(), pinyin ? 0.0 : qreal(space));
            if (block.text().isEmpty())
                continue;
            QTextCursor inLine(block);
            inLine.movePosition(QTextCursor::NextCharacter);
            QCOMPARE(inLine.charFormat().hasProperty(QTextFormat::ForegroundBrush), pinyin);
            if (pinyin)
                QCOMPARE(inLine.charFormat().foreground().color(), quiet);
        }

        // The box draws that room: a line of characters sits right under its pinyin, and
        // the next pair starts lower by the room.
        const QTextBlock first = box->document()->begin();
        const int pinyinTop = box->cursorRect(QTextCursor(first)).top();
        const int charactersTop = box->cursorRect(QTextCursor(first.next())).top();
        const int nextPairTop = box->cursorRect(QTextCursor(first.next().next())).top();
        const int lineStep = charactersTop - pinyinTop;
        QVERIFY(lineStep > 0);
        QVERIFY2(qAbs(nextPairTop - charactersTop - (lineStep + space)) <= 1,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(pinyinTop).arg(charactersTop).arg(nextPairTop)));

        box->selectAll();
        box->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), output());

        // The other layouts show their text plain.
        click("Option5_0");
        QCOMPARE(box->document()->begin().next().blockFormat().bottomMargin(), 0.0);
        QVERIFY(!QTextCursor(box->document()).charFormat().hasProperty(QTextFormat::ForegroundBrush));
    }

    // A long output goes into the box in slices with events run between them: 停止 then
    // keeps the whole lines it shows, and a change starts over once the fill has stopped.
    void fillingInSlices()
    {
        click("Option5_3");
        const QString input = QStringLiteral("我是中国人。\n").repeated(3000);
        text1()->setPlainText(input);
        const QString whole = output();
        QVERIFY(whole.size() > 100000);

        QTimer poll;
        int turnsWhileFilling = 0;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (m_program->conversion().host().isFilling() && ++turnsWhileFilling == 2)
                click("Command3"); // 停止
        });
        click("Option5_0");
        poll.start(0);
        click("Option5_3"); // converts again, with the strip and 停止
        poll.stop();
        QVERIFY(turnsWhileFilling >= 2);
        const QString stopped = output();
        QVERIFY(!stopped.isEmpty());
        QVERIFY(stopped.size() < whole.size());
        QVERIFY(whole.startsWith(stopped));
        QVERIFY(stopped.endsWith(QLatin1Char('\n')));
        QVERIFY(!child<QWidget>("Command3")->isVisible());

        bool changed = false;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!changed && m_program->conversion().host().isFilling()) {
                changed = true;
                text1()->setPlainText(QStringLiteral("中文"));
            }
        });
        click("Option5_0");
        poll.start(0);
        click("Option5_3");
        QVERIFY(changed);
        QCOMPARE(output(), QStringLiteral("zhōnɡ wén \n 中   文  \n"));
        QVERIFY(!m_program->conversion().host().isFilling());
    }

    // The box's text and the look of its lines, to compare two fillings of it.
    QStringList pinyinBoxLines()
    {
        QStringList lines;
        const QTextDocument *document = child<QPlainTextEdit>("text2")->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            QTextCursor inLine(block);
            inLine.movePosition(QTextCursor::NextCharacter);
            lines << QStringLiteral("%1|%2|%3")
                         .arg(block.text())
                         .arg(block.blockFormat().bottomMargin())
                         .arg(block.text().isEmpty() ? QString() : inLine.charFormat().foreground().color().name());
        }
        return lines;
    }

    void editsGiveTheWholeConversion_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("modesOff");
        const char *names[] = {"full", "per character", "per word", "above/below"};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("%s", names[i]) << i << false;
            QTest::addRow("%s, polyphones and neutral tones none", names[i]) << i << true;
        }
    }

    // Typing, deleting and pasting in Text1 change only a part of the pinyin box, which ends
    // as a whole conversion fills it: text and looks, at the start, the end, across lines
    // and around the chunk seams.
    void editsGiveTheWholeConversion()
    {
        QFETCH(int, layout);
        QFETCH(bool, modesOff);
        if (modesOff) {
            m_program->conversionSettings().polyphone = PolyphoneMode::None;
            m_program->conversionSettings().neutralTone = NeutralToneMode::None;
        }
        const QString layoutButton = QStringLiteral("Option5_%1").arg(layout);
        child<QAbstractButton>(layoutButton.toLatin1().constData())->click();
        const QStringList pieces = {QStringLiteral("银行行长"),   QStringLiteral("一行人还书。"),
                                    QStringLiteral("漂亮的东西"), QStringLiteral("\n"),
                                    QStringLiteral("\n\n"),       QStringLiteral("ABC 12，"),
                                    QStringLiteral("  "),         QStringLiteral("了不起")};
        quint32 state = 33u + quint32(layout);
        const auto below = [&state](qsizetype n) {
            state = state * 1103515245u + 12345u;
            return qsizetype((state >> 8) % quint32(n));
        };
        QString text;
        while (text.size() < 9000)
            text += pieces[below(pieces.size())];
        text1()->setPlainText(text);
        auto *host = &m_program->conversion().host();
        // Each edit rewrites a part of the box, never all of it.
        int largestChange = 0;
        connect(child<QPlainTextEdit>("text2")->document(), &QTextDocument::contentsChange, this,
                [&](int, int removed, int added) { largestChange = qMax(largestChange, qMax(removed, added)); });
        for (int step = 0; step < 25; ++step) {
            const qsizetype length = text1()->document()->characterCount() - 1;
            const qsizetype seam = (ConversionDriver::kChunkSize / 2) * (1 + below(3)); // CR LF make seams move
            const qsizetype at =
                qBound<qsizetype>(0,
                                  std::array<qsizetype, 4> {below(5), length - below(5), seam + below(9) - 4,
                                                            below(length + 1)}[step % 4],
                                  length);
            QTextCursor cursor(text1()->document());
            cursor.setPosition(int(at));
            cursor.setPosition(int(qMin(length, at + (step % 3 == 0 ? 0 : below(30)))), QTextCursor::KeepAnchor);
            cursor.insertText(step % 3 == 1 ? QString() : pieces[below(pieces.size())].repeated(1 + below(3)));
            QVERIFY(host->holdsOutput());
        }
        const QStringList edited = pinyinBoxLines();
        QVERIFY(largestChange > 0);
        QVERIFY(largestChange < output().size() / 4);
        disconnect(child<QPlainTextEdit>("text2")->document(), nullptr, this, nullptr);
        child<QAbstractButton>(layoutButton.toLatin1().constData())->click(); // converts whole
        QCOMPARE(edited, pinyinBoxLines());
    }

    // A long paste comes into Text1 in slices, each converted as it comes; 撤销 takes the
    // paste back whole.
    void longPasteInSlices()
    {
        text1()->setPlainText(QStringLiteral("前"));
        const QString pasted = QStringLiteral("我是中国人。\n银行行长\n").repeated(2000);
        QGuiApplication::clipboard()->setText(pasted);
        auto *box = qobject_cast<SlicedPasteBox *>(text1());
        QVERIFY(box);
        text1()->moveCursor(QTextCursor::End);
        text1()->paste();
        QVERIFY(box->isPasting());
        QVERIFY(text1()->toPlainText().size() < pasted.size());
        QTRY_VERIFY(!box->isPasting());
        QCOMPARE(text1()->toPlainText(), QStringLiteral("前") + pasted);
        QCOMPARE(text1()->textCursor().position(), pasted.size() + 1);
        const QString converted = output();
        click("Option5_0");
        QCOMPARE(converted, output());
        text1()->undo();
        QCOMPARE(text1()->toPlainText(), QStringLiteral("前"));
        QCOMPARE(output(), QStringLiteral("qián"));
    }

    // 停止 during a long paste: the rest of the paste goes in unconverted, and the next
    // change converts again.
    void stopDuringALongPaste()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("我是中国人。\n").repeated(5000));
        auto *box = qobject_cast<SlicedPasteBox *>(text1());
        text1()->paste();
        QVERIFY(box->isPasting());
        const QString first = output();
        QVERIFY(!first.isEmpty());
        click("Command3");
        QTRY_VERIFY(!box->isPasting());
        QCOMPARE(output(), first);
        text1()->moveCursor(QTextCursor::End);
        text1()->insertPlainText(QStringLiteral("好"));
        QVERIFY(output().endsWith(QStringLiteral("rén。\n hǎo")));
        QCOMPARE(output().count(QStringLiteral("rén")), 5000);
    }

    // The above/below layout's font keeps every pinyin letter one column and a hanzi two.
    void alignedFont()
    {
        const QFontMetricsF metrics(DesignFonts::mono(16));
        const qreal column = metrics.horizontalAdvance(QLatin1Char('a'));
        for (const char16_t *letter : {u"ā", u"ǖ", u"ü", u"ɡ", u"ê", u" "})
            QCOMPARE(metrics.horizontalAdvance(QString::fromUtf16(letter)), column);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("中")), 2 * column);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("。")), 2 * column);
    }
};

QTEST_MAIN(ConversionPageTest)
#include "ConversionPageTest.moc"
