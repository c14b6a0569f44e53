/*
 * Checks that Traditional Chinese text is read through the Simplified forms of its characters and
 * phrases while the output keeps the input's own characters. A small fixture dictionary lets each
 * mapping rule be traced by hand. The embedded tables then show that a Traditional sentence reads
 * exactly as its Simplified twin in full pinyin, per word, in the exported web page and in the
 * per-character reading at each index. The convert helper builds a new recording host and driver
 * on each call, so no output carries from one conversion to the next.
 */
#include <QtTest>

#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ReadingInContext.h"
#include "core/dictionary/Dictionary.h"
#include "core/documents/DocumentExport.h"
#include "core/text/GbkCodec.h"
#include "support/RecordingExportHost.h"
#include "support/RecordingHost.h"

// Registers both enums with QMetaType so that QTest::addColumn can take them as data columns in
// conversion_data.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(PolyphoneMode)

// Traditional text is read through the Simplified forms of its characters and shown with
// its own: on a fixture, then through the real tables.
class TraditionalTextTest : public QObject
{
    Q_OBJECT

    static TableTexts fixture()
    {
        TableTexts t;
        t.charReadings =
            QStringLiteral("银yín 行xínɡ 们men 我wǒ 东dōnɡ 西xī 長zhǎnɡ 长chánɡ 乾qián 干ɡàn 净jìnɡ 看kàn 着zhe 著zhù ");
        // 行 has two readings here; the AskUser row still expects 行xínɡ inside 銀行, while the
        // automatic mode picks hánɡ through the word table.
        t.polyphoneReadings = QStringLiteral("行xíng háng\r\n");
        // This word entry is the only source of hánɡ for 行; 銀行 reaches it only because 銀 maps to
        // 银, and 行 itself has no Traditional entry and stays as written.
        t.polyphoneWords = QStringLiteral("银行yín hánɡ \t\t\r\n");
        // The per-word row for 東西 expects dōnɡxi, so this neutral-tone word applies once 東 maps to
        // 东.
        t.neutralToneWords = QStringLiteral("东西dōnɡ xi○");
        // 银行 and 我们 are listed words, so the per-word layout joins their syllables; the row for 我們
        // expects 我們wǒmen after 們 maps to 们.
        t.wordList = QStringLiteral("银行我们");
        // 乾 keeps its own readings: it is no entry here.
        t.traditionalChars = QStringLiteral("們们東东銀银長长淨净");
        // A phrase decides where a character cannot; the longer one first.
        t.traditionalPhrases = QStringLiteral("乾淨干净 看著看着 看著作看著作 ");
        return t;
    }

    // Both dictionaries are built when the test object is made and are shared by every slot;
    // m_real loads the embedded tables, so the realTables rows depend on their content.
    Dictionary m_dictionary {fixture()};
    Dictionary m_real {TableTexts::embedded()};

    // Runs one whole conversion with automatic neutral tones and returns the text the host
    // recorded.
    static QString convert(const Dictionary &dictionary, const QString &input, Layout layout,
                           PolyphoneMode polyphone = PolyphoneMode::Automatic)
    {
        ConversionSettings settings {polyphone, NeutralToneMode::Automatic};
        RecordingHost host;
        ConversionDriver driver(dictionary, settings, host);
        driver.convert(input, layout);
        return host.output;
    }

private slots:
    // simplifiedOf maps one character by the character table only: 們 becomes 们, while 们 and 乾 have
    // no entry and come back unchanged.
    void simplifiedForms()
    {
        QCOMPARE(m_dictionary.simplifiedOf(QChar(u'們')), QChar(u'们'));
        QCOMPARE(m_dictionary.simplifiedOf(QChar(u'们')), QChar(u'们')); // a Simplified character
        QCOMPARE(m_dictionary.simplifiedOf(QChar(u'乾')), QChar(u'乾'));
        QCOMPARE(m_dictionary.simplifiedOf(QChar(u'长')), QChar(u'长')); // found only as a form
        // simplified() returns a view; scratch is passed for the case where a changed text must be
        // built.
        QString scratch;
        const QString simplifiedText = QStringLiteral("银行");
        // With nothing to change, the view points at the input's own buffer, which the data()
        // pointer comparison proves.
        QCOMPARE(m_dictionary.simplified(simplifiedText, scratch).data(), simplifiedText.constData());
        // Non-Han characters pass through: A stays, 銀 and 們 map, and 行 has no entry and stays.
        QCOMPARE(m_dictionary.simplified(QStringLiteral("A銀行們"), scratch).toString(), QStringLiteral("A银行们"));
    }

