#include <QtTest>

#include "core/conversion/AboveBelowWriter.h"
#include "core/conversion/ConversionDriver.h"
#include "core/dictionary/Dictionary.h"
#include "support/RecordingHost.h"

// The conversion rules that depend on odd table data, chunk seams, stopping, the manual
// polyphone mode and conversions asked for while one runs, on small fixture tables.
class ConversionRulesTest : public QObject
{
    Q_OBJECT

    static TableTexts fixture()
    {
        TableTexts t;
        // 布's reading ends in a TAB, so a TAB in the input reads as an empty syllable.
        t.charReadings = QStringLiteral("啊a 爱ài 唉āi 布bù\t 大dà 戴dài 倒dǎo 东dōnɡ 国ɡuó 好hǎo 家jiā "
                                        "亮liànɡ 民mín 漂piào 人rén 西xī 行xínɡ 银yín 中zhōnɡ 转zhuǎn ");
        t.polyphoneReadings = QStringLiteral("行xíng háng\r\n长cháng zhǎng\r\n");
        t.polyphoneWords = QStringLiteral("银行yín hánɡ 倒转 dào zhuǎn 唉，ài ， \t\t\r\n");
        t.neutralToneWords = QStringLiteral("漂亮piào lianɡ○东西dōnɡ xi○");
        t.wordList = QStringLiteral("爱戴爱国中国中龘银行大家中国人民");
        return t;
    }

    Dictionary m_dictionary {fixture()};

