/*
 * Checks that the Dictionary's indexed look-ups give exactly what PlainLookups finds by searching
 * the raw embedded table texts. Three slots cover different inputs. One runs every basic-plane
 * character that GBK can encode through the reading, window and polyphone look-ups. Another runs
 * random and table-cut two-character pairs through the pair and neutral-tone look-ups. The last
 * checks word-list membership for candidates of two to four characters. Each result is turned into
 * a string by one of the show overloads, so both sides of a comparison take the same form.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "PlainLookups.h"
#include "core/dictionary/Dictionary.h"
#include "core/text/GbkCodec.h"

// The indexed look-ups answer exactly what a plain search of the real tables answers.
class DictionaryIndexTest : public QObject
{
    Q_OBJECT

    TableTexts m_t = TableTexts::embedded();
    // A separate copy of the tables, so the index is built from the same text that the plain
    // searches read in m_t.
    Dictionary m_d {TableTexts::embedded()};
    // A fixed seed makes samples() produce the same strings on every run, so a failure can be
    // repeated.
    QRandomGenerator m_random {20261212};

    static QString show(const std::optional<QStringView> &v) { return v ? v->toString() : QStringLiteral("<none>"); }
    static QString show(const std::optional<QString> &v) { return v.value_or(QStringLiteral("<none>")); }
    static QString show(const std::optional<SyllablePair> &v)
    {
        return v ? v->first.toString() + QLatin1Char('|') + v->second.toString() : QStringLiteral("<none>");
    }
    static QString show(const std::optional<std::pair<QString, QString>> &v)
    {
        return v ? v->first + QLatin1Char('|') + v->second : QStringLiteral("<none>");
    }
    static QString show(const QList<QStringView> &v)
    {
        QStringList out;
        for (QStringView s : v)
            out << s.toString();
        return out.join(QLatin1Char(','));
    }

    // Strings of the given length: runs cut from the tables at random places (so they cross
    // separators and entries) and runs of characters drawn from the tables and the odd ones.
    QStringList samples(int length, int count)
    {
        // Besides table text, the pool holds the separators, the script g, the ○ mark and a
        // full-width comma, which the tables use in irregular ways.
        const QString pool =
            m_t.polyphoneWords + m_t.neutralToneWords + m_t.wordList + QStringLiteral(" \t\r\nɡ○，中国人");
        const QStringList sources = {m_t.polyphoneWords, m_t.neutralToneWords, m_t.wordList, m_t.charReadings};
        QStringList out;
        for (int i = 0; i < count; ++i) {
            // Even indices cut a run from one of the four sources in turn (i / 2 % 4). Odd indices
            // draw every character at random from the pool.
            if (i % 2 == 0) {
                const QString &s = sources[i / 2 % sources.size()];
                // The start runs from 0 to size - length, so every cut run has the full length.
                out << s.mid(m_random.bounded(int(s.size() - length + 1)), length);
            } else {
                QString s;
                for (int k = 0; k < length; ++k)
                    s += pool[m_random.bounded(int(pool.size()))];
                out << s;
            }
        }
        return out;
    }

private slots:
    void everyGbkCharacter()
    {
        int compared = 0;
        for (int u = 0; u < 0x10000; ++u) {
            const QChar c(static_cast<char16_t>(u));
            // Characters that GbkCodec encodes as 63 have no GBK code and are skipped. A real '?'
            // also encodes as 63, so it is kept.
            if (GbkCodec::code(c.unicode()) == 63 && c != QLatin1Char('?'))
                continue;
            ++compared;
            // What the reading table lacks, the rare characters' table may hold (扥 dèn).
            const auto rare = PlainLookups::rareReading(m_t.rareCharReadings, QStringView(&c, 1));
            const auto reading = PlainLookups::reading(m_t.charReadings, c);
            const auto window = PlainLookups::readingWindow(m_t.charReadings, c);
            // Where the main reading table has nothing, the expected answer falls back to the rare
            // characters' table. The hex code point is reported on the first mismatch.
            if (show(m_d.lookUpReading(c)) != show(reading ? reading : rare)
                || show(m_d.lookUpReadingWindow(c)) != show(window ? window : rare)
                || show(m_d.findPolyphoneReadings(c))
                    != PlainLookups::polyphones(m_t.polyphoneReadings, c).join(QLatin1Char(',')))
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(u, 4, 16, QLatin1Char('0'))));
        }
        // Guards against a codec that skips nearly everything, which would let the loop pass
        // without testing anything.
        QVERIFY(compared > 21000);
    }

    void pairs()
    {
        // Every adjacent pair of both pair tables is added, so each real entry key, and each pair
        // that straddles two entries, is checked as well as the random samples.
        QStringList pairs = samples(2, 40000);
        for (const QString &table : {m_t.polyphoneWords, m_t.neutralToneWords})
            for (qsizetype i = 0; i + 1 < table.size(); ++i)
                pairs << table.mid(i, 2);
        for (const QString &p : pairs) {
            QCOMPARE(show(m_d.findPairReading(p)), show(PlainLookups::pair(m_t.polyphoneWords, p)));
            QCOMPARE(show(m_d.findPairReadingWindow(p)), show(PlainLookups::pairWindow(m_t.polyphoneWords, p)));
            QCOMPARE(show(m_d.findNeutralReading(p)), show(PlainLookups::neutral(m_t.neutralToneWords, p)));
        }
    }

    void listedWords()
    {
        for (int length = 2; length <= 4; ++length)
            for (const QString &s : samples(length, 20000))
                QCOMPARE(m_d.isListedWord(s), PlainLookups::listed(m_t.wordList, s));
    }
};

QTEST_GUILESS_MAIN(DictionaryIndexTest)
#include "DictionaryIndexTest.moc"
