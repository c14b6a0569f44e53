/*
 * Pins down the score arithmetic: the one-decimal rate of a single test, the whole overall
 * percent, the stored decimal text of the right fraction, and how stored texts, hand-edited ones
 * included, are read back into counts. Two further tests check two things. Figures must pass
 * through toStore and fromStore without loss. Ending many simulated tests through the stored texts
 * must keep the shown overall rate near the true one.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "core/study/TestScore.h"

class TestScoreTest : public QObject
{
    Q_OBJECT

private slots:
    void thisTestRate_data()
    {
        QTest::addColumn<qint64>("right");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("rate");
        // The rate is cut, not rounded, to one decimal: 2 of 3 is 66.66…, shown as 66.6, and 39999
        // of 40000 is 99.9975, shown as 99.9; whole values drop the decimal, and 0 of 0 shows 0%.
        QTest::newRow("17 of 20") << 17LL << 20LL << "85%";
        QTest::newRow("10 of 20") << 10LL << 20LL << "50%";
        QTest::newRow("30 of 40") << 30LL << 40LL << "75%";
        QTest::newRow("17 of 40") << 17LL << 40LL << "42.5%";
        QTest::newRow("2 of 3, cut") << 2LL << 3LL << "66.6%";
        QTest::newRow("all") << 20LL << 20LL << "100%";
        QTest::newRow("none right") << 0LL << 20LL << "0%";
        QTest::newRow("nothing tested") << 0LL << 0LL << "0%";
        QTest::newRow("beyond 16 bits") << 39999LL << 40000LL << "99.9%";
    }

    void thisTestRate()
    {
        QFETCH(qint64, right);
        QFETCH(qint64, count);
        QFETCH(QString, rate);
        QCOMPARE(TestScore::thisTestRate(right, count), rate);
        // ThisTestFigures takes the count first and then the right answers, and its rateText must
        // match the static helper.
        QCOMPARE((ThisTestFigures {count, right}).rateText(), rate);
    }

    // R(⌊k × 1000 ÷ n⌋ ÷ 10), halves to the even neighbour.
    void overallPercent_data()
    {
        QTest::addColumn<qint64>("right");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("percent");
        // Traced with the formula above: 47 of 60 gives ⌊47000 ÷ 60⌋ = 783, so 78.3 and then 78;
        // 169 of 200 gives 845, so 84.5 goes to the even 84; 171 of 200 gives 855, so 86; 9 of
        // 2000 gives 4, so 0.4 and then 0.
        QTest::newRow("17 of 20") << 17LL << 20LL << 85;
        QTest::newRow("47 of 60: 78.3") << 47LL << 60LL << 78;
        QTest::newRow("84.5 to 84") << 169LL << 200LL << 84;
        QTest::newRow("85.5 to 86") << 171LL << 200LL << 86;
        QTest::newRow("cut first: 2 of 3 is 66.6, 67") << 2LL << 3LL << 67;
        QTest::newRow("0.45 cut to 0.4, 0") << 9LL << 2000LL << 0;
        QTest::newRow("n = 0") << 0LL << 0LL << 0;
        QTest::newRow("negative n") << 5LL << -20LL << 0;
    }

    void overallPercent()
    {
        QFETCH(qint64, right);
        QFETCH(qint64, count);
        QFETCH(int, percent);
        QCOMPARE(TestScore::overallPercent(right, count), percent);
    }

    void rightFraction_data()
    {
        QTest::addColumn<qint64>("right");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("stored");
        // Each text gives the right count back when multiplied by the count and rounded: 0.78 × 60
        // = 46.8 gives 47, and 0.3 × 3 = 0.9 gives 1.
        QTest::newRow("17 of 20") << 17LL << 20LL << "0.85";
        QTest::newRow("47 of 60") << 47LL << 60LL << "0.78";
        QTest::newRow("7 of 100") << 7LL << 100LL << "0.07";
        QTest::newRow("1601 of 2000") << 1601LL << 2000LL << "0.8005";
        QTest::newRow("1 of 3") << 1LL << 3LL << "0.3";
        QTest::newRow("all") << 20LL << 20LL << "1";
        QTest::newRow("none") << 0LL << 20LL << "0";
        QTest::newRow("nothing tested") << 0LL << 0LL << "0";
    }

    void rightFraction()
    {
        QFETCH(qint64, right);
        QFETCH(qint64, count);
        QFETCH(QString, stored);
        QCOMPARE(TestScore::rightFraction(right, count), stored);
    }

    // What the page shows for stored values, hand-edited ones included.
    void fromStore_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("right");
        QTest::addColumn<qint64>("shownCount");
        QTest::addColumn<qint64>("rightCount");
        QTest::addColumn<int>("percent");
        QTest::newRow("nothing stored") << "0"
                                        << "0" << 0LL << 0LL << 0;
        // In doubles 0.29 × 100 is 28.999…96, 0.57 × 100 is 56.99… and 0.58 × 100 is 57.99…, so
        // these rows fail if the product is cut instead of rounded.
        QTest::newRow("0.29 shows 29") << "100"
                                       << "0.29" << 100LL << 29LL << 29;
        QTest::newRow("0.57 shows 57") << "100"
                                       << "0.57" << 100LL << 57LL << 57;
        QTest::newRow("0.58 shows 58") << "100"
                                       << "0.58" << 100LL << 58LL << 58;
        QTest::newRow("0.85 of 20") << "20"
                                    << "0.85" << 20LL << 17LL << 85;
        // Only the leading digits of the count are read: 12abc counts 12, and 0.5 of it is 6.
        QTest::newRow("12abc") << "12abc"
                               << "0.5" << 12LL << 6LL << 50;
        // A negative count reads as 0, and the right count then is 0 as well.
        QTest::newRow("-20 reads 0") << "-20"
                                     << "0.5" << 0LL << 0LL << 0;
        // 32020 of 40000 gives ⌊32020000 ÷ 40000⌋ = 800, so 80.0 and then 80.
        QTest::newRow("40000") << "40000"
                               << "0.8005" << 40000LL << 32020LL << 80;
        QTest::newRow("right 1") << "60"
                                 << "1" << 60LL << 60LL << 100;
        // The right fraction is held between 0 and 1: 1.5 gives all 60, while −0.5 and text that
        // is no number give 0.
        QTest::newRow("right above 1") << "60"
                                       << "1.5" << 60LL << 60LL << 100;
        QTest::newRow("right negative") << "60"
                                        << "-0.5" << 60LL << 0LL << 0;
        QTest::newRow("right .5") << "60"
                                  << ".5" << 60LL << 30LL << 50;
        QTest::newRow("right not a number") << "60"
                                            << "abc" << 60LL << 0LL << 0;
        // A fractional count is cut: 20.9 reads as 20, not 21.
        QTest::newRow("count with a fraction") << "20.9"
                                               << "0.85" << 20LL << 17LL << 85;
    }

    void fromStore()
    {
        QFETCH(QString, count);
        QFETCH(QString, right);
        QFETCH(qint64, shownCount);
        QFETCH(qint64, rightCount);
        QFETCH(int, percent);
        const OverallFigures figures = TestScore::fromStore({count, right});
        QCOMPARE(figures.count, shownCount);
        QCOMPARE(figures.right, rightCount);
        QCOMPARE(figures.percent(), percent);
    }

    // The stored fraction gives the right count back exactly: every pair up to 300, and
    // pairs drawn up to 10^12.
    void storedFiguresRoundTrip()
    {
        // Every pair with 0 ≤ k ≤ n ≤ 300 is checked, including the empty n = 0.
        for (qint64 n = 0; n <= 300; ++n) {
            for (qint64 k = 0; k <= n; ++k) {
                const OverallFigures back = TestScore::fromStore(TestScore::toStore({n, k}));
                if (back.count != n || back.right != k)
                    QFAIL(qPrintable(QStringLiteral("%1 of %2").arg(k).arg(n)));
            }
        }
        QRandomGenerator generator(11);
        for (int i = 0; i < 100000; ++i) {
            // bounded(double) draws from [0, bound), so after the casts cut the fractions n runs
            // from 1 to 10^12 and k from 0 to n.
            const qint64 n = 1 + static_cast<qint64>(generator.bounded(1e12));
            const qint64 k = static_cast<qint64>(generator.bounded(double(n + 1)));
            const OverallFigures back = TestScore::fromStore(TestScore::toStore({n, k}));
            if (back.count != n || back.right != k)
                QFAIL(qPrintable(QStringLiteral("%1 of %2").arg(k).arg(n)));
        }
    }

    // 10,000 tests of one to five groups, each ended through the stored texts: the shown
    // rate stays within 0.6 points (its cut to a tenth and its rounding) of the true one.
    // Storing the whole percent froze the rate: after 2000 characters at 80 %, a hundred
    // perfect tests still showed 80 % (truly 90 %).
    void simulatedTests()
    {
        QRandomGenerator generator(2024);
        UserStatisticsStore::Figures stored {QStringLiteral("0"), QStringLiteral("0")};
        qint64 trueCount = 0;
        qint64 trueRight = 0;
        double worst = 0;
        for (int test = 0; test < 10000; ++test) {
            // Each simulated test takes 20 to 100 characters in steps of 20, and gets each one
            // right with probability skill in 100, where skill is drawn from 0 to 100.
            const int skill = static_cast<int>(generator.bounded(101));
            const qint64 count = 20 * (1 + static_cast<qint64>(generator.bounded(5)));
            qint64 right = 0;
            for (qint64 i = 0; i < count; ++i)
                right += static_cast<int>(generator.bounded(100)) < skill ? 1 : 0;
            // Read, add and store again, so every step passes through the stored texts and any
            // loss would pile up over the 10,000 tests.
            OverallFigures overall = TestScore::fromStore(stored);
            overall.count += count;
            overall.right += right;
            stored = TestScore::toStore(overall);
            trueCount += count;
            trueRight += right;
            const int shown = TestScore::fromStore(stored).percent();
            // The gap is measured against the exact rate of all characters so far, not against the
            // previous shown value.
            worst = qMax(worst, qAbs(shown - 100.0 * double(trueRight) / double(trueCount)));
        }
        QCOMPARE(TestScore::fromStore(stored).count, trueCount);
        QCOMPARE(TestScore::fromStore(stored).right, trueRight);
        QVERIFY2(worst <= 0.6, qPrintable(QString::number(worst)));
        qInfo("10000 tests, %lld characters: the shown rate is at most %.3f points off", trueCount, worst);

        // A history of 2000 characters at 80 %, then 100 perfect tests of 20.
        stored = TestScore::toStore({2000, 1600});
        // 2000 + 100 × 20 = 4000 characters and 1600 + 2000 = 3600 right, so the shown rate must
        // reach 90.
        for (int test = 0; test < 100; ++test) {
            OverallFigures overall = TestScore::fromStore(stored);
            overall.count += 20;
            overall.right += 20;
            stored = TestScore::toStore(overall);
        }
        QCOMPARE(TestScore::fromStore(stored).percent(), 90);
    }
};

QTEST_GUILESS_MAIN(TestScoreTest)
#include "TestScoreTest.moc"