    QString convert(const QString &input, Layout layout, PolyphoneMode polyphone = PolyphoneMode::Automatic)
    {
        ConversionSettings settings {polyphone, NeutralToneMode::Automatic};
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        driver.convert(input, layout);
        return host.output;
    }

private slots:
    void oddTableData_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // A pair-table entry with a space before its syllables gives an empty first syllable
        // and takes the first real one as the second.
        QTest::newRow("space before syllables, full")
            << Layout::FullPinyin << QStringLiteral("中倒转") << QStringLiteral("zhōnɡ  dào");
        QTest::newRow("space before syllables, char")
            << Layout::PerCharacter << QStringLiteral("倒转中") << QStringLiteral("倒 转dào 中zhōnɡ");
        // The pair rule looks only at the first character: 唉 pairs with a comma.
        QTest::newRow("hanzi and comma") << Layout::FullPinyin << QStringLiteral("唉，好")
                                         << QStringLiteral("ài ， hǎo");
        // A pair ending in a letter is never a table word, though "行h" stands in "银行hánɡ".
        QTest::newRow("hanzi and a letter")
            << Layout::FullPinyin << QStringLiteral("行hello") << QStringLiteral("xínɡhello");
        QTest::newRow("above: hanzi and a letter")
            << Layout::AboveBelow << QStringLiteral("行h") << QStringLiteral("xínɡ h\r\n 行  h\r\n");
        QTest::newRow("TAB reads empty") << Layout::FullPinyin << QStringLiteral("中\t国")
                                         << QStringLiteral("zhōnɡ  ɡuó");
        QTest::newRow("script g is a symbol")
            << Layout::FullPinyin << QStringLiteral("中ɡ国") << QStringLiteral("zhōnɡɡ ɡuó");
        // The word list finds 戴爱 across the boundary of 爱戴 and 爱国.
        QTest::newRow("listed across two words")
            << Layout::PerWord << QStringLiteral("戴爱") << QStringLiteral("戴爱dàiài");
        // The listed word of four beats the pair rule, and reads the pair inside it.
        QTest::newRow("four characters beat the pair rule")
            << Layout::PerWord << QStringLiteral("银行大家") << QStringLiteral("银行大家yínhánɡdàjiā");
        QTest::newRow("listed character without reading")
            << Layout::PerWord << QStringLiteral("中龘") << QStringLiteral("中龘zhōnɡ");
        QTest::newRow("character without reading")
            << Layout::PerCharacter << QStringLiteral("中龘国") << QStringLiteral("中zhōnɡ 国ɡuó");
        // Above/below: empty syllables keep both lines aligned; "ɡ" is looked up there and
        // finds the script g inside 东's reading, followed by a space: an empty syllable.
        QTest::newRow("above: space before syllables")
            << Layout::AboveBelow << QStringLiteral("倒转") << QStringLiteral("   dào \r\n倒 转  \r\n");
        QTest::newRow("above: script g") << Layout::AboveBelow << QStringLiteral("ɡ国")
                                         << QStringLiteral("  ɡuó \r\nɡ 国  \r\n");
        QTest::newRow("above: LF alone closes a pair")
            << Layout::AboveBelow << QStringLiteral("好\n好") << QStringLiteral("hǎo \r\n好  \r\nhǎo \r\n好  \r\n");
    }

    void oddTableData()
    {
        QFETCH(Layout, layout);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(convert(input, layout), output);
    }

    void aboveBelowWrapsAfterTheUnitThatReaches85Columns()
    {
        // Each 中 takes 6 columns: 14 make 84, the 15th brings the line to 90 and closes it.
        const QStringList lines = convert(QString(20, QChar(u'中')), Layout::AboveBelow).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("zhōnɡ ").repeated(15));
        QCOMPARE(lines[1], QStringLiteral(" 中   ").repeated(15));
        QCOMPARE(lines[2], QStringLiteral("zhōnɡ ").repeated(5));
        QCOMPARE(AboveBelowWriter::centerUnder(u"中", 6), QStringLiteral("  中   "));
        QCOMPARE(AboveBelowWriter::centerUnder(u"啊", 1), QStringLiteral("啊"));
    }

    void chunkSeams()
    {
        const QString pad(ConversionDriver::kChunkSize - 1, QLatin1Char('a'));
        // 银 ends the first chunk and 行 starts the second: no pair across the seam.
        QCOMPARE(convert(pad + QStringLiteral("银行"), Layout::FullPinyin), pad + QStringLiteral(" yín xínɡ"));
        // The space after the first chunk's last syllable stays between the chunks.
        QCOMPARE(convert(pad + QStringLiteral("中国"), Layout::PerCharacter), pad + QStringLiteral("中zhōnɡ 国ɡuó"));
        // A listed word whose end lies in the next chunk is resolved character by character.
        QCOMPARE(convert(pad + QStringLiteral("中国"), Layout::PerWord), pad + QStringLiteral("中zhōnɡ 国ɡuó"));
        // Nothing is lost however much a chunk writes: 5000 hanzi of six letters each.
        const QString hanzi = QString(12000, QChar(u'中'));
        QCOMPARE(convert(hanzi, Layout::PerWord).size(), 12000 * 7 - 1);
    }

    // A character outside the basic plane is one unit: a chunk never ends between its
    // halves (the cut moves one unit sooner), one no table reads is copied, and a lone half
    // becomes U+FFFD.
    void charactersOutsideTheBasicPlane()
    {
        const QString astral = QStringLiteral("😀");
        const QString pad(ConversionDriver::kChunkSize - 1, QLatin1Char('a'));
        QCOMPARE(ConversionDriver::chunkEnd(pad + astral, 0), ConversionDriver::kChunkSize - 1);
        QCOMPARE(ConversionDriver::chunkEnd(pad + QStringLiteral("ab"), 0), ConversionDriver::kChunkSize);
        QCOMPARE(ConversionDriver::chunkEnd(QStringLiteral("ab"), 0), 2);
        for (Layout layout : {Layout::FullPinyin, Layout::PerCharacter, Layout::PerWord})
            QCOMPARE(convert(pad + astral + astral, layout), pad + astral + astral);
        const QChar high = astral[0];
        const QChar low = astral[1];
        QCOMPARE(convert(QString(high) + u'a' + low, Layout::FullPinyin), QStringLiteral("\uFFFDa\uFFFD"));
        QCOMPARE(convert(QStringLiteral("中") + high, Layout::PerCharacter), QStringLiteral("中zhōnɡ \uFFFD"));
    }

    void stopping_data()
    {
        QTest::addColumn<qsizetype>("stopAt");
        QTest::addColumn<QString>("output");
        const QString chunk = QStringLiteral("好").repeated(ConversionDriver::kChunkSize);
        QTest::newRow("first chunk") << qsizetype(10) << QString();
        QTest::newRow("later chunk") << qsizetype(7000)
                                     << QStringLiteral(" hǎo").repeated(ConversionDriver::kChunkSize).mid(1);
    }

    void stopping()
    {
        QFETCH(qsizetype, stopAt);
        QFETCH(QString, output);
        ConversionSettings settings;
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        host.onProgress = [&](qsizetype done) {
            if (done == stopAt)
                driver.stop();
        };
        QCOMPARE(driver.convert(QStringLiteral("好").repeated(12000), Layout::FullPinyin),
                 ConversionDriver::Outcome::Stopped);
        QCOMPARE(host.output, output);
        QVERIFY(host.lastDone == stopAt);
        QVERIFY(!driver.isRunning());
    }

    void typingStopsYielding()
    {
        ConversionSettings settings;
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        host.onProgress = [&](qsizetype done) {
            if (done == 3)
                driver.keyTyped();
        };
        driver.convert(QStringLiteral("中国人民"), Layout::FullPinyin);
        QCOMPARE(host.yields, 3);
        QVERIFY(!driver.isKeyTyped()); // cleared when the conversion ends

        // The above/below layout clears the flag when it starts as well: the key that
        // started it does not hold the window for the whole walk.
        host.onProgress = nullptr;
        host.yields = 0;
        driver.keyTyped();
        driver.convert(QStringLiteral("中国"), Layout::AboveBelow);
        QCOMPARE(host.yields, 2);
        QVERIFY(!driver.isKeyTyped());
    }

    void askingTheUser()
    {
        ConversionSettings settings {PolyphoneMode::AskUser, NeutralToneMode::Automatic};
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        // The table of readings has an ASCII g; the question and the output have the "ɡ"
        // of every other syllable, whatever the answer is written with.
        host.answer = [](const RecordingHost::Question &) { return QStringLiteral("háng"); };
        driver.convert(QStringLiteral("行中国人民银行大家好东西"), Layout::PerCharacter);
        QCOMPARE(host.output,
                 QStringLiteral("行hánɡ 中zhōnɡ 国ɡuó 人rén 民mín 银yín 行hánɡ 大dà 家jiā 好hǎo 东dōnɡ 西xi"));
        QCOMPARE(host.questions.size(), 2);
        QCOMPARE(host.questions[0].before, QString());
        QCOMPARE(host.questions[0].after, QStringLiteral("中国人民银"));
        QCOMPARE(host.questions[0].readings, (QStringList {QStringLiteral("xínɡ"), QStringLiteral("hánɡ")}));
        QCOMPARE(host.questions[1].before, QStringLiteral("中国人民银"));
        QCOMPARE(host.questions[1].after, QStringLiteral("大家好东西"));
    }

    // The question's context never holds half of a character beyond the basic plane: one
    // cut by the five characters is taken whole.
    void askingBesideCharactersBeyondTheBasicPlane()
    {
        ConversionSettings settings {PolyphoneMode::AskUser, NeutralToneMode::Automatic};
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        host.answer = [](const RecordingHost::Question &q) { return q.readings.front(); };
        driver.convert(QStringLiteral("𬭬中国人民行中国人民𬭬"), Layout::PerCharacter);
        QCOMPARE(host.questions.size(), 1);
        QCOMPARE(host.questions[0].before, QStringLiteral("𬭬中国人民"));
        QCOMPARE(host.questions[0].after, QStringLiteral("中国人民𬭬"));
    }

    void switchingToAutomaticInTheDialog()
    {
        ConversionSettings settings {PolyphoneMode::AskUser, NeutralToneMode::Automatic};
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        host.answer = [&](const RecordingHost::Question &q) {
            settings.polyphone = PolyphoneMode::Automatic; // 使用智能识别
            return q.readings.front();
        };
        driver.convert(QStringLiteral("行银行"), Layout::FullPinyin);
        QCOMPARE(host.questions.size(), 1);
        QCOMPARE(host.output, QStringLiteral("xínɡ yín hánɡ"));
    }

    void abortingInTheDialog()
    {
        ConversionSettings settings {PolyphoneMode::AskUser, NeutralToneMode::Automatic};
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        host.answer = [&](const RecordingHost::Question &q) {
            driver.stop(); // 中止识别
            return q.readings.front();
        };
        QCOMPARE(driver.convert(QStringLiteral("中行国"), Layout::FullPinyin), ConversionDriver::Outcome::Stopped);
        QCOMPARE(host.output, QString());
        QCOMPARE(host.lastDone, qsizetype(2));
    }

    void conversionAskedForWhileOneRuns()
    {
        ConversionSettings settings;
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        QList<ConversionDriver::Outcome> nested;
        host.onProgress = [&](qsizetype done) {
            if (done == 6000 && nested.isEmpty())
                nested << driver.convert(QStringLiteral("银行"), Layout::PerCharacter);
        };
        QCOMPARE(driver.convert(QStringLiteral("好").repeated(12000), Layout::FullPinyin),
                 ConversionDriver::Outcome::Finished);
        QCOMPARE(nested, QList {ConversionDriver::Outcome::Deferred});
        QCOMPARE(host.output, QStringLiteral("银yín 行hánɡ"));
    }
};

QTEST_GUILESS_MAIN(ConversionRulesTest)
#include "ConversionRulesTest.moc"
