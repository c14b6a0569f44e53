#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/settings/UserStatisticsStore.h"
#include "core/study/StudyItems.h"
#include "core/study/StudyMessages.h"
#include "core/study/ToneDigitRule.h"
#include "gui/study/TestPage.h"
#include "support/Controls.h"
#include "support/FakeMessageBoxes.h"
#include "support/TemporaryOptionFile.h"

namespace {

using Answer = MessageBoxes::Answer;

// A test page over the real tables, with a temporary option.ini and statistics store.
struct PageFixture
{
    PageFixture(const StudyItems &items, const ToneDigitRule &rule, TemporaryOptionFile &ini)
        : statistics(ini.folder() + QStringLiteral("/kolu.conf"))
        , page(items, rule, QRandomGenerator(3), TestPage::Services {boxes, ini.ini(), statistics})
    {
    }

    template <typename T> T *child(const QString &name) const { return control<T>(page, name); }
    QAbstractButton *button(const char *name) const { return child<QAbstractButton>(QLatin1String(name)); }
    QLabel *label(const QString &name) const { return child<QLabel>(name); }
    QLineEdit *answerBox(int i) const { return child<QLineEdit>(QStringLiteral("Text6_%1").arg(i)); }
    QString slotText(const char *label, int i) const
    {
        return this->label(QStringLiteral("%1_%2").arg(QLatin1String(label)).arg(i))->text();
    }
    // Label5(0 … 19) in a row.
    QString characters() const
    {
        QString all;
        for (int i = 0; i < 20; ++i)
            all += slotText("Label5", i);
        return all;
    }
    QString figures() const
    {
        QStringList shown;
        for (int i = 0; i < 4; ++i)
            shown.append(label(QStringLiteral("SkinLabel8_%1").arg(i))->text());
        return shown.join(u' ');
    }
    QStringList texts() const
    {
        QStringList shown;
        for (const FakeMessageBoxes::Shown &box : boxes.shown())
            shown.append(box.text);
        return shown;
    }
    // Every answer box filled, so that 下一组题 does not ask.
    void answerAll(const QString &answer) const
    {
        for (int i = 0; i < 20; ++i)
            answerBox(i)->setText(answer);
    }

    FakeMessageBoxes boxes;
    UserStatisticsStore statistics;
    TestPage page;
};

QString text(const StudyMessage &message)
{
    return message.text.toString();
}

} // namespace

class TestPageTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};
    StudyItems m_items {m_dictionary};
    ToneDigitRule m_rule {TableTexts::embeddedToneTable()};
    // "āng" -> "ang1": the tone table read backwards, longest marked finals first.
    QList<std::pair<QString, QString>> m_keys;

    // The keys a user types for a reading, digit after the syllable: "dīnɡ" -> "ding1".
    QString typedKeys(QString reading) const
    {
        reading.replace(u'ɡ', u'g');
        for (const auto &[marked, key] : m_keys) {
            if (reading.endsWith(marked))
                return reading.chopped(marked.size()) + key;
        }
        return reading;
    }

