/*
 * Runs the syllable and radical look-ups over the tables the program ships, checking named
 * examples and then whole-table coverage. `TableTexts::embedded()` is loaded once into `m_t`, and
 * both indexes are built from its texts when the test object is constructed, so every slot queries
 * the same instances. Slots that need readings also build a `Dictionary` from the same texts. The
 * last two slots use that `Dictionary`, so the syllable for each study character comes from its
 * looked-up reading rather than from a fixed list.
 */
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/lookup/RadicalGroups.h"
#include "core/lookup/RadicalIndex.h"
#include "core/lookup/SyllableIndex.h"
#include "support/IndexSpelling.h"

// The look-ups over the tables the program ships: the examples the look-up dialogs are
// known by, and that every radical of the list and every study-set character can be
// found.
class LookUpDataTest : public QObject
{
    Q_OBJECT

    TableTexts m_t = TableTexts::embedded();
    // Members are initialised in declaration order, so `m_t` must stay declared above both
    // indexes, which read its texts in their initialisers.
    SyllableIndex m_syllables {m_t.syllableIndexFirst, m_t.syllableIndexSecond};
    RadicalIndex m_radicals {m_t.radicalIndex};

private slots:
    void syllables()
    {
        // 416 is the syllable count this test expects of the shipped first and second syllable
        // texts together.
        QCOMPARE(m_syllables.syllables().size(), 416);
        QVERIFY(m_syllables.charactersOf(u"yi").startsWith(u'一'));
        QCOMPARE(m_syllables.charactersOf(u"dia"), QStringLiteral("嗲"));
        QVERIFY(m_syllables.charactersOf(u"lv").contains(u'绿'));
        QVERIFY(m_syllables.charactersOf(u"lue").contains(u'略'));
        QVERIFY(m_syllables.charactersOf(u"ha").startsWith(u'哈'));
        // 茶 ends in "ha" but sits under "cha", so a query must match a whole syllable, not a tail
        // of one.
        QVERIFY(!m_syllables.charactersOf(u"ha").contains(u'茶'));
        QVERIFY(m_syllables.charactersOf(u"e").contains(u'饿'));
        QVERIFY(m_syllables.charactersOf(u"ou").contains(u'欧'));
        // The look-up is case-sensitive: "LV" finds nothing although "lv" does.
        QVERIFY(m_syllables.charactersOf(u"LV").isEmpty());
        QVERIFY(m_syllables.charactersOf(u"b").isEmpty());
    }

    void radicals_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("startsWith");
        // Each row's item is a radical-list entry as displayed; a "(见Y)" reference must lead to
        // Y's characters, which is why the expected start differs from the item.
        QTest::newRow("爿(见丬)") << QStringLiteral("爿(见丬)") << QStringLiteral("丬");
        QTest::newRow("⺈(见刀)") << QStringLiteral("\u2E88(见刀)") << QStringLiteral("刀");
        QTest::newRow("母(见毋（母）)") << QStringLiteral("母(见毋（母）)") << QStringLiteral("毋");
        QTest::newRow("first 大") << QStringLiteral("大") << QStringLiteral("大");
        QTest::newRow("阝（右）") << QStringLiteral("阝（右）") << QStringLiteral("邓");
        QTest::newRow("疋") << QStringLiteral("疋") << QStringLiteral("疋");
        QTest::newRow("鬥") << QStringLiteral("鬥") << QStringLiteral("鬥");
    }

    void radicals()
    {
        QFETCH(QString, item);
        QFETCH(QString, startsWith);
        // On failure the message prints what the look-up actually returned, so a wrong first
        // character is visible in the log.
        QVERIFY2(m_radicals.charactersOf(RadicalGroups::radicalOf(item)).startsWith(startsWith),
                 qPrintable(m_radicals.charactersOf(RadicalGroups::radicalOf(item))));
    }

    void firstOfTwoEntries()
    {
        // 大 has two entries; the first holds 大's own characters, the second only more.
        const QString big = m_radicals.charactersOf(u"大");
        QVERIFY(big.contains(u'天') && big.contains(u'太') && big.contains(u'夺'));
        // The left and right qualified forms of 阝 are separate entries with disjoint characters,
        // as 都 shows.
        QVERIFY(m_radicals.charactersOf(u"阝（右）").contains(u'都'));
        QVERIFY(m_radicals.charactersOf(u"阝（左）").contains(u'队'));
        QVERIFY(!m_radicals.charactersOf(u"阝（左）").contains(u'都'));
    }

    // Every item of the radical list reaches an entry with characters.
    void everyRadicalOfTheListHasCharacters()
    {
        // Each group item is converted by `radicalOf` before the look-up, just as the dialog would
        // do.
        for (const RadicalGroup &group : RadicalGroups::groups())
            for (const QString &item : group.items)
                QVERIFY2(!m_radicals.charactersOf(RadicalGroups::radicalOf(item)).isEmpty(),
                         qPrintable(group.name + QLatin1Char(' ') + item));
    }

    // Every character of the two study sets is listed under the syllable of its reading,
    // as the index spells it, and under some radical.
    void everyStudyCharacterCanBeFound()
    {
        const Dictionary dictionary(m_t);
        QString filed;
        // `filed` joins the characters of every radical entry, so "under some radical" becomes one
        // `contains` check per character.
        for (const QString &name : m_radicals.names())
            filed += m_radicals.charactersOf(name);
        // `chopped(2)` drops the closing space and tab of each study set, leaving only the 3500
        // study characters.
        const QString study = m_t.commonChars.chopped(2) + m_t.secondaryChars.chopped(2);
        QCOMPARE(study.size(), 3500);
        for (QChar c : study) {
            const std::optional<QStringView> reading = dictionary.lookUpReading(c);
            // `QVERIFY2` returns from the slot on failure, so the dereference below never sees an
            // empty optional.
            QVERIFY2(reading, qPrintable(QString(c)));
            const QString syllable = indexSpelling(reading->toString());
            QVERIFY2(m_syllables.charactersOf(syllable).contains(c),
                     qPrintable(QString(c) + QLatin1Char(' ') + syllable));
            QVERIFY2(filed.contains(c), qPrintable(QString(c)));
        }
    }

    void polyphoneReadingsOfA()
    {
        const Dictionary dictionary(m_t);
        // `value_or(QStringView())` turns a missing reading into an empty string, so the
        // comparison fails instead of dereferencing nothing.
        QCOMPARE(dictionary.lookUpReading(u'阿').value_or(QStringView()).toString(), QStringLiteral("ā"));
        const QList<QStringView> readings = dictionary.findPolyphoneReadings(u'阿');
        QVERIFY(readings.size() >= 2);
        QCOMPARE(readings.at(0).toString(), QStringLiteral("ā"));
        QCOMPARE(readings.at(1).toString(), QStringLiteral("ē"));
    }
};

QTEST_APPLESS_MAIN(LookUpDataTest)
#include "LookUpDataTest.moc"
