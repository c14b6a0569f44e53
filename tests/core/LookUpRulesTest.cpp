/*
 * Checks the look-up rules on small inline fixture texts, so each rule can be pinned to an exact
 * expected result. Most slots are Qt data-driven pairs: the `_data` slot builds a row table, and
 * the slot of the same name fetches one row at a time and compares. The syllable and radical
 * fixtures copy the stored layout: space-separated syllable/characters pairs ending in a tab, and
 * "name部○characters●" entries ending in two tabs. The `RadicalGroups` checks use the program's
 * built-in radical list rather than a fixture.
 */
#include <QtTest>

#include "core/lookup/ComposeSyllable.h"
#include "core/lookup/RadicalGroups.h"
#include "core/lookup/RadicalIndex.h"
#include "core/lookup/SyllableIndex.h"

// The rules of the two look-ups over small fixture texts: composing a query from the two
// lists, exact syllables, radicals found by their entry's name, the radical list and its
// columns.
class LookUpRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows cover zero-initial spellings (i→yi, iu→you, ui→wei, ü→yu), ü written u after j, q,
    // x and y, and v after l and n except in üe.
    void composing_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("query");
        // The lambda converts the `char16_t` literals to `QString`, so each row is one line of
        // initial, final and expected query.
        const auto row = [](const char *name, const char16_t *initial, const char16_t *final, const char16_t *query) {
            QTest::newRow(name) << QString::fromUtf16(initial) << QString::fromUtf16(final)
                                << QString::fromUtf16(query);
        };
        row("h + a", u"h", u"a", u"ha");
        row("zh + uang", u"zh", u"uang", u"zhuang");
        row("initial alone", u"b", u"", u"b");
        row("m alone", u"m", u"", u"m");
        row("final alone", u"", u"ang", u"ang");
        row("nothing picked", u"", u"", u"");
        // With the zero initial, finals starting with a, o or e pass through unchanged; only i-,
        // u- and ü-finals gain y or w.
        row("zero + e", u"零声母", u"e", u"e");
        row("zero + ou", u"零声母", u"ou", u"ou");
        row("zero + i", u"零声母", u"i", u"yi");
        row("zero + ing", u"零声母", u"ing", u"ying");
        row("zero + iu", u"零声母", u"iu", u"you");
        row("zero + u", u"零声母", u"u", u"wu");
        row("zero + ui", u"零声母", u"ui", u"wei");
        row("zero + un", u"零声母", u"un", u"wen");
        row("zero + ue", u"零声母", u"ue", u"yue");
        row("zero + ueng", u"零声母", u"ueng", u"weng");
        row("zero + ü", u"零声母", u"ü", u"yu");
        row("zero + ün", u"零声母", u"ün", u"yun");
        row("zero + üan", u"零声母", u"üan", u"yuan");
        // The zero initial on its own contributes nothing, so the query is empty, like picking
        // nothing at all.
        row("zero alone", u"零声母", u"", u"");
        row("j + ü", u"j", u"ü", u"ju");
        row("q + üan", u"q", u"üan", u"quan");
        row("x + üe", u"x", u"üe", u"xue");
        row("y + ün", u"y", u"ün", u"yun");
        row("l + ü", u"l", u"ü", u"lv");
        row("n + ü", u"n", u"ü", u"nv");
        row("l + üe", u"l", u"üe", u"lue");
        row("n + üe", u"n", u"üe", u"nue");
        // Composition is purely mechanical: l + ün gives "lvn" even though no such syllable
        // exists, and the index then finds nothing for it.
        row("l + ün is no syllable", u"l", u"ün", u"lvn");
        row("w + o", u"w", u"o", u"wo");
        // ü with no initial is spelled v, the same letter used after l and n.
        row("final ü alone", u"", u"ü", u"v");
    }

    void composing()
    {
        QFETCH(QString, initial);
        QFETCH(QString, final);
        QFETCH(QString, query);
        QCOMPARE(composeSyllable(initial, final), query);
    }

    void listsOfInitialsAndFinals()
    {
        QCOMPARE(syllableInitials().size(), 24);
        // The zero initial is listed last among the 24 initials, after all the real consonants.
        QCOMPARE(syllableInitials().last(), kZeroInitial.toString());
        QCOMPARE(syllableFinals().size(), 36);
        // Positions 29 to 32 of the 36 finals hold the four ü-finals in this order.
        QCOMPARE(syllableFinals().mid(29, 4),
                 QStringList({QStringLiteral("ün"), QStringLiteral("ü"), QStringLiteral("üe"), QStringLiteral("üan")}));
    }

    void syllables_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("characters");
        QTest::newRow("first text") << QStringLiteral("a") << QStringLiteral("啊阿");
        QTest::newRow("second text") << QStringLiteral("zuo") << QStringLiteral("做坐");
        QTest::newRow("prefix of another") << QStringLiteral("ha") << QStringLiteral("哈");
        QTest::newRow("not its longer neighbour") << QStringLiteral("cha") << QStringLiteral("茶查");
        QTest::newRow("one character") << QStringLiteral("dia") << QStringLiteral("嗲");
        // The two spaces after "fui" form an empty run; the next row checks that the following
        // entry, ga, still parses.
        QTest::newRow("empty run") << QStringLiteral("fui") << QString();
        QTest::newRow("entry after an empty run") << QStringLiteral("ga") << QStringLiteral("嘎");
        // m is stored twice, and only the first entry's characters are returned.
        QTest::newRow("first of a syllable stored twice") << QStringLiteral("m") << QStringLiteral("呒");
        QTest::newRow("upper case") << QStringLiteral("LV") << QString();
        QTest::newRow("trailing blank") << QStringLiteral("lv ") << QString();
        // "zu" is a prefix of "zuo", yet it finds nothing: only whole syllables match.
        QTest::newRow("part of a syllable") << QStringLiteral("zu") << QString();
        QTest::newRow("a character") << QStringLiteral("嗲") << QString();
        QTest::newRow("empty") << QString() << QString();
        // The tab that closes each text is not a syllable name.
        QTest::newRow("the closing TAB") << QStringLiteral("\t") << QString();
    }

    void syllables()
    {
        QFETCH(QString, query);
        QFETCH(QString, characters);
        const SyllableIndex index(QStringLiteral("a 啊阿 cha 茶查 dia 嗲 fui  ga 嘎 ha 哈 lv 律 m 呒 m 呣 \t"),
                                  QStringLiteral("qi 其 zuo 做坐 \t"));
        QCOMPARE(index.charactersOf(query), characters);
    }

    void syllablesInStoredOrder()
    {
        const SyllableIndex index(QStringLiteral("a 啊 ai 爱 m 呒 m 呣 \t"), QStringLiteral("qi 其 \t"));
        // `syllables()` keeps stored order across both texts and lists a duplicated syllable once,
        // so m appears a single time.
        QCOMPARE(index.syllables(),
                 QStringList({QStringLiteral("a"), QStringLiteral("ai"), QStringLiteral("m"), QStringLiteral("qi")}));
    }

    void radicals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("characters");
        QTest::newRow("first entry") << QStringLiteral("丶") << QStringLiteral("义丫");
        QTest::newRow("first of a name stored twice") << QStringLiteral("大") << QStringLiteral("大夫天");
        QTest::newRow("qualified name") << QStringLiteral("阝（右）") << QStringLiteral("邓部");
        QTest::newRow("other qualifier") << QStringLiteral("阝（左）") << QStringLiteral("队");
        // A qualified entry is found only by its full name; the bare 阝 matches neither qualified
        // form.
        QTest::newRow("bare name of a qualified entry") << QStringLiteral("阝") << QString();
        // The run "矛柔疋部胥" holds a "部" of its own, and the whole run belongs to 矛.
        QTest::newRow("run holding X部") << QStringLiteral("矛") << QStringLiteral("矛柔疋部胥");
        // "疋部" stands inside 矛's run: not an entry, so not 皮's characters either.
        QTest::newRow("X部 inside a run") << QStringLiteral("疋") << QString();
        // A lone 部 inside a run is never taken for an entry name either.
        QTest::newRow("部 inside a run") << QStringLiteral("部") << QString();
        QTest::newRow("entry after such a run") << QStringLiteral("皮") << QStringLiteral("皮皱");
        // 鬥 has an entry, but its run between ○ and ● is empty.
        QTest::newRow("entry without characters") << QStringLiteral("鬥") << QString();
        QTest::newRow("last entry") << QStringLiteral("鼻") << QStringLiteral("鼻鼾");
        QTest::newRow("no entry") << QStringLiteral("二") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void radicals()
    {
        QFETCH(QString, name);
        QFETCH(QString, characters);
        // 大 appears twice in the fixture, with 奈 only in the second entry; the "first of a name
        // stored twice" row expects just the first entry's characters.
        const RadicalIndex index(QStringLiteral("丶部○义丫●大部○大夫天●阝（左）部○队●阝（右）部○邓部●矛部○矛柔疋部胥●"
                                                "皮部○皮皱●大部○奈●鬥部○●鼻部○鼻鼾●\t\t"));
        QCOMPARE(index.charactersOf(name), characters);
    }

    void radicalNamesInStoredOrder()
    {
        const RadicalIndex index(QStringLiteral("丶部○义●大部○大●阝（右）部○邓●大部○奈●\t\t"));
        // `names()` strips the 部 suffix, keeps qualifiers, and lists the duplicated 大 only once.
        QCOMPARE(index.names(), QStringList({QStringLiteral("丶"), QStringLiteral("大"), QStringLiteral("阝（右）")}));
    }

    void groups_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        // Each tuple gives the group's stroke-count name, its item count and its expected column
        // count; the group's index is its row number.
        const QList<std::tuple<const char16_t *, int, int>> groups = {
            {u"一画", 5, 1},  {u"二画", 28, 3}, {u"三画", 39, 4},  {u"四画", 41, 4},
            {u"五画", 24, 3}, {u"六画", 22, 3}, {u"七画", 20, 3},  {u"八画", 10, 2},
            {u"九画", 8, 1},  {u"十画", 3, 1},  {u"十一画", 6, 1}, {u"十二画以上", 6, 1},
        };
        for (int i = 0; i < groups.size(); ++i) {
            const auto &[name, count, columns] = groups.at(i);
            // `QTest::newRow` takes a `const char*`, so the Chinese name is passed as UTF-8 bytes.
            QTest::newRow(QString::fromUtf16(name).toUtf8().constData())
                << i << QString::fromUtf16(name) << count << columns;
        }
    }

    void groups()
    {
        QFETCH(int, group);
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(int, columns);
        QCOMPARE(RadicalGroups::groups().size(), 12);
        const RadicalGroup &g = RadicalGroups::groups().at(group);
        QCOMPARE(g.name, name);
        QCOMPARE(g.items.size(), count);
        // The column count is derived from the item count alone, e.g. 28 items of 二画 give 3
        // columns.
        QCOMPARE(RadicalGroups::columnsFor(g.items.size()), columns);
    }

    void columnBoundaries_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        for (const auto &[count, columns] :
             QList<QPair<int, int>> {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {29, 3}, {30, 4}, {113, 4}})
            QTest::addRow("%d", count) << count << columns;
    }

    void columnBoundaries()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        QCOMPARE(RadicalGroups::columnsFor(count), columns);
    }

    void openingItems()
    {
        const QStringList items = RadicalGroups::openingItems();
        // The opening list runs from 丶 to 水, 113 items in all.
        QCOMPARE(items.size(), 113);
        QCOMPARE(items.first(), QStringLiteral("丶"));
        QCOMPARE(items.last(), QStringLiteral("水"));
    }

    void items_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("radical");
        QTest::newRow("plain") << QStringLiteral("氵") << QStringLiteral("氵");
        QTest::newRow("qualified") << QStringLiteral("阝（右）") << QStringLiteral("阝（右）");
        QTest::newRow("reference") << QStringLiteral("爿(见丬)") << QStringLiteral("丬");
        QTest::newRow("private-use form") << QStringLiteral("⺈(见刀)") << QStringLiteral("刀");
        // A reference whose target is qualified keeps the qualifier, giving 毋（母） rather than 毋.
        QTest::newRow("qualified reference") << QStringLiteral("母(见毋（母）)") << QStringLiteral("毋（母）");
        QTest::newRow("empty") << QString() << QString();
    }

    void items()
    {
        QFETCH(QString, item);
        QFETCH(QString, radical);
        QCOMPARE(RadicalGroups::radicalOf(item), radical);
    }

    void standardFormsOfThePrivateUseRadicals()
    {
        QStringList all;
        for (const RadicalGroup &g : RadicalGroups::groups())
            all += g.items;
        QVERIFY(all.contains(QStringLiteral("\u2E88(见刀)")));
        QVERIFY(all.contains(QStringLiteral("\u2E8B(见卩)")));
        QVERIFY(all.contains(QStringLiteral("\u2E97(见忄)")));
        // `std::as_const` stops the range-for from detaching the shared `QStringList`. No
        // character of any item may fall in the Unicode Private Use Area, U+E000 to U+F8FF.
        for (const QString &item : std::as_const(all))
            for (QChar c : item)
                QVERIFY2(c.unicode() < 0xE000 || c.unicode() > 0xF8FF, qPrintable(item));
    }
};

QTEST_APPLESS_MAIN(LookUpRulesTest)
#include "LookUpRulesTest.moc"