private slots:
    void initTestCase()
    {
        static const QRegularExpression entry(QStringLiteral("(\\w+\\d)\\(([^)]+)\\)"));
        for (const QRegularExpressionMatch &match : entry.globalMatch(TableTexts::embeddedToneTable()))
            m_keys.append({match.captured(2), match.captured(1)});
        std::stable_sort(m_keys.begin(), m_keys.end(),
                         [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
        QCOMPARE(m_keys.size(), 105);
    }

    // 开始测试 draws 一 … 三; 20 answers typed with tone digits, Enter going on from box to box
    // and from the 20th to the first; 结束测试 shows readings and marks and adds the test to
    // the overall figures in the store.
    void twentyAnswersTypedAndGraded()
    {
        TemporaryOptionFile ini;
        PageFixture f(m_items, m_rule, ini);
        QVERIFY(!f.label(QStringLiteral("Picture1"))->isHidden());
        QVERIFY(!f.button("Command24")->isEnabled());
        QVERIFY(!f.button("Command10")->isEnabled());
        QCOMPARE(f.button("Command24")->toolTip(), "结束本次测试并进行系统评分");
        QCOMPARE(f.button("Command10")->toolTip(), "请测试完后单击结束测试按钮");

        f.button("Command23")->click();
        QCOMPARE(f.texts(), QStringList {text(StudyMessages::testStarts)});
        QCOMPARE(f.characters(), m_items.commonSet().first(20));
        QVERIFY(f.label(QStringLiteral("Picture1"))->isHidden());
        QVERIFY(!f.button("Command23")->isEnabled());
        QVERIFY(f.button("Command24")->isEnabled() && f.button("Command10")->isEnabled());
        QCOMPARE(f.page.focusWidget(), f.answerBox(0));

        // 十, 卜 and 九 wrong: another tone, capitals, another tone. 几 answered by its other
        // reading and 二 with a trailing blank are right.
        const QMap<int, QString> wrong {
            {3, QStringLiteral("shi4")}, {7, QStringLiteral("BU3")}, {11, QStringLiteral("jiu4")}};
        const QMap<int, QString> alsoRight {{12, QStringLiteral("ji1")}, {2, QStringLiteral("er4 ")}};
        QStringList readings;
        for (int i = 0; i < 20; ++i) {
            const QChar character = m_items.commonSet()[i];
            readings.append(m_items.standardReadings(character).join(u'/'));
            QLineEdit *box = f.answerBox(i);
            QTest::keyClicks(box,
                             wrong.value(i, alsoRight.value(i, typedKeys(m_items.reading(character)->toString()))));
            if (i == 19)
                break; // Enter in the 20th box, every box answered, would go on to the next group.
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(f.page.focusWidget(), f.answerBox(i + 1));
        }
        QCOMPARE(readings[12], "jǐ/jī");
        QCOMPARE(f.answerBox(4)->text(), "dīng");

        f.button("Command24")->click();
        QCOMPARE(f.boxes.shown().size(), 1);
        QCOMPARE(f.figures(), "20 85% 20 85");
        QCOMPARE(f.statistics.count(), "20");
        QCOMPARE(f.statistics.right(), "0.85");
        QVERIFY(f.button("Command23")->isEnabled());
        QVERIFY(!f.button("Command24")->isEnabled() && !f.button("Command10")->isEnabled());
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(f.slotText("Label7", i), readings[i]);
            QCOMPARE(f.slotText("Label11", i), wrong.contains(i) ? "×" : "√");
            QVERIFY(!f.label(QStringLiteral("Label7_%1").arg(i))->isHidden());
        }
        // The answer as graded, with the table's script g.
        QCOMPARE(f.answerBox(4)->text(), "dīnɡ");
    }

    // A whole test from the keyboard alone: Enter on 开始测试, the answers typed with Enter
    // between them, Enter in the 20th box grades the group and draws the next (its result
    // stays readable), Ctrl+Enter ends the test. With a box left empty, Enter in the 20th
    // goes back to the first.
    void wholeTestFromTheKeyboard()
    {
        TemporaryOptionFile ini;
        PageFixture f(m_items, m_rule, ini);
        f.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.page));
        const auto typeInFocus = [&](const QString &keys) {
            for (QChar key : keys)
                QTest::keyClick(f.page.focusWidget(), key.toLatin1());
        };
        const auto press = [&](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(f.page.focusWidget(), Qt::Key_Return, modifiers);
        };

        f.button("Command23")->setFocus();
        press();
        QCOMPARE(f.texts(), QStringList {text(StudyMessages::testStarts)});
        QCOMPARE(f.characters(), m_items.commonSet().first(20));
        QCOMPARE(f.page.focusWidget(), f.answerBox(0));

        // Group 1: every answer right but the 4th (十).
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(f.page.focusWidget(), f.answerBox(i));
            const QChar character = m_items.commonSet()[i];
            typeInFocus(i == 3 ? QStringLiteral("shi4") : typedKeys(m_items.reading(character)->toString()));
            press();
        }
        QCOMPARE(f.characters(), m_items.commonSet().sliced(20, 20));
        QCOMPARE(f.figures(), "20 95% 0 0");
        QCOMPARE(f.page.focusWidget(), f.answerBox(0));
        const QLabel *last = f.label(QStringLiteral("lastGroupResult"));
        QVERIFY(!last->isHidden());
        QCOMPARE(last->text(), "上一组：对 19 个，共 20 个。");
        QAbstractButton *details = f.button("lastGroupDetails");
        QVERIFY(!details->isHidden());
        f.boxes.clear();
        details->click();
        QCOMPARE(f.texts(), QStringList {"上一组：对 19 个，共 20 个。\n十  shí（答：shì）"});
        QCOMPARE(f.page.focusWidget(), f.answerBox(0));

        // Group 2: one box left empty, Enter in the 20th goes back to the first.
        for (int i = 0; i < 20; ++i) {
            if (i != 5)
                typeInFocus(typedKeys(m_items.reading(m_items.commonSet()[20 + i])->toString()));
            if (i < 19)
                press();
        }
        press();
        QCOMPARE(f.page.focusWidget(), f.answerBox(0));
        QCOMPARE(f.characters(), m_items.commonSet().sliced(20, 20));

        // Ctrl+Enter ends the test (the empty box is asked about: Yes).
        f.boxes.clear();
        f.boxes.queueAnswer(Answer::Yes);
        press(Qt::ControlModifier);
        QCOMPARE(f.texts(), QStringList {text(StudyMessages::emptyAnswersAtEnd)});
        QCOMPARE(f.figures(), "40 95% 40 95");
        QCOMPARE(f.slotText("Label11", 5), "×");
        QCOMPARE(last->text(), "上方的读音都算对。");
        QVERIFY(last->toolTip().startsWith(QStringLiteral("单独出现的字，它的每个标准读音都对")));
        QVERIFY(f.button("lastGroupDetails")->isHidden());
        QCOMPARE(f.slotText("Label11", 6), "√");
        QVERIFY(f.button("Command23")->isEnabled());

        // Enter on 开始测试 starts the next test; the last group's line goes.
        f.button("Command23")->setFocus();
        press();
        QVERIFY(last->isHidden());
        QVERIFY(f.button("Command24")->isEnabled());
    }

    // 下一组题 asks about empty boxes (No changes nothing), then grades silently and draws
    // the next 20 characters, none shared with the group before.
    void nextGroup()
    {
        TemporaryOptionFile ini;
        PageFixture f(m_items, m_rule, ini);
        f.button("Command23")->click();
        f.boxes.clear();
        f.answerBox(0)->setText(QStringLiteral("yī"));
        f.boxes.queueAnswer(Answer::No);
        f.button("Command10")->click();
        QCOMPARE(f.texts(), QStringList {text(StudyMessages::emptyAnswersAtNextGroup)});
        QCOMPARE(f.boxes.shown().front().buttons, MessageBoxes::Buttons::YesNo);
        QCOMPARE(f.characters(), m_items.commonSet().first(20));
        QCOMPARE(f.answerBox(0)->text(), "yī");

        f.boxes.queueAnswer(Answer::Yes);
        f.button("Command10")->click();
        QCOMPARE(f.characters(), m_items.commonSet().sliced(20, 20));
        QCOMPARE(f.answerBox(0)->text(), QString());
        QCOMPARE(f.figures(), "20 5% 0 0");
        QVERIFY(f.label(QStringLiteral("Label7_0"))->isHidden());
    }

    // 导入文本 asks for the import (which fills Text7) and disables 保存进度; the ordered draw
    // offers the text's last character and wraps; a text without items cannot start.
    void importedText_data()
    {
        QTest::addColumn<QString>("imported");
        QTest::addColumn<QString>("characters");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("line break at the end")
            << "中国。人民\n"
            << QString("中国人民").repeated(5) << QStringList {text(StudyMessages::testStarts)};
        QTest::newRow("no line break") << "中国。人民" << QString("中国人民").repeated(5)
                                       << QStringList {text(StudyMessages::testStarts)};
        QTest::newRow("ASCII only") << "abc 123\n" << QString() << QStringList {text(StudyMessages::drawFailedAtStart)};
        QTest::newRow("nothing imported") << "" << QString() << QStringList {text(StudyMessages::noImportedText)};
    }

    void importedText()
    {
        QFETCH(QString, imported);
        QFETCH(QString, characters);
        QFETCH(QStringList, messages);
        TemporaryOptionFile ini;
        PageFixture f(m_items, m_rule, ini);
        QTextEdit *text7 = f.child<QTextEdit>(QStringLiteral("Text7"));
        QVERIFY(text7->isHidden());
        QSignalSpy asked(&f.page, &TestPage::importTextRequested);
        connect(&f.page, &TestPage::importTextRequested, text7, [&] { text7->setPlainText(imported); });

        const QLabel *info = f.label(QStringLiteral("importedTextInfo"));
        f.button("Option4_3")->click();
        QCOMPARE(asked.size(), 1);
        QVERIFY(!f.button("Command26")->isEnabled());
        // The import is confirmed beside the sources.
        QCOMPARE(info->isHidden(), imported.isEmpty());
        if (!imported.isEmpty())
            QVERIFY(info->text().startsWith(QStringLiteral("已导入测试文本")));
        f.button("Command23")->click();
        QCOMPARE(f.texts(), messages);
        QCOMPARE(f.characters(), characters);
        QCOMPARE(f.button("Command23")->isEnabled(), characters.isEmpty());

        f.button("Option4_0")->click();
        QVERIFY(f.button("Command26")->isEnabled());
        QCOMPARE(asked.size(), 1);
    }

    // Saved after two ordered groups, opened in a fresh page: the group 下一组题 would have
    // drawn, the test running with its figures afresh. Random groups and broken records are
    // refused with their messages.
    void progress()
    {
        TemporaryOptionFile ini;
        {
            PageFixture f(m_items, m_rule, ini);
            f.button("Command23")->click();
            f.answerAll(QStringLiteral("x"));
            f.button("Command10")->click();
            f.boxes.clear();
            f.button("Command26")->click();
            QCOMPARE(f.texts(), QStringList {text(StudyMessages::testProgressSaved)});
            QCOMPARE(ini.ini().read(u"测试进度", u"进度", {}), "乞");
        }
        PageFixture f(m_items, m_rule, ini);
        f.button("Option4_2")->click();
        f.button("Option8_1")->click();
        f.button("Command25")->click();
        QVERIFY(f.boxes.shown().isEmpty());
        QCOMPARE(f.characters(), m_items.commonSet().sliced(40, 20));
        QVERIFY(f.button("Option4_0")->isChecked() && f.button("Option8_0")->isChecked());
        QVERIFY(f.label(QStringLiteral("Picture1"))->isHidden());
        QVERIFY(!f.button("Command23")->isEnabled() && f.button("Command10")->isEnabled());
        QCOMPARE(f.figures(), "0 0% 0 0");

        f.button("Option8_1")->click();
        f.answerAll(QStringLiteral("x"));
        f.button("Command10")->click();
        f.button("Command26")->click();
        QCOMPARE(f.texts(), QStringList {text(StudyMessages::testSaveInRandomOrder)});

        f.boxes.clear();
        f.button("Command27")->click();
        f.button("Command25")->click();
        QVERIFY(ini.putText(QStringLiteral("[测试进度]\r\n项目=7\r\n进度=一\r\n")));
        f.button("Command25")->click();
        QCOMPARE(f.texts(),
                 (QStringList {text(StudyMessages::testProgressDeleted), text(StudyMessages::noTestProgress),
                               text(StudyMessages::testProgressDamaged)}));
    }

    // Showing the page reads the overall figures from the store.
    void overallFiguresWhenShown()
    {
        TemporaryOptionFile ini;
        PageFixture f(m_items, m_rule, ini);
        f.statistics.setFigures({QStringLiteral("100"), QStringLiteral("0.29")});
        f.page.showPage();
        QCOMPARE(f.figures(), "0 0% 100 29");
    }
};

QTEST_MAIN(TestPageTest)
#include "TestPageTest.moc"
