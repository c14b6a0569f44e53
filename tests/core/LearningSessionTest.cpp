#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/study/LearningSession.h"
#include "core/study/LearningSpeed.h"
#include "core/study/StudyItems.h"
#include "core/study/StudyMessages.h"

namespace {

using Result = LearningStep::Result;

// The characters of n steps, "|" for a step that showed nothing.
QString steps(LearningSession &session, int n, StepTrigger trigger = StepTrigger::Button)
{
    QString shown;
    for (int i = 0; i < n; ++i) {
        const LearningStep step = session.step(trigger);
        shown += step.result == Result::Shown ? step.character : QStringLiteral("|");
    }
    return shown;
}

} // namespace

class LearningSessionTest : public QObject
{
    Q_OBJECT

private:
    Dictionary m_dictionary {TableTexts::embedded()};
    StudyItems m_items {m_dictionary};

    LearningSession session(quint32 seed = 1) const { return LearningSession(m_items, QRandomGenerator(seed)); }

private slots:
    // 2500 steps show the set, 罐 last; the closing space and tab are no steps, so the next
    // press asks, and asks again after Cancel; after OK the order starts again at 一.
    void orderedEndByButton()
    {
        LearningSession s = session();
        const LearningStep first = s.step(StepTrigger::Button);
        QCOMPARE(first.character, "一");
        QCOMPARE(first.reading, "yī");
        QCOMPARE(first.selectionStart, -1);
        QCOMPARE(steps(s, 4), "乙二十丁");
        QString rest = steps(s, 2495);
        QCOMPARE(rest.back(), QChar(u'罐'));
        QVERIFY(!rest.contains(u'|'));
        QCOMPARE(s.learnPos(), 2500);

        for (int ask = 0; ask < 2; ++ask) {
            const LearningStep end = s.step(StepTrigger::Button);
            QCOMPARE(end.result, Result::EndOfSource);
            QCOMPARE(end.message, StudyMessages::endOfSource);
            QVERIFY(end.character.isEmpty());
        }
        s.restartFromBeginning();
        QCOMPARE(steps(s, 2), "一乙");
    }

    // The timer goes on at 一 after 罐, without a question.
    void orderedEndByTimer()
    {
        LearningSession s = session();
        QCOMPARE(s.chooseMode(LearnMode::Automatic).mode, LearnMode::Automatic);
        const QString shown = steps(s, 2502, StepTrigger::Timer);
        QCOMPARE(shown.sliced(2499), "罐一乙");
        QCOMPARE(s.mode(), LearnMode::Automatic);
    }

    // Custom texts in order by button: only items are shown, each selected in the box.
    void orderedCustomTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<qint64>>("selections");

