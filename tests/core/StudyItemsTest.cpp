/*
 * Tests the study-page model built on the embedded dictionary. StudyItems decides which characters
 * are items and what reading each has. isPassedOver decides which characters a drill skips, up to
 * an upper code with line breaks skipped or kept. ItemShuffle first gathers the distinct items of
 * a text, then deals them in seeded rounds. The shuffle must be reset with the item list before
 * next() is called.
 */
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/study/CharacterFilter.h"
#include "core/study/ItemShuffle.h"
#include "core/study/StudyItems.h"

class StudyItemsTest : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order, so m_dictionary exists before m_items is constructed
    // from it; swapping these two lines would hand StudyItems an unbuilt dictionary.
    Dictionary m_dictionary {TableTexts::embedded()};
    StudyItems m_items {m_dictionary};

private slots:
    // The upper bound is inclusive. "z" (122) passes under 122, while "{" (123) passes only under
    // 125. Codes below space are not passed over, except CR and LF when line breaks are passed
    // over.
    void passedOver_data()
    {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<int>("upper");
        QTest::addColumn<bool>("breaks");
        QTest::addColumn<bool>("expected");

        QTest::newRow("space 32") << " " << 125 << true << true;
        QTest::newRow("unit separator 31") << "\x1f" << 125 << true << false;
        QTest::newRow("digit") << "1" << 122 << true << true;
        QTest::newRow("z 122 of 122") << "z" << 122 << true << true;
        QTest::newRow("{ 123 of 122") << "{" << 122 << true << false;
        QTest::newRow("{ 123 of 125") << "{" << 125 << true << true;
        QTest::newRow("| 124 of 122") << "|" << 122 << true << false;
        QTest::newRow("} 125 of 125") << "}" << 125 << true << true;
        QTest::newRow("~ 126 of 125") << "~" << 125 << true << false;
        QTest::newRow("ideographic space A1A1") << "\u3000" << 125 << true << true;
        QTest::newRow("full-width comma A3AC") << "，" << 125 << true << true;
        QTest::newRow("ü A8B9") << "ü" << 125 << true << true;
        QTest::newRow("ê A8BA") << "ê" << 125 << true << false;
        QTest::newRow("script g A8C0") << "ɡ" << 125 << true << false;
        QTest::newRow("tab") << "\t" << 125 << true << false;
        QTest::newRow("CR passed over") << "\r" << 125 << true << true;
        QTest::newRow("CR accepted") << "\r" << 122 << false << false;
        QTest::newRow("LF passed over") << "\n" << 125 << true << true;
        QTest::newRow("LF accepted") << "\n" << 122 << false << false;
        QTest::newRow("hanzi") << "中" << 125 << true << false;
        QTest::newRow("emoji half, code 63") << QString(QChar(0xD83D)) << 125 << true << true;
        QTest::newRow("Hangul, code 63") << "한" << 122 << true << true;
    }

    void passedOver()
    {
        QFETCH(QString, ch);
        QFETCH(int, upper);
        QFETCH(bool, breaks);
        QFETCH(bool, expected);
        // Only the first UTF-16 unit of each row is tested, and the bool picks the LineBreaks
        // mode.
        QCOMPARE(isPassedOver(ch[0], upper, breaks ? LineBreaks::PassedOver : LineBreaks::Accepted), expected);
    }

    // An empty reading marks a character that is not an item, so one column drives both checks in
    // itemRule.
    void itemRule_data()
    {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<QString>("reading");

        QTest::newRow("中") << "中"
                            << "zhōnɡ";
        QTest::newRow("行, the table's one reading") << "行"
                                                     << "xínɡ";
        QTest::newRow("罐") << "罐"
                            << "ɡuàn";
        QTest::newRow("匕") << "匕"
                            << "bǐ";
        QTest::newRow("space") << " " << QString();
        QTest::newRow("tab") << "\t" << QString();
        QTest::newRow("{") << "{" << QString();
        QTest::newRow("~ has no entry") << "~" << QString();
        QTest::newRow("a") << "a" << QString();
        QTest::newRow("，") << "，" << QString();
        QTest::newRow("ɡ only inside readings") << "ɡ" << QString();
        QTest::newRow("ń only inside readings") << "ń" << QString();
        QTest::newRow("Hangul") << "한" << QString();
        // A custom text's rare characters: outside GBK, or read by no GBK source.
        QTest::newRow("outside GBK") << "鿏"
                                     << "mài";
        QTest::newRow("Extension A") << "䶮"
                                     << "yǎn";
        QTest::newRow("GBK, rare table") << "覅"
                                         << "fiào";
        // The row holds bytes, and only its first unit is checked; the rule expects it not to be
        // an item.
        QTest::newRow("half of a pair") << "\xF0\xAC\xAD\xAC" << QString();
    }

    void itemRule()
    {
        QFETCH(QString, ch);
        QFETCH(QString, reading);
        QCOMPARE(m_items.isItem(ch[0]), !reading.isEmpty());
        // value_or turns "no reading" into an empty view, so it compares equal to the rows'
        // QString().
        QCOMPARE(m_items.reading(ch[0]).value_or(QStringView()).toString(), reading);
    }

    // Every character of the two sets is an item but their closing space and tab.
    void setsAreItemsButTheirEnds()
    {
        // 2502 + 1002 = 3504, the combined set being the two sets joined. The inner loop stops two
        // short of each end because each set closes with a space and a tab.
        QCOMPARE(m_items.commonSet().size(), 2502);
        QCOMPARE(m_items.secondarySet().size(), 1002);
        QCOMPARE(m_items.combinedSet().size(), 3504);
        for (const QStringView set : {m_items.commonSet(), m_items.secondarySet()}) {
            for (qsizetype i = 0; i < set.size() - 2; ++i)
                QVERIFY2(m_items.isItem(set[i]), qPrintable(set.sliced(i, 1).toString()));
            QVERIFY(!m_items.isItem(set[set.size() - 2]));
            QVERIFY(!m_items.isItem(set[set.size() - 1]));
        }
        // 3504 characters minus the four closing ones gives 3500, so the two sets share no item
        // and neither repeats one.
        QCOMPARE(ItemShuffle::distinctItems(m_items.combinedSet(), m_items).size(), 3500);
    }

    void nextItem()
    {
        const QString text = QStringLiteral("a，中\t国{");
        // In "a，中\t国{" the indices run a=0, ，=1, 中=2, \t=3, 国=4, {=5. nextItem returns the first
        // item at or after the start, so 0 gives 2 and 3 gives 4. From 5, or from past the end,
        // there is none, so it gives -1.
        QCOMPARE(m_items.nextItem(text, 0), 2);
        QCOMPARE(m_items.nextItem(text, 3), 4);
        QCOMPARE(m_items.nextItem(text, 5), -1);
        QCOMPARE(m_items.nextItem(text, 99), -1);
    }

    void distinctItemsInFirstOrder()
    {
        // Repeats, the letter, the space and the tab are dropped, and the rest stay in order of
        // first appearance.
        QCOMPARE(ItemShuffle::distinctItems(u"中国中 国a人\t中", m_items),
                 (QList<QChar> {QChar(u'中'), QChar(u'国'), QChar(u'人')}));
    }

    // Each item once per round, the last one of the source included; a round never begins
    // with the item that ended the round before.
    void shuffleRounds_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 42u, 1000u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void shuffleRounds()
    {
        QFETCH(quint32, seed);
        QRandomGenerator generator(seed);
        // Seven items are dealt for 50 rounds of seven draws each, per seed.
        const QList<QChar> items = ItemShuffle::distinctItems(u"一乙二十丁厂七", m_items);
        ItemShuffle shuffle;
        shuffle.reset(items);
        QChar previous;
        for (int round = 0; round < 50; ++round) {
            QSet<QChar> seen;
            for (qsizetype i = 0; i < items.size(); ++i) {
                const QChar ch = shuffle.next(generator);
                // previous starts as a null QChar and carries across rounds, so this checks both
                // within a round and at each round's start.
                QVERIFY(ch != previous);
                seen.insert(ch);
                previous = ch;
            }
            // Seven draws giving seven distinct characters means each item came exactly once in
            // the round.
            QCOMPARE(seen.size(), items.size());
        }
    }

    // The same seed gives the same order; different seeds differ.
    void shuffleIsSeeded()
    {
        const QList<QChar> items = ItemShuffle::distinctItems(m_items.commonSet(), m_items);
        auto draws = [&](quint32 seed) {
            QRandomGenerator generator(seed);
            ItemShuffle shuffle;
            shuffle.reset(items);
            QString drawn;
            for (int i = 0; i < 30; ++i)
                drawn += shuffle.next(generator);
            return drawn;
        };
        // Two generators with seed 7 must deal the same 30 characters; seed 8 must deal a
        // different string.
        QCOMPARE(draws(7), draws(7));
        QVERIFY(draws(7) != draws(8));
    }

    // Items to avoid are passed by while the round has others.
    void shuffleAvoids()
    {
        QRandomGenerator generator(5);
        ItemShuffle shuffle;
        shuffle.reset({QChar(u'甲'), QChar(u'乙'), QChar(u'丙')});
        const QString avoid = QStringLiteral("甲乙");
        // Only 丙 is outside the avoid list, so the first draw must be 丙. The round's remaining
        // items are all avoided, so the second draw comes from them anyway.
        QCOMPARE(shuffle.next(generator, avoid), QChar(u'丙'));
        const QChar second = shuffle.next(generator, avoid);
        QVERIFY(avoid.contains(second)); // nothing else left in the round
    }
};

// GUILESS creates a QCoreApplication, unlike the APPLESS main the other tests use.
QTEST_GUILESS_MAIN(StudyItemsTest)
#include "StudyItemsTest.moc"
