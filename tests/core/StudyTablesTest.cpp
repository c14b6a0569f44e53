#include <QSet>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/lookup/SyllableIndex.h"
#include "core/study/StudyItems.h"
#include "core/text/GbkCodec.h"
#include "support/IndexSpelling.h"

// The tables the study pages and the look-ups read beside the conversion's: the citation
// readings, and the syllable index agreeing with the character panel.
class StudyTablesTest : public QObject
{
    Q_OBJECT

    TableTexts m_t = TableTexts::embedded();
    Dictionary m_dictionary {TableTexts::embedded()};
    SyllableIndex m_syllables {m_t.syllableIndexFirst, m_t.syllableIndexSecond};

    // The syllables the character panel shows for c: its reading and its polyphone line's.
    QSet<QString> panelSyllables(QChar c) const
    {
        QSet<QString> shown;
        if (const auto reading = m_dictionary.lookUpReading(c))
            shown << indexSpelling(*reading);
        for (QStringView reading : m_dictionary.findPolyphoneReadings(c))
            shown << indexSpelling(reading);
        return shown;
    }

private slots:
    // The look-up lists a character only under a syllable its panel shows (狼 is no "hang",
    // 土 no "cha"), and under every syllable the panel shows that the index has.
    void syllableIndexAgreesWithThePanel()
    {
        const QSet<QString> names(m_syllables.syllables().cbegin(), m_syllables.syllables().cend());
        QHash<QChar, QSet<QString>> listedUnder;
        QStringList wrong;
        for (const QString &syllable : m_syllables.syllables()) {
            for (QChar c : m_syllables.charactersOf(syllable)) {
                listedUnder[c] << syllable;
                if (!panelSyllables(c).contains(syllable))
                    wrong << syllable + u' ' + c;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("listed, not shown: ") + wrong.mid(0, 20).join(u", ")));

        QStringList missing;
        for (auto it = listedUnder.cbegin(); it != listedUnder.cend(); ++it) {
            for (const QString &syllable : panelSyllables(it.key())) {
                if (names.contains(syllable) && !it.value().contains(syllable))
                    missing << syllable + u' ' + it.key();
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("shown, not listed: ") + missing.mid(0, 20).join(u", ")));
    }

    void syllableIndexExamples()
    {
        const QString hang = m_syllables.charactersOf(u"hang");
        QVERIFY(hang.contains(u'行') && hang.contains(u'航'));
        QVERIFY(!hang.contains(u'狼') && !hang.contains(u'狠'));
        QVERIFY(!m_syllables.charactersOf(u"cha").contains(u'土'));
        QVERIFY(!m_syllables.charactersOf(u"ben").contains(u'体'));
        QVERIFY(!m_syllables.charactersOf(u"an").contains(u'广'));
        QVERIFY(m_syllables.charactersOf(u"guang").contains(u'广'));
        QVERIFY(m_syllables.charactersOf(u"yi").startsWith(u'一'));
        QCOMPARE(m_syllables.charactersOf(u"dia"), QStringLiteral("嗲"));
    }

    // "地dì 得dé …": characters of the study sets, each once, with a toned reading that is
    // not their default; the table survives GBK.
    void citationTable()
    {
        const QString &t = m_t.citationReadings;
        QVERIFY(t.endsWith(u' '));
        QCOMPARE(GbkCodec::decode(GbkCodec::encode(t)), t);
        const QString sets = m_t.commonChars.chopped(2) + m_t.secondaryChars.chopped(2);
        QSet<QChar> seen;
        for (QStringView entry : QStringView(t).tokenize(u' ', Qt::SkipEmptyParts)) {
            const QChar c = entry.front();
            QVERIFY2(sets.contains(c), qPrintable(entry.toString()));
            QVERIFY2(!seen.contains(c), qPrintable(entry.toString()));
            seen << c;
            const QStringView reading = entry.mid(1);
            QVERIFY2(!reading.contains(u'g'), qPrintable(entry.toString()));
            QVERIFY2(reading != m_dictionary.lookUpReading(c).value_or(QStringView()), qPrintable(entry.toString()));
            QVERIFY2(reading.toString().normalized(QString::NormalizationForm_D).contains(QRegularExpression(
                         QStringLiteral("[\u0304\u0301\u030C\u0300]"))),
                     qPrintable(entry.toString()));
        }
        QVERIFY(!seen.isEmpty());
    }

    // What the study pages teach a character alone by; the conversion keeps its defaults.
    void citationReadings_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("alone");
        QTest::addColumn<QString>("byDefault");
        QTest::newRow("地") << "地" << "dì" << "de";
        QTest::newRow("得") << "得" << "dé" << "de";
        QTest::newRow("匙") << "匙" << "chí" << "shi";
        QTest::newRow("裳") << "裳" << "chánɡ" << "shanɡ";
        QTest::newRow("的, chiefly a particle") << "的" << "de" << "de";
        QTest::newRow("了") << "了" << "le" << "le";
        QTest::newRow("吗") << "吗" << "ma" << "ma";
        QTest::newRow("行") << "行" << "xínɡ" << "xínɡ";
        QTest::newRow("中") << "中" << "zhōnɡ" << "zhōnɡ";
    }

    void citationReadings()
    {
        QFETCH(QString, character);
        QFETCH(QString, alone);
        QFETCH(QString, byDefault);
        const StudyItems items(m_dictionary);
        QCOMPARE(items.reading(character[0]).value_or(QStringView()).toString(), alone);
        QCOMPARE(m_dictionary.lookUpReading(character[0]).value_or(QStringView()).toString(), byDefault);
    }
};

QTEST_APPLESS_MAIN(StudyTablesTest)
#include "StudyTablesTest.moc"
