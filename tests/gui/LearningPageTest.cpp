#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/study/StudyItems.h"
#include "core/study/StudyMessages.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/Speaker.h"
#include "gui/study/LearningPage.h"
#include "support/Controls.h"
#include "support/FakeMessageBoxes.h"
#include "support/TemporaryOptionFile.h"

namespace {

using Answer = MessageBoxes::Answer;

// A learning page over the real tables, with a temporary option.ini, recorded message
// boxes and a voice that notes what it says ("wait 中", "async 中").
class NotingSpeaker final : public Speaker
{
public:
    explicit NotingSpeaker(QStringList &said)
        : m_said(said)
    {
    }
    void speakAsync(const QString &text) override { m_said.append(QStringLiteral("async ") + text); }
    void speakAndWait(const QString &text) override { m_said.append(QStringLiteral("wait ") + text); }
    void stopSpeaking() override { }
    void applyVoiceSettings(const VoiceSettings &) override { }

private:
    QStringList &m_said;
};

struct PageFixture
{
    explicit PageFixture(const StudyItems &items, IniFile &settings)
    {
        page = std::make_unique<LearningPage>(items, QRandomGenerator(7),
                                              LearningPage::Services {boxes, settings, speaker});
    }

    template <typename T> T *child(const QString &name) const { return control<T>(*page, name); }
    QAbstractButton *button(const char *name) const { return child<QAbstractButton>(QLatin1String(name)); }
    QString character() const { return child<QLabel>(QStringLiteral("Label4"))->text(); }
    QString reading() const { return child<QLabel>(QStringLiteral("Label9"))->text(); }
    QTextEdit *text5() const { return child<QTextEdit>(QStringLiteral("text5")); }
    QTimer *timer() const { return child<QTimer>(QStringLiteral("Timer1")); }
    void next(int times = 1) const
    {
        for (int i = 0; i < times; ++i)
            button("Command20")->click();
    }
    void tick(int times = 1) const
    {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(timer(), "timeout");
    }
    QStringList texts() const
    {
        QStringList shown;
        for (const FakeMessageBoxes::Shown &box : boxes.shown())
            shown.append(box.text);
        return shown;
    }

    FakeMessageBoxes boxes;
    QStringList said;
    NotingSpeaker speaker {said};
    std::unique_ptr<LearningPage> page;
};

QString text(const StudyMessage &message)
{
    return message.text.toString();
}

} // namespace

class LearningPageTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};
    StudyItems m_items {m_dictionary};

