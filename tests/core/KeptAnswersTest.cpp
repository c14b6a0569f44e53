/*
 * Checks that KeptAnswers carries answers remembered at positions of one text over to the matching
 * positions of the next text passed to startText. An answer is dropped where its character changed
 * or was removed. Each startText is compared only with the text given just before it, so answers
 * follow insertions and edits one step at a time.
 */
#include <QtTest>

#include "core/conversion/KeptAnswers.h"

// The manual mode's answers kept where the text has not changed.
class KeptAnswersTest : public QObject
{
    Q_OBJECT

private slots:
    void keptWhereTheTextStays_data()
    {
        QTest::addColumn<QString>("next");
        // Each row lists where the answers first remembered at 1 and 2 should sit in the next
        // text.
        QTest::addColumn<QList<qsizetype>>("kept"); // positions of the two answers, -1: dropped
        // Answers at 1 and 2 of "银行行长".
        QTest::newRow("the same text") << "银行行长" << QList<qsizetype> {1, 2};
        QTest::newRow("typed at the end") << "银行行长。" << QList<qsizetype> {1, 2};
        // One character typed before the text shifts both answers one place on, from 1 and 2 to 2
        // and 3.
        QTest::newRow("typed at the start") << "我银行行长" << QList<qsizetype> {2, 3};
        QTest::newRow("typed between") << "银行，行长" << QList<qsizetype> {1, 3};
        // Position 1 now holds 杏 instead of 行, so only the answer at 2 survives.
        QTest::newRow("the first changed") << "银杏行长" << QList<qsizetype> {-1, 2};
        QTest::newRow("the end cut off") << "银行" << QList<qsizetype> {1, -1};
        QTest::newRow("emptied") << "" << QList<qsizetype> {-1, -1};
        QTest::newRow("all new") << "东西南北" << QList<qsizetype> {-1, -1};
    }

    void keptWhereTheTextStays()
    {
        QFETCH(QString, next);
        QFETCH(QList<qsizetype>, kept);
        KeptAnswers answers;
        answers.startText(QStringLiteral("银行行长"));
        answers.remember(1, QStringLiteral("hang2"));
        answers.remember(2, QStringLiteral("hang2 again"));
        answers.startText(next);
        const QStringList given {QStringLiteral("hang2"), QStringLiteral("hang2 again")};
        // Counting the kept answers lets the size check prove that the dropped ones are really
        // gone.
        qsizetype expected = 0;
        for (qsizetype i = 0; i < 2; ++i) {
            if (kept[i] < 0)
                continue;
            ++expected;
            QCOMPARE(answers.answerAt(kept[i]).value_or(QString()), given[i]);
        }
        QCOMPARE(answers.size(), expected);
    }

    // Kept across several edits, each against the text before it.
    void keptAcrossEdits()
    {
        KeptAnswers answers;
        answers.startText(QStringLiteral("行"));
        answers.remember(0, QStringLiteral("xing2"));
        answers.startText(QStringLiteral("行。"));
        // The answer at 0 stays at 0 through "行。", then shifts to 1 when "好" is typed in front.
        answers.startText(QStringLiteral("好行。"));
        QCOMPARE(answers.answerAt(1).value_or(QString()), QStringLiteral("xing2"));
        QVERIFY(!answers.answerAt(0));
    }
};

QTEST_MAIN(KeptAnswersTest)
#include "KeptAnswersTest.moc"
