/*
 * Checks that the user's readings, shared through ConversionSettings, win over the dictionary's
 * tables wherever a reading is produced: ConversionDriver output in each layout, polyphone and
 * neutral-tone mode and under spoken sandhi, the question asked in AskUser mode, ReadingInContext
 * for the pop-up, and DocumentExport's HTML page. One Dictionary is built from the fixture's table
 * texts and one UserReadings list is shared by every test. RecordingHost collects the converted
 * text and the questions asked, so each test makes a fresh host and reads it after the call.
 */
#include <QtTest>

#include <memory>

#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ReadingInContext.h"
#include "core/dictionary/Dictionary.h"
#include "core/dictionary/UserReadings.h"
#include "core/documents/DocumentExport.h"
#include "core/documents/ExportHost.h"
#include "core/text/GbkCodec.h"
#include "support/RecordingHost.h"

// The user's own readings come before every table, in every mode and layout, in the
// pop-up's reading and in the exports, on small fixture tables.
class UserReadingsConversionTest : public QObject
{
    Q_OBJECT

    static TableTexts fixture()
    {
        TableTexts t;
        // Each table text writes a word straight before its syllables, with entries parted by
        // blanks or line breaks. The trailing blanks, tabs and CR LF are part of the fixture.
        t.charReadings = QStringLiteral("大dà 东dōnɡ 行xínɡ 银yín 长chánɡ 中zhōnɡ 西xī 了le 不bù 起qǐ 們men 们men ");
        t.polyphoneReadings = QStringLiteral("行xíng háng\r\n长cháng zhǎng\r\n");
        t.polyphoneWords = QStringLiteral("银行yín hánɡ 行长hánɡ zhǎnɡ \t\t\r\n");
        t.neutralToneWords = QStringLiteral("东西dōnɡ xi○");
        t.wordList = QStringLiteral("银行东西");
        t.longerWords = QStringLiteral("了不起liǎo bu qǐ ");
        // Pairs the traditional 銀 with the simplified 银. This is how the "Traditional text" row
        // reaches the user's 银行 entry from 銀行.
        t.traditionalChars = QStringLiteral("銀银");
        // The rare table gives 㐀 qiū and 𠀀 hē, and the user's list below swaps these syllables, so
        // the rare-character rows show which source was used.
        t.rareCharReadings = QStringLiteral("㐀qiū 𠀀hē ");
        return t;
    }

    // Built once per test object from the fixture, before m_user, and shared by every test.
    Dictionary m_dictionary {fixture()};
    // 大中 and 一定 are in no table. 长 replaces the character table's chánɡ. 了不起 differs from the
    // longer-words table only in bù. 𠀀 is one character written as a surrogate pair, alone and
    // inside 中𠀀.
    std::shared_ptr<const UserReadings> m_user = std::make_shared<UserReadings>(QList<UserReading> {
        {QStringLiteral("银行"), QStringLiteral("yín xínɡ")},
        {QStringLiteral("东西"), QStringLiteral("dōnɡ xī")},
        {QStringLiteral("长"), QStringLiteral("zhǎnɡ")},
        {QStringLiteral("了不起"), QStringLiteral("liǎo bù qǐ")},
        {QStringLiteral("大中"), QStringLiteral("dài zhònɡ")},
        {QStringLiteral("一定"), QStringLiteral("yī dìnɡ")},
        {QStringLiteral("𠀀"), QStringLiteral("qiū")},
        {QStringLiteral("㐀"), QStringLiteral("tiàn")},
        {QStringLiteral("中𠀀"), QStringLiteral("zhōnɡ qiū")},
    });