    // Each row pairs an input with the key text simplified() must give for it; phrases() also
    // converts both texts and compares the results.
    void phrases_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("keys");
        QTest::newRow("phrase") << QStringLiteral("乾淨") << QStringLiteral("干净");
        QTest::newRow("no phrase: the character keeps its own") << QStringLiteral("乾們") << QStringLiteral("乾们");
        QTest::newRow("a phrase of Simplified characters in a Traditional line")
            << QStringLiteral("們看著") << QStringLiteral("们看着");
        // 看著作 maps to itself and is longer than 看著, so it wins and 著 is kept.
        QTest::newRow("the longest phrase") << QStringLiteral("們看著作") << QStringLiteral("们看著作");
        QTest::newRow("left to right") << QStringLiteral("看著乾淨們") << QStringLiteral("看着干净们");
        // After 們 only 乾 is left, too short for 乾淨, so 乾 keeps its own form.
        QTest::newRow("cut at the end") << QStringLiteral("們乾") << QStringLiteral("们乾");
        // The first 看著 has no mapped character near it and stays; the second follows 們 and becomes
        // 看着.
        QTest::newRow("near a Traditional character") << QStringLiteral("看著\r\n們看著") << QStringLiteral("看著\r\n们看着");
        // Together with the next row, this shows a phrase applying only near a character the
        // character table maps: two characters away is close enough, three is not.
        QTest::newRow("two characters off") << QStringLiteral("們我看著我我們") << QStringLiteral("们我看着我我们");
        QTest::newRow("three characters off") << QStringLiteral("們我我看著我我我們") << QStringLiteral("们我我看著我我我们");
        // With no mapped character at all, 看著 is left as written.
        QTest::newRow("Simplified text") << QStringLiteral("看著乾") << QStringLiteral("看著乾");
    }

    void phrases()
    {
        QFETCH(QString, input);
        QFETCH(QString, keys);
        QString scratch;
        QCOMPARE(m_dictionary.simplified(input, scratch).toString(), keys);
        // Equal outputs show that the driver reads a Traditional text exactly as the key text that
        // simplified() gives for it.
        QCOMPARE(convert(m_dictionary, input, Layout::FullPinyin),
                 convert(m_dictionary, keys, Layout::FullPinyin));
    }

    void conversion_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<PolyphoneMode>("polyphone");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // The lambda keeps each row on one line; only the last row passes AskUser.
        const auto add = [](const char *name, Layout layout, const char16_t *input, const char16_t *output,
                            PolyphoneMode polyphone = PolyphoneMode::Automatic) {
            QTest::newRow(name) << layout << polyphone << QString::fromUtf16(input) << QString::fromUtf16(output);
        };
        add("full: pair", Layout::FullPinyin, u"銀行", u"yín hánɡ");
        add("full: default of the Simplified form", Layout::FullPinyin, u"我們", u"wǒ men");
        add("full: Simplified text as before", Layout::FullPinyin, u"银行我们", u"yín hánɡ wǒ men");
        add("full: a character that keeps its readings", Layout::FullPinyin, u"乾", u"qián");
        add("full: phrase", Layout::FullPinyin, u"乾淨", u"ɡàn jìnɡ");
        // Per-character output pairs each of the input's own characters with the reading found
        // through its key, so 乾 shows ɡàn through the phrase 干净.
        add("char: phrase, the text's own characters", Layout::PerCharacter, u"乾淨", u"乾ɡàn 淨jìnɡ");
        add("char: the text's own characters", Layout::PerCharacter, u"銀行們", u"銀yín 行hánɡ 們men");
        add("word: listed word", Layout::PerWord, u"我們", u"我們wǒmen");
        add("word: neutral-tone word", Layout::PerWord, u"東西", u"東西dōnɡxi");
        add("asking: polyphone of the Simplified form", Layout::PerCharacter, u"銀行", u"銀yín 行xínɡ",
            PolyphoneMode::AskUser);
    }

    void conversion()
    {
        QFETCH(Layout, layout);
        QFETCH(PolyphoneMode, polyphone);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(convert(m_dictionary, input, layout, polyphone), output);
    }

    // The above/below layout lines the text's own characters up under the syllables.
    void aboveBelow()
    {
        // The contains check makes sure the word reading was used, so the comparison below cannot
        // pass on two outputs that both miss it.
        QString expected = convert(m_dictionary, QStringLiteral("银行"), Layout::AboveBelow);
        QVERIFY(expected.contains(QStringLiteral("hánɡ")));
        // Only 银 differs between the two inputs, so swapping it in the Simplified output must give
        // the Traditional output exactly, with the layout unchanged.
        expected.replace(QChar(u'银'), QChar(u'銀'));
        QCOMPARE(convert(m_dictionary, QStringLiteral("銀行"), Layout::AboveBelow), expected);
    }

    void realTables_data()
    {
        // Each pair has equal length and lines up character by character, which realTables relies
        // on when it swaps characters by index.
        QTest::addColumn<QString>("traditional");
        QTest::addColumn<QString>("simplified");
        QTest::newRow("bank manager") << QStringLiteral("銀行行長說東西很漂亮")
                                      << QStringLiteral("银行行长说东西很漂亮");
        QTest::newRow("we") << QStringLiteral("我們") << QStringLiteral("我们");
        QTest::newRow("grow up") << QStringLiteral("長大了") << QStringLiteral("长大了");
        QTest::newRow("longer word") << QStringLiteral("真了不起") << QStringLiteral("真了不起");
        QTest::newRow("context rule") << QStringLiteral("第1行") << QStringLiteral("第1行");
        QTest::newRow("乾淨") << QStringLiteral("房間很乾淨") << QStringLiteral("房间很干净");
        QTest::newRow("乾隆") << QStringLiteral("乾隆皇帝") << QStringLiteral("乾隆皇帝");
        // No phrase maps 乾 in 乾坤, so it keeps its own form while 轉 maps to 转.
        QTest::newRow("乾坤") << QStringLiteral("扭轉乾坤") << QStringLiteral("扭转乾坤");
        QTest::newRow("著作") << QStringLiteral("他們的著作") << QStringLiteral("他们的著作");
        QTest::newRow("看著") << QStringLiteral("他們看著我") << QStringLiteral("他们看着我");
        QTest::newRow("頭髮") << QStringLiteral("頭髮長了") << QStringLiteral("头发长了");
        QTest::newRow("發現") << QStringLiteral("發現問題") << QStringLiteral("发现问题");
        QTest::newRow("sentence") << QStringLiteral("乾隆皇帝說：看著，發現衣服不乾淨。")
                                  << QStringLiteral("乾隆皇帝说：看着，发现衣服不干净。");
    }

    // A Traditional text reads as its Simplified twin.
    void realTables()
    {
        QFETCH(QString, traditional);
        QFETCH(QString, simplified);
        QCOMPARE(convert(m_real, traditional, Layout::FullPinyin), convert(m_real, simplified, Layout::FullPinyin));
        // The per-word layout shows the text's own characters.
        QString perWord = convert(m_real, simplified, Layout::PerWord);
        // replace acts on every occurrence, so a character that occurs more than once in a row
        // must map the same way each time for this comparison to hold.
        for (qsizetype i = 0; i < simplified.size(); ++i)
            perWord.replace(simplified[i], traditional[i]);
        QCOMPARE(convert(m_real, traditional, Layout::PerWord), perWord);
        // The exports' web page reads it by its own rule through the same forms.
        const auto page = [this](const QString &text) {
            RecordingExportHost host;
            // value_or turns a failed export into an empty byte array before the GBK decode.
            return GbkCodec::decode(DocumentExport::htmlPage(m_real, text, 17, host).value_or(QByteArray()));
        };
        QString simplifiedPage = page(simplified);
        for (qsizetype i = 0; i < simplified.size(); ++i)
            simplifiedPage.replace(simplified[i], traditional[i]);
        QCOMPARE(page(traditional), simplifiedPage);
        // The pop-up reads every character as the conversion does.
        const ConversionSettings modes {PolyphoneMode::Automatic, NeutralToneMode::Automatic};
        // ReadingInContext::at reads the character at index i in its surrounding text, so each
        // index of the Traditional text must give the same reading as the same index of the
        // Simplified one.
        for (qsizetype i = 0; i < traditional.size(); ++i)
            QCOMPARE(ReadingInContext::at(m_real, modes, Layout::FullPinyin, traditional, i).value_or(QString()),
                     ReadingInContext::at(m_real, modes, Layout::FullPinyin, simplified, i).value_or(QString()));
    }
};

// Runs with a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TraditionalTextTest)
#include "TraditionalTextTest.moc"