private slots:
    // By 下一个: the 2500th step shows 罐 with its pinyin and reads it; the next asks whether to
    // start again; Cancel asks again at the next press, OK starts again at 一.
    void commonSetEndsByButton()
    {
        TemporaryOptionFile ini;
        PageFixture f(m_items, ini.ini());
        f.next(2500);
        QCOMPARE(f.character(), "罐");
        QCOMPARE(f.reading(), "ɡuàn");
        QCOMPARE(f.said.size(), 2500);
        QCOMPARE(f.said.back(), "wait 罐");
        QVERIFY(f.boxes.shown().isEmpty());

        f.boxes.queueAnswer(Answer::Cancel);
        f.next();
        f.boxes.queueAnswer(Answer::Ok);
        f.next();
        QCOMPARE(f.texts(), QStringList(2, text(StudyMessages::endOfSource)));
        QCOMPARE(f.boxes.shown().front().buttons, MessageBoxes::Buttons::OkCancel);
        QCOMPARE(f.character(), "罐");
        f.next();
        QCOMPARE(f.character(), "一");
        QCOMPARE(f.reading(), "yī");
    }

    // 自动 runs the timer at 中速, a choice in the list sets its speed; the timer goes on at 一
    // after 罐 without a question, reading each character aloud unless 自动朗读文字 is off.
    // The pinyin label is hidden with 自动显示拼音 but still follows; the speaker picture reads.
    void commonSetGoesOnByTimer()
    {
        TemporaryOptionFile ini;
        PageFixture f(m_items, ini.ini());
        auto *speeds = f.child<QComboBox>(QStringLiteral("Combo1"));
        QVERIFY(speeds->isHidden());
        QCOMPARE(f.timer()->interval(), 2000);
        QVERIFY(!f.timer()->isActive());

        f.button("Option9_1")->click();
        QVERIFY(f.timer()->isActive());
        QVERIFY(!speeds->isHidden());
        QCOMPARE(speeds->currentText(), "中速");
        QCOMPARE(f.timer()->interval(), 1800);
        speeds->setCurrentIndex(0);
        emit speeds->textActivated(speeds->currentText());
        QCOMPARE(f.timer()->interval(), 400);
        QVERIFY(f.timer()->isActive());

        f.tick(2500);
        QCOMPARE(f.character(), "罐");
        f.button("Check4")->click();
        f.button("Check3")->click();
        f.tick();
        QCOMPARE(f.character(), "一");
        QCOMPARE(f.reading(), "yī");
        QVERIFY(f.child<QLabel>(QStringLiteral("Label9"))->isHidden());
        QVERIFY(f.boxes.shown().isEmpty());
        QCOMPARE(f.said.size(), 2500);

        emit f.child<ClickableLabel>(QStringLiteral("Picture2"))->clicked();
        QCOMPARE(f.said.back(), "async 一");

        f.page->leavePage();
        QVERIFY(!f.timer()->isActive());
        QVERIFY(speeds->isHidden());
        QVERIFY(f.button("Option9_0")->isChecked());
    }

    // Text typed into text5 selects 自定义; ordered steps select each shown character in the
    // box; a tick after the box was emptied stops the timer with its message.
    void customTextSteps()
    {
        TemporaryOptionFile ini;
        PageFixture f(m_items, ini.ini());
        f.text5()->setPlainText(QStringLiteral("第一，第二"));
        QVERIFY(f.button("Option6_2")->isChecked());
        QString shown;
        QString selected;
        for (int i = 0; i < 4; ++i) {
            f.next();
            shown += f.character();
            selected += f.text5()->textCursor().selectedText();
        }
        QCOMPARE(shown, "第一第二");
        QCOMPARE(selected, "第一第二");
        QCOMPARE(f.text5()->textCursor().selectionStart(), 4);

        f.button("Check4")->click();
        f.button("Option9_1")->click();
        f.tick();
        QCOMPARE(f.character(), "第");
        f.text5()->clear();
        QVERIFY(f.button("Option6_2")->isChecked());
        f.tick();
        QCOMPARE(f.texts(), QStringList {text(StudyMessages::emptyCustomText)});
        QVERIFY(!f.timer()->isActive());
        QVERIFY(f.button("Option9_0")->isChecked());

        // 自动 with the box empty is refused the same way.
        f.boxes.clear();
        f.button("Option9_1")->click();
        QCOMPARE(f.texts(), QStringList {text(StudyMessages::emptyCustomText)});
        QVERIFY(!f.timer()->isActive());
        QVERIFY(f.button("Option9_0")->isChecked());
    }

    // Saved in one page and opened in a fresh one (as after a restart): the next step goes on
    // after the saved character.
    void progressRoundTrip_data()
    {
        QTest::addColumn<QString>("customText");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("reopenedText");
        QTest::addColumn<QString>("next");

        const QStringList saved {text(StudyMessages::learnProgressSaved)};
        QTest::newRow("common set to 丁") << QString() << 5 << "丁" << saved << QString() << "厂";
        QTest::newRow("custom text to 学") << "我们学习汉字" << 3 << "学" << saved << "我们学习汉字"
                                           << "习";
        QTest::newRow("blanks and quotes") << "  \"中国\"人 " << 2 << "国" << saved << "  \"中国\"人 "
                                           << "人";
        QTest::newRow("line breaks") << "第一行\n第二行" << 4 << "第"
                                     << QStringList {text(StudyMessages::lineBreaksRemoved),
                                                     text(StudyMessages::learnProgressSaved)}
                                     << "第一行第二行"
                                     << "二";
        QTest::newRow("emoji") << "😀中国" << 1 << "中" << saved << "?中国"
                               << "国";
        const QString long300 = m_items.commonSet().first(300).toString();
        QTest::newRow("300 characters") << long300 << 200 << QString(long300[199]) << saved << long300
                                        << QString(long300[200]);
    }

    void progressRoundTrip()
    {
        QFETCH(QString, customText);
        QFETCH(int, steps);
        QFETCH(QString, saved);
        QFETCH(QStringList, messages);
        QFETCH(QString, reopenedText);
        QFETCH(QString, next);

        TemporaryOptionFile ini;
        {
            PageFixture f(m_items, ini.ini());
            f.text5()->setPlainText(customText);
            f.next(steps);
            QCOMPARE(f.character(), saved);
            // The caret the user moves is not what is saved.
            f.text5()->moveCursor(QTextCursor::Start);
            f.button("Command21")->click();
            QCOMPARE(f.texts(), messages);
        }

        PageFixture f(m_items, ini.ini());
        f.button("Option7_1")->click();
        f.button("Command17")->click();
        QVERIFY(f.boxes.shown().isEmpty());
        QCOMPARE(f.character(), saved);
        QVERIFY(!f.reading().isEmpty());
        QVERIFY(f.button(customText.isEmpty() ? "Option6_0" : "Option6_2")->isChecked());
        QVERIFY(f.button("Option7_0")->isChecked());
        QCOMPARE(f.text5()->toPlainText(), reopenedText);
        if (!customText.isEmpty())
            QCOMPARE(f.text5()->textCursor().selectedText(), saved);
        QVERIFY(f.said.isEmpty());
        f.next();
        QCOMPARE(f.character(), next);
    }

    // A record that cannot be opened gets one message and leaves the page as it was; no
    // record resets the big label.
    void recordsThatDoNotOpen_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("character");

        const QString damaged = text(StudyMessages::learnProgressDamaged);
        QTest::newRow("scope 5") << "项目=5\n进度=丁" << damaged << "乙";
        QTest::newRow("not in the set") << "项目=1\n进度=丁" << damaged << "乙";
        QTest::newRow("custom without text") << "项目=2\n进度=学\n内容=\n记录=0" << damaged << "乙";
        QTest::newRow("deleted") << "项目=\n进度=" << text(StudyMessages::noLearnProgress) << "拼 ";
    }

    // 打开进度 after 删除进度 shows the page as it started, not the last character with its
    // reading, nor the start character with the last reading.
    void openAfterDelete()
    {
        TemporaryOptionFile ini;
        PageFixture f(m_items, ini.ini());
        f.next(3);
        f.button("Command21")->click();
        f.button("Command22")->click();
        f.button("Command17")->click();
        QCOMPARE(f.texts().back(), text(StudyMessages::noLearnProgress));
        QCOMPARE(f.character(), "拼 ");
        QCOMPARE(f.reading(), "pīn");
    }

    // Enter steps as 下一个 does, on the button and elsewhere on the page, but not in text5,
    // which takes its line breaks. A character selected in the custom text is read as the
    // conversion reads it there.
    void enterSteps()
    {
        TemporaryOptionFile ini;
        PageFixture f(m_items, ini.ini());
        f.page->show();
        QTest::keyClick(f.button("Command20"), Qt::Key_Return);
        QCOMPARE(f.character(), "一");
        QTest::keyClick(f.button("Option7_0"), Qt::Key_Enter);
        QCOMPARE(f.character(), "乙");
        QTest::keyClick(f.page.get(), Qt::Key_Return);
        QCOMPARE(f.character(), "二");
        QTest::keyClick(f.text5(), Qt::Key_Return);
        QCOMPARE(f.character(), "二");

        f.text5()->setPlainText(QStringLiteral("慢慢地走"));
        f.next(3);
        QCOMPARE(f.character(), "地");
        QCOMPARE(f.reading(), "de");
    }

    void recordsThatDoNotOpen()
    {
        QFETCH(QString, record);
        QFETCH(QString, message);
        QFETCH(QString, character);
        TemporaryOptionFile ini;
        QVERIFY(ini.putText(QStringLiteral("[学习进度]\r\n") + record.replace(u'\n', QStringLiteral("\r\n"))));
        PageFixture f(m_items, ini.ini());
        f.next(2);
        f.button("Command17")->click();
        QCOMPARE(f.texts(), QStringList {message});
        QCOMPARE(f.character(), character);
        QVERIFY(f.button("Option6_0")->isChecked());
        QVERIFY(f.text5()->toPlainText().isEmpty());
        f.next();
        QCOMPARE(f.character(), "二");
    }
};

QTEST_MAIN(LearningPageTest)
#include "LearningPageTest.moc"