        QTest::newRow("full-width comma passed over") << "第一，第二"
                                                      << "第一第二|" << QList<qint64> {0, 1, 3, 4};
        QTest::newRow("ASCII and braces: the end at once") << "a { b } c"
                                                           << "|" << QList<qint64> {};
        QTest::newRow("tab and line break passed over") << "中\t国\r\n人"
                                                        << "中国人|" << QList<qint64> {0, 2, 5};
        QTest::newRow("last character and closing line break") << "中国。人民\r\n"
                                                               << "中国人民|" << QList<qint64> {0, 1, 3, 4};
        QTest::newRow("emoji passed over") << "😀中"
                                           << "中|" << QList<qint64> {2};
    }

    void orderedCustomTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QList<qint64>, selections);
        LearningSession s = session();
        const LearnControlOutcome changed = s.customTextChanged(text);
        QVERIFY(changed.scopeChanged);
        QCOMPARE(s.scope(), LearnScope::Custom);
        QString seen;
        QList<qint64> selected;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const LearningStep step = s.step(StepTrigger::Button);
            if (step.result == Result::Shown) {
                seen += step.character;
                selected.append(step.selectionStart);
                QVERIFY(step.focusCustomText);
                QVERIFY(!step.reading.isEmpty());
            } else {
                QCOMPARE(step.result, Result::EndOfSource);
                seen += u'|';
            }
        }
        QCOMPARE(seen, shown);
        QCOMPARE(selected, selections);
    }

    // Random order: the source's different items, each once before any comes again.
    void randomCustomTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("items");

        QTest::newRow("中国: the last character too") << "中国"
                                                      << "中国";
        QTest::newRow("中 alone") << "中"
                                  << "中";
        QTest::newRow("repeats and symbols") << "中国中国，人\t{}"
                                             << "中国人";
    }

    void randomCustomTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, items);
        for (quint32 seed = 1; seed <= 20; ++seed) {
            LearningSession s = session(seed);
            s.customTextChanged(text);
            s.chooseDirection(LearnDirection::Random);
            for (int round = 0; round < 3; ++round) {
                QString drawn;
                for (qsizetype i = 0; i < items.size(); ++i) {
                    const LearningStep step = s.step(round == 1 ? StepTrigger::Timer : StepTrigger::Button);
                    QCOMPARE(step.result, Result::Shown);
                    QCOMPARE(step.selectionStart, -1);
                    drawn += step.character;
                }
                std::sort(drawn.begin(), drawn.end());
                QString sorted = items;
                std::sort(sorted.begin(), sorted.end());
                QCOMPARE(drawn, sorted);
            }
            QCOMPARE(s.learnPos(), 0);
        }
    }

    // A text without items says so at the first random step, by button or timer; the
    // timer stops.
    void randomWithoutItems()
    {
        LearningSession s = session();
        s.customTextChanged(QStringLiteral("a { b } c"));
        s.chooseDirection(LearnDirection::Random);
        const LearningStep byButton = s.step(StepTrigger::Button);
        QCOMPARE(byButton.result, Result::NoItems);
        QCOMPARE(byButton.message, StudyMessages::noChineseInCustomText);
        s.chooseMode(LearnMode::Automatic);
        const LearningStep byTimer = s.step(StepTrigger::Timer);
        QCOMPARE(byTimer.result, Result::NoItems);
        QCOMPARE(byTimer.mode, LearnMode::Manual);
        QCOMPARE(s.mode(), LearnMode::Manual);
    }

    // The ordered timer on a text without items stops too, instead of going round.
    void orderedTimerWithoutItems()
    {
        LearningSession s = session();
        s.customTextChanged(QStringLiteral("abc"));
        s.chooseMode(LearnMode::Automatic);
        const LearningStep step = s.step(StepTrigger::Timer);
        QCOMPARE(step.result, Result::NoItems);
        QCOMPARE(step.message, StudyMessages::noChineseInCustomText);
        QCOMPARE(s.mode(), LearnMode::Manual);
    }

    // Random steps through a study set: all 2500 once, never the closing space or tab;
    // the next round again all 2500.
    void randomCommonSet()
    {
        LearningSession s = session(99);
        s.chooseDirection(LearnDirection::Random);
        for (int round = 0; round < 2; ++round) {
            QSet<QChar> seen;
            for (int i = 0; i < 2500; ++i)
                seen.insert(s.step(StepTrigger::Button).character[0]);
            QCOMPARE(seen.size(), 2500);
            QVERIFY(!seen.contains(u' ') && !seen.contains(u'\t'));
        }
    }

    // An empty custom box: the button says so; a tick stops the timer; 自动 and 自定义
    // during 自动 stay or fall back to 手动.
    void emptyCustomText()
    {
        LearningSession s = session();
        s.chooseScope(LearnScope::Custom);
        const LearningStep byButton = s.step(StepTrigger::Button);
        QCOMPARE(byButton.result, Result::EmptyText);
        QCOMPARE(byButton.message, StudyMessages::emptyCustomText);
        QVERIFY(byButton.focusCustomText);

        const LearnControlOutcome automatic = s.chooseMode(LearnMode::Automatic);
        QCOMPARE(automatic.mode, LearnMode::Manual);
        QCOMPARE(automatic.message, StudyMessages::emptyCustomText);

        s.chooseScope(LearnScope::Common);
        QCOMPARE(s.chooseMode(LearnMode::Automatic).mode, LearnMode::Automatic);
        const LearnControlOutcome custom = s.chooseScope(LearnScope::Custom);
        QCOMPARE(custom.mode, LearnMode::Manual);
        QCOMPARE(custom.message, StudyMessages::emptyCustomText);
        QVERIFY(custom.focusCustomText);

        // The box emptied while the timer runs: the next tick stops it.
        s.customTextChanged(QStringLiteral("中国"));
        QCOMPARE(s.chooseMode(LearnMode::Automatic).mode, LearnMode::Automatic);
        QCOMPARE(s.step(StepTrigger::Timer).character, "中");
        s.customTextChanged(QString());
        const LearningStep tick = s.step(StepTrigger::Timer);
        QCOMPARE(tick.result, Result::EmptyText);
        QCOMPARE(tick.message, StudyMessages::emptyCustomText);
        QCOMPARE(tick.mode, LearnMode::Manual);
    }

    // In order, the custom text's characters are read as the conversion reads them there;
    // drawn at random, alone, by their citation readings.
    void readingsOfTheCustomText()
    {
        LearningSession s = session();
        s.customTextChanged(QStringLiteral("银行慢慢地走"));
        QStringList readings;
        for (int i = 0; i < 6; ++i)
            readings << s.step(StepTrigger::Button).reading;
        QCOMPARE(readings, QStringList({"yín", "hánɡ", "màn", "màn", "de", "zǒu"}));

        s.customTextChanged(QStringLiteral("行地"));
        s.chooseDirection(LearnDirection::Random);
        for (int i = 0; i < 4; ++i) {
            const LearningStep step = s.step(StepTrigger::Button);
            QCOMPARE(step.reading, step.character == u"行" ? "xínɡ" : "dì");
        }
    }

    // Editing the box while 自定义 is selected keeps the position; a scope or direction
    // click starts again.
    void positionAcrossEditsAndClicks()
    {
        LearningSession s = session();
        s.customTextChanged(QStringLiteral("我们学习汉字"));
        QCOMPARE(steps(s, 2), "我们");
        s.customTextChanged(QStringLiteral("我们学习汉字，还有拼音"));
        QCOMPARE(s.learnPos(), 2);
        QCOMPARE(steps(s, 1), "学");

        s.chooseDirection(LearnDirection::Random);
        QCOMPARE(s.learnPos(), 0);
        s.step(StepTrigger::Button);
        s.chooseDirection(LearnDirection::Ordered);
        QCOMPARE(steps(s, 1), "我");

        s.chooseScope(LearnScope::Secondary);
        QCOMPARE(steps(s, 3), "匕刁丐");
        s.customTextChanged(QStringLiteral("中国")); // selects 自定义 again: from the start
        QCOMPARE(s.scope(), LearnScope::Custom);
        QCOMPARE(steps(s, 1), "中");
    }

    // Positions beyond 32767.
    void longCustomText()
    {
        LearningSession s = session();
        s.customTextChanged(QString(40000, u'a') + QStringLiteral("中国"));
        const LearningStep step = s.step(StepTrigger::Button);
        QCOMPARE(step.character, "中");
        QCOMPARE(step.selectionStart, 40000);
        QCOMPARE(s.learnPos(), 40001);
        QCOMPARE(s.step(StepTrigger::Button).selectionStart, 40001);
    }

    void speeds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::newRow("最快速") << "最快速" << 400;
        QTest::newRow("快速") << "快速" << 1000;
        QTest::newRow("中速") << "中速" << 1800;
        QTest::newRow("慢速") << "慢速" << 2400;
        QTest::newRow("最慢速") << "最慢速" << 3000;
        QTest::newRow("unknown leaves it") << "极速" << -1;
    }

    void speeds()
    {
        QFETCH(QString, name);
        QFETCH(int, interval);
        QCOMPARE(LearningSpeed::intervalOf(name).value_or(-1), interval);
    }
};

QTEST_GUILESS_MAIN(LearningSessionTest)
#include "LearningSessionTest.moc"