    // Passes the shared user readings with the given modes, leaving sandhi at its default. The
    // host is taken by reference so a caller can still look at its recorded questions after the
    // output is returned.
    QString convert(const QString &input, Layout layout, PolyphoneMode polyphone, NeutralToneMode neutral,
                    RecordingHost &host) const
    {
        ConversionSettings settings {.polyphone = polyphone, .neutralTone = neutral, .userReadings = m_user};
        ConversionDriver driver(m_dictionary, settings, host);
        driver.convert(input, layout);
        return host.output;
    }

private slots:
    void beforeTheTables_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<PolyphoneMode>("polyphone");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        const auto full = Layout::FullPinyin;
        const auto automatic = PolyphoneMode::Automatic;
        // The pair table would read 银行 yín hánɡ, and 行长 hánɡ zhǎnɡ.
        QTest::newRow("over a pair") << full << automatic << QStringLiteral("银行") << QStringLiteral("yín xínɡ");
        // No user entry covers 行长, so 行 keeps the pair table's hánɡ while 长 takes the user's
        // single-character zhǎnɡ.
        QTest::newRow("single character over a pair")
            << full << automatic << QStringLiteral("行长") << QStringLiteral("hánɡ zhǎnɡ");
        // The character table alone would give chánɡ dà.
        QTest::newRow("single character") << full << automatic << QStringLiteral("长大") << QStringLiteral("zhǎnɡ dà");
        QTest::newRow("over a longer word")
            << full << automatic << QStringLiteral("了不起") << QStringLiteral("liǎo bù qǐ");
        // 大中 exists only in the user's list, so the whole word reads dài zhònɡ instead of each
        // character's table reading.
        QTest::newRow("a word of no table")
            << full << automatic << QStringLiteral("大中") << QStringLiteral("dài zhònɡ");
        // With polyphones not resolved at all, the user's entries still apply: 银行 from its word
        // entry, then 长 from its character entry.
        QTest::newRow("no polyphone mode")
            << full << PolyphoneMode::None << QStringLiteral("银行长") << QStringLiteral("yín xínɡ zhǎnɡ");
        QTest::newRow("Traditional text") << full << automatic << QStringLiteral("銀行") << QStringLiteral("yín xínɡ");
        // A user word entry is split back into its characters, each followed by its own syllable.
        QTest::newRow("per character") << Layout::PerCharacter << automatic << QStringLiteral("银行长")
                                       << QStringLiteral("银yín 行xínɡ 长zhǎnɡ");
        // A word as a word, a character as a character, also over a listed word.
        QTest::newRow("per word") << Layout::PerWord << automatic << QStringLiteral("银行长")
                                  << QStringLiteral("银行yínxínɡ 长zhǎnɡ");
        // The exact blanks and the CR LF ending each of the two lines are part of the expected
        // text.
        QTest::newRow("above/below") << Layout::AboveBelow << automatic << QStringLiteral("银行")
                                     << QStringLiteral("yín xínɡ \r\n银   行  \r\n");
        // A rare character: the user's reading before the rare characters' table's.
        QTest::newRow("rare character") << full << automatic << QStringLiteral("㐀") << QStringLiteral("tiàn");
        // A hanzi beyond the basic plane, alone and in a word (here the user's reading
        // before the rare table's hē): one character with one syllable in every layout.
        const QString beyond = QStringLiteral("𠀀长中𠀀");
        // At 中 the longest user entry is 中𠀀, so it reads zhōnɡ qiū, and the first 𠀀 alone also
        // takes the user's qiū over the rare table's hē.
        QTest::newRow("beyond the basic plane, full")
            << full << automatic << beyond << QStringLiteral("qiū zhǎnɡ zhōnɡ qiū");
        QTest::newRow("beyond the basic plane, per character")
            << Layout::PerCharacter << automatic << beyond << QStringLiteral("𠀀qiū 长zhǎnɡ 中zhōnɡ 𠀀qiū");
        // 中𠀀 stays together as one word, zhōnɡqiū.
        QTest::newRow("beyond the basic plane, per word")
            << Layout::PerWord << automatic << beyond << QStringLiteral("𠀀qiū 长zhǎnɡ 中𠀀zhōnɡqiū");
        QTest::newRow("beyond the basic plane, above/below")
            << Layout::AboveBelow << automatic << beyond
            << QStringLiteral("qiū zhǎnɡ zhōnɡ qiū \r\n𠀀   长    中   𠀀  \r\n");
    }
    void beforeTheTables()
    {
        QFETCH(Layout, layout);
        QFETCH(PolyphoneMode, polyphone);
        QFETCH(QString, input);
        QFETCH(QString, output);
        RecordingHost host;
        // Every row runs with the neutral-tone mode set to automatic.
        QCOMPARE(convert(input, layout, polyphone, NeutralToneMode::Automatic, host), output);
    }

    // An entry answers the asking mode's question; a polyphone without one is still asked.
    void answersTheQuestion()
    {
        RecordingHost host;
        // The same answer is returned to any question, so only the number of questions and their
        // context show what was asked.
        host.answer = [](const RecordingHost::Question &) { return QStringLiteral("hánɡ"); };
        // 银行 and 长 are settled by user entries and never asked about. The final 行 has no entry and
        // is a polyphone, so it is the one question, with 银行长 as the text before it.
        QCOMPARE(convert(QStringLiteral("银行长行"), Layout::FullPinyin, PolyphoneMode::AskUser,
                         NeutralToneMode::Automatic, host),
                 QStringLiteral("yín xínɡ zhǎnɡ hánɡ"));
        QCOMPARE(host.questions.size(), 1);
        QCOMPARE(host.questions[0].before, QStringLiteral("银行长"));
    }

    // Over the neutral-tone table, in both of its modes.
    void overNeutralTones()
    {
        // The neutral-tone table would give dōnɡ xi; the user's xī is kept in both modes.
        for (NeutralToneMode neutral : {NeutralToneMode::Automatic, NeutralToneMode::None}) {
            RecordingHost host;
            QCOMPARE(convert(QStringLiteral("东西"), Layout::FullPinyin, PolyphoneMode::Automatic, neutral, host),
                     QStringLiteral("dōnɡ xī"));
        }
    }

    // The spoken tones leave the user's readings as they are written.
    void sandhiLeavesEntriesAlone()
    {
        // Only sandhi and the user readings are set. Spoken sandhi would otherwise change 一 before
        // a fourth tone, but the entry's yī is expected unchanged.
        ConversionSettings settings {.sandhi = ToneSandhi::Spoken, .userReadings = m_user};
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        driver.convert(QStringLiteral("一定"), Layout::FullPinyin);
        QCOMPARE(host.output, QStringLiteral("yī dìnɡ"));
    }

    void popUpReading()
    {
        const ConversionSettings settings {.userReadings = m_user};
        const QString input = QStringLiteral("中银行长");
        // Positions count QChars, so in 中银行长 position 2 is 行 and position 3 is 长. The first two
        // calls use the user's entries; the call with empty settings falls back to the pair
        // table's hánɡ.
        QCOMPARE(ReadingInContext::at(m_dictionary, settings, Layout::FullPinyin, input, 2).value_or(QString()),
                 QStringLiteral("xínɡ"));
        QCOMPARE(ReadingInContext::at(m_dictionary, settings, Layout::PerWord, input, 3).value_or(QString()),
                 QStringLiteral("zhǎnɡ"));
        QCOMPARE(ReadingInContext::at(m_dictionary, {}, Layout::FullPinyin, input, 2).value_or(QString()),
                 QStringLiteral("hánɡ"));
        // A hanzi beyond the basic plane in an entry, at either half of its pair.
        for (qsizetype position : {2, 3})
            QCOMPARE(ReadingInContext::at(m_dictionary, settings, Layout::PerWord, QStringLiteral("大中𠀀"), position)
                         .value_or(QString()),
                     QStringLiteral("qiū"));
    }

    void exports()
    {
        ExportHost host;
        // Passing the user readings as a pointer makes the page use them. The page comes back as
        // GBK bytes, so it is decoded before searching.
        const auto page = DocumentExport::htmlPage(m_dictionary, QStringLiteral("银行长"), 17, host, m_user.get());
        QVERIFY(page);
        const QString html = GbkCodec::decode(*page);
        QVERIFY2(html.contains(QStringLiteral("xínɡ")) && html.contains(QStringLiteral("zhǎnɡ")), qPrintable(html));
        // A hanzi beyond the basic plane reads the user's syllable in a word and alone.
        const auto beyond = DocumentExport::htmlPage(m_dictionary, QStringLiteral("中𠀀，𠀀"), 17, host, m_user.get());
        QVERIFY(beyond);
        QCOMPARE(GbkCodec::decode(*beyond).count(QStringLiteral("qiū")), 2);
        // Without the pointer the tables are used, and their 银行 reads 行 as hánɡ, so xínɡ must be
        // absent.
        const auto without = DocumentExport::htmlPage(m_dictionary, QStringLiteral("银行长"), 17, host);
        QVERIFY(without && !GbkCodec::decode(*without).contains(QStringLiteral("xínɡ")));
    }
};

// Runs the tests without a GUI application object. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(UserReadingsConversionTest)
#include "UserReadingsConversionTest.moc"
