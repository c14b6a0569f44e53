/*
 * Checks how the user's readings file is read and written. UserReadingsText::normalisedSyllable
 * turns typed syllables into the tables' form. UserReadingsText::parse turns a file into entries
 * and reported bad lines. set, remove and toText edit it while keeping lines as typed,
 * UserReadingsFile saves and loads it, and UserReadings finds the longest entry at a position.
 * Every parse and normalisation uses the same ToneDigitRule built from the embedded tone table.
 */
#include <QtTest>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "core/dictionary/TableTexts.h"
#include "core/dictionary/UserReadings.h"
#include "core/dictionary/UserReadingsText.h"
#include "core/settings/UserReadingsFile.h"
#include "core/study/ToneDigitRule.h"

// The user's readings file: the syllables as typed, the lines it cannot read (reported and
// kept), the round trip through the file, and the look-up of the longest word.
class UserReadingsTextTest : public QObject
{
    Q_OBJECT

    ToneDigitRule m_rule {TableTexts::embeddedToneTable()};

private slots:
    void syllables_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty expected text means normalisedSyllable returns no value.
        QTest::addColumn<QString>("expected"); // empty: not a syllable
        QTest::newRow("tone digit") << QStringLiteral("hang2") << QStringLiteral("hánɡ");
        QTest::newRow("tables' form") << QStringLiteral("hánɡ") << QStringLiteral("hánɡ");
        // The tables write this g as ɡ, not the ASCII letter, and a typed ASCII g is turned into
        // it.
        QTest::newRow("ASCII g") << QStringLiteral("háng") << QStringLiteral("hánɡ");
        QTest::newRow("v for ü") << QStringLiteral("lv4") << QStringLiteral("lǜ");
        QTest::newRow("ü without tone") << QStringLiteral("lv") << QStringLiteral("lü");
        // Digits 0 and 5 both mean the neutral tone and leave no mark.
        QTest::newRow("neutral 0") << QStringLiteral("ma0") << QStringLiteral("ma");
        QTest::newRow("neutral 5") << QStringLiteral("ma5") << QStringLiteral("ma");
        QTest::newRow("toneless") << QStringLiteral("bu") << QStringLiteral("bu");
        QTest::newRow("capital") << QStringLiteral("Shan4") << QStringLiteral("Shàn");
        QTest::newRow("ê") << QStringLiteral("ê") << QStringLiteral("ê");
        // A base letter followed by a combining acute is composed into the single marked letter.
        QTest::newRow("decomposed mark") << QStringLiteral("ha\u0301ng") << QStringLiteral("hánɡ");
        // Tone 7 is refused, like the digit inside a word, the second mark, the hanzi and the
        // trailing comma below.
        QTest::newRow("tone 7") << QStringLiteral("hang7") << QString();
        QTest::newRow("digit inside") << QStringLiteral("h2ng") << QString();
        QTest::newRow("two marks") << QStringLiteral("hánǵ") << QString();
        QTest::newRow("hanzi") << QStringLiteral("行") << QString();
        QTest::newRow("punctuation") << QStringLiteral("hang,") << QString();
    }
    void syllables()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const auto syllable = UserReadingsText::normalisedSyllable(typed, m_rule);
        // value_or maps a refused syllable to the empty string, so it matches the empty expected
        // text.
        QCOMPARE(syllable.value_or(QString()), expected);
    }

    void badLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<UserReadingsText::Problem>("problem");
        QTest::newRow("no syllables") << QStringLiteral("银行") << UserReadingsText::Problem::NoSyllables;
        // The word half of a line must be hanzi, so ASCII letters or a full-width comma in it are
        // NotHanzi.
        QTest::newRow("ASCII word") << QStringLiteral("ok ou kei") << UserReadingsText::Problem::NotHanzi;
        QTest::newRow("punctuation in the word")
            << QStringLiteral("银，行 yin2 hang2") << UserReadingsText::Problem::NotHanzi;
        QTest::newRow("too few") << QStringLiteral("银行 yin2") << UserReadingsText::Problem::SyllableCount;
        QTest::newRow("too many") << QStringLiteral("行 hang2 xing2") << UserReadingsText::Problem::SyllableCount;
        // A hanzi beyond the basic plane is one character; other such characters are none.
        QTest::newRow("two syllables for 𠀀")
            << QStringLiteral("𠀀 qiu1 qiu1") << UserReadingsText::Problem::SyllableCount;
        QTest::newRow("emoji") << QStringLiteral("😀 xiao4") << UserReadingsText::Problem::NotHanzi;
        QTest::newRow("not a syllable") << QStringLiteral("行 hang9") << UserReadingsText::Problem::BadSyllable;
    }
    void badLines()
    {
        QFETCH(QString, line);
        QFETCH(UserReadingsText::Problem, problem);
        const QString file = QStringLiteral("# 我的读音\n银行 yín hánɡ\n") + line + QStringLiteral("\n行 hang2\n");
        const UserReadingsText text = UserReadingsText::parse(file, m_rule);
        const QList<UserReadingsText::BadLine> bad = text.badLines();
        QCOMPARE(bad.size(), 1);
        QCOMPARE(bad[0].lineNumber, 3);
        QCOMPARE(bad[0].text, line);
        QCOMPARE(bad[0].problem, problem);
        QCOMPARE(text.entryCount(), 2);
        // Kept where it stands, also when entries are set and removed around it.
        UserReadingsText edited = text;
        edited.set({QStringLiteral("长"), QStringLiteral("zhǎnɡ")});
        QVERIFY(edited.remove(QStringLiteral("银行")));
        QCOMPARE(edited.toText(), QStringLiteral("# 我的读音\n") + line + QStringLiteral("\n行 hang2\n长 zhǎnɡ\n"));
        QCOMPARE(edited.badLines().value(0).lineNumber, 2);
    }

    void entriesAsTyped()
    {
        // The byte-order mark is skipped, a tab and runs of blanks separate the fields, CR LF ends
        // lines, and the blank line and the indented comment are neither entries nor bad lines.
        const UserReadingsText text = UserReadingsText::parse(
            QStringLiteral("\uFEFF银行\tyin2   hang2\r\n\r\n  # a comment\r\n行 hánɡ\r\n"), m_rule);
        QVERIFY(text.badLines().isEmpty());
        const QList<UserReading> expected {{QStringLiteral("银行"), QStringLiteral("yín hánɡ")},
                                           {QStringLiteral("行"), QStringLiteral("hánɡ")}};
        // Entries hold the syllables normalised, so yin2 hang2 becomes yín hánɡ.
        QCOMPARE(text.entries(), expected);
        // Lines are written back as they were typed; an entry set since in the tables' form.
        QCOMPARE(text.toText(), QStringLiteral("银行\tyin2   hang2\n\n  # a comment\n行 hánɡ\n"));
        UserReadingsText edited = text;
        edited.set({QStringLiteral("银行"), QStringLiteral("yín xínɡ")});
        // Setting a word that is already present rewrites its line where it stands, in the tables'
        // form with single blanks.
        QCOMPARE(edited.toText(), QStringLiteral("银行 yín xínɡ\n\n  # a comment\n行 hánɡ\n"));
        QCOMPARE(edited.find(QStringLiteral("银行"))->syllables, QStringLiteral("yín xínɡ"));
        // find gives a pointer-like result that is empty for a word with no entry.
        QVERIFY(!edited.find(QStringLiteral("中")));
    }

    void setReplacesRepeatedWord()
    {
        UserReadingsText text = UserReadingsText::parse(QStringLiteral("行 xing2\n中 zhong1\n行 hang2\n"), m_rule);
        // With the word repeated, find sees the later line's hánɡ.
        QCOMPARE(text.find(QStringLiteral("行"))->syllables, QStringLiteral("hánɡ")); // the later counts
        text.set({QStringLiteral("行"), QStringLiteral("xínɡ")});
        // set rewrites the first 行 line and drops the later repeat, leaving 中 between them
        // untouched.
        QCOMPARE(text.toText(), QStringLiteral("行 xínɡ\n中 zhong1\n"));
        // remove reports false when the word has no entry.
        QVERIFY(!text.remove(QStringLiteral("国")));
    }

    void fileRoundTrip()
    {
        QTemporaryDir dir;
        // The sub folder does not exist yet, so load must treat a missing file as empty and save
        // must create the folder.
        const QString path = dir.filePath(QStringLiteral("sub/user-readings.txt"));
        // No file yet: no entries, no error.
        const UserReadingsFile::Loaded missing = UserReadingsFile::load(path, m_rule);
        QVERIFY(missing.error.isEmpty());
        QCOMPARE(missing.text.entryCount(), 0);

        // 银行 yin2 has one syllable for two characters, so it stays as a bad line through the save
        // and the load.
        UserReadingsText text = UserReadingsText::parse(QStringLiteral("# mine\n银行 yin2\n"), m_rule);
        text.set({QStringLiteral("银行行长"), QStringLiteral("yín hánɡ hánɡ zhǎnɡ")});
        text.set({QStringLiteral("𠀀"), QStringLiteral("qiū")}); // a hanzi beyond the basic plane
        QCOMPARE(UserReadingsFile::save(path, text), QString());
        const UserReadingsFile::Loaded loaded = UserReadingsFile::load(path, m_rule);
        QVERIFY(loaded.error.isEmpty());
        QCOMPARE(loaded.text.toText(), text.toText());
        // The two set entries follow in the order they were set. The bad line is not among the
        // entries.
        QCOMPARE(loaded.text.entries().value(0).word, QStringLiteral("银行行长"));
        QCOMPARE(loaded.text.entries().value(1).word, QStringLiteral("𠀀"));
        QCOMPARE(loaded.text.badLines().size(), 1); // "银行 yin2"
        QCOMPARE(loaded.text.badLines().value(0).lineNumber, 2);
        // Written again, the same bytes.
        QCOMPARE(UserReadingsFile::save(path, loaded.text), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), text.toText());
    }

    void saveFails()
    {
        QTemporaryDir dir;
        // An empty plain file named file stands where the save would need a folder.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The folder would have to be made where a file stands.
        QVERIFY(!UserReadingsFile::save(dir.filePath(QStringLiteral("file/user-readings.txt")), {}).isEmpty());
    }

    void defaultPath()
    {
        QVERIFY(UserReadingsFile::defaultPath().endsWith(QStringLiteral("/yinyunxing/user-readings.txt")));
    }

    void longestWord()
    {
        // The two 行 entries collapse into one, the later one, so three words remain.
        const UserReadings readings({{QStringLiteral("银行"), QStringLiteral("yín hánɡ")},
                                     {QStringLiteral("银行行长"), QStringLiteral("yín hánɡ hánɡ zhǎnɡ")},
                                     {QStringLiteral("行"), QStringLiteral("xínɡ")},
                                     {QStringLiteral("行"), QStringLiteral("hánɡ")}});
        QCOMPARE(readings.size(), 3);
        const QString text = QStringLiteral("银行行长银行");
        // In 银行行长银行, position 0 prefers the four-character word over 银行. Position 1 is 行, whose
        // only entry is the later hánɡ. Position 3 is 长, with no entry. Position 4 starts the
        // final 银行.
        QCOMPARE(readings.longestAt(text, 0)->word, QStringLiteral("银行行长"));
        QCOMPARE(readings.longestAt(text, 1)->syllables, QStringLiteral("hánɡ")); // the later entry
        QVERIFY(!readings.longestAt(text, 3));
        QCOMPARE(readings.longestAt(text, 4)->word, QStringLiteral("银行"));
        // An empty UserReadings finds nothing.
        QVERIFY(!UserReadings().longestAt(text, 0));
    }

    // A file of 10,000 entries reads back whole; the time it takes is printed (the
    // converter's benchmark measures the start-up it costs).
    void tenThousandEntries()
    {
        QString lines;
        // The first character 0x4E00 + i differs for each i, so all 10,000 words are distinct. The
        // second character wraps within 20,000 code points of 0x4E00, which stays among the basic
        // CJK ideographs.
        for (int i = 0; i < 10000; ++i)
            lines += QString(QChar(0x4E00 + i)) + QChar(0x4E00 + (i * 7) % 20000) + QStringLiteral(" yi1 hang2\n");
        const UserReadingsText text = UserReadingsText::parse(lines, m_rule);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("user-readings.txt"));
        QCOMPARE(UserReadingsFile::save(path, text), QString());
        QElapsedTimer timer;
        // The timing covers the load and the index build only, and it is printed rather than
        // compared.
        timer.start();
        const UserReadingsFile::Loaded loaded = UserReadingsFile::load(path, m_rule);
        const UserReadings readings(loaded.text.entries());
        qInfo("10,000 entries read and indexed in %lld ms", qint64(timer.elapsed()));
        QCOMPARE(loaded.text.entryCount(), 10000);
        QCOMPARE(readings.size(), 10000);
        QVERIFY(loaded.text.badLines().isEmpty());
        QCOMPARE(loaded.text.toText(), text.toText());
        // The last generated word, i = 9999, has second character 0x4E00 + 69993 % 20000 = 0x4E00
        // + 9993. Its typed yi1 hang2 reads back normalised as yī hánɡ.
        QCOMPARE(readings.longestAt(QString(QChar(0x4E00 + 9999)) + QChar(0x4E00 + (9999 * 7) % 20000), 0)->syllables,
                 QStringLiteral("yī hánɡ"));
    }
};

// Runs without a GUI application. The .moc include is needed for a Q_OBJECT class defined in a
// .cpp file.
QTEST_GUILESS_MAIN(UserReadingsTextTest)
#include "UserReadingsTextTest.moc"
