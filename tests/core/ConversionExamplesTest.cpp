/*
 * Runs each worked example through a ConversionDriver built on the embedded tables and compares
 * the text that a RecordingHost collects with the expected string. The data slot produces one row
 * per example: a layout, the two rule modes, the input and the expected output. The test slot
 * builds fresh settings, a host and a driver for each row. It requires the conversion to report
 * Finished before the output is compared, so a stopped or deferred run fails even when its partial
 * text matches.
 */
#include <QtTest>

#include "core/conversion/ConversionDriver.h"
#include "core/dictionary/Dictionary.h"
#include "support/RecordingHost.h"

// QTest::addColumn and QFETCH only accept types known to the meta-type system, so each enum used
// as a column is declared here.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(PolyphoneMode)
Q_DECLARE_METATYPE(NeutralToneMode)

// The program's worked examples, converted with the real tables.
class ConversionExamplesTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};

private slots:
    void examples_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<PolyphoneMode>("polyphone");
        QTest::addColumn<NeutralToneMode>("neutral");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // The arguments reach newRow in the same order as the addColumn calls. Both modes default
        // to Automatic, so most rows give only a layout, an input and an output.
        const auto add = [](const char *name, Layout layout, const char16_t *input, const char16_t *output,
                            PolyphoneMode polyphone = PolyphoneMode::Automatic,
                            NeutralToneMode neutral = NeutralToneMode::Automatic) {
            QTest::newRow(name) << layout << polyphone << neutral << QString::fromUtf16(input)
                                << QString::fromUtf16(output);
        };
        using L = Layout;
        add("full: sentence", L::FullPinyin, u"我是中国人。", u"wǒ shì zhōnɡ ɡuó rén。");
        add("full: punctuation", L::FullPinyin, u"好，世界！", u"hǎo， shì jiè！");
        add("full: digits", L::FullPinyin, u"2008年", u"2008 nián");
        add("full: Latin", L::FullPinyin, u"ABC中文", u"ABC zhōnɡ wén");
        add("full: pair word", L::FullPinyin, u"银行", u"yín hánɡ");
        // In the full layout, CR LF comes out as CR followed by the space before the next
        // syllable. The LF is not written.
        add("full: line break", L::FullPinyin, u"中\r\n文", u"zhōnɡ\r wén");
        add("full: spaces trimmed", L::FullPinyin, u"  中文  ", u"zhōnɡ wén");
        add("full: empty", L::FullPinyin, u"", u"");
        // With the pair rule off, the neutral-tone table still gives 西 its toneless xi.
        add("full: neutral word", L::FullPinyin, u"东西", u"dōnɡ xi", PolyphoneMode::None);
        add("full: neutral off", L::FullPinyin, u"东西", u"dōnɡ xī", PolyphoneMode::None, NeutralToneMode::None);
        // Without the pair rule, 行 falls back to its single-character reading xínɡ.
        add("full: pair rule off", L::FullPinyin, u"银行", u"yín xínɡ", PolyphoneMode::None);

        add("char: sentence", L::PerCharacter, u"我是中国人。", u"我wǒ 是shì 中zhōnɡ 国ɡuó 人rén 。");
        add("char: punctuation", L::PerCharacter, u"好，世界！", u"好hǎo ，世shì 界jiè ！");
        add("char: pair word", L::PerCharacter, u"银行", u"银yín 行hánɡ");
        add("char: Latin", L::PerCharacter, u"ABC中文", u"ABC中zhōnɡ 文wén");
        add("char: line break", L::PerCharacter, u"中\r\n文", u"中zhōnɡ \r文wén");

        // Per word, a listed word such as 中国人 is written once, followed by its syllables run
        // together.
        add("word: sentence", L::PerWord, u"我是中国人。", u"我wǒ 是shì 中国人zhōnɡɡuórén 。");
        add("word: four characters", L::PerWord, u"中国人民", u"中国人民zhōnɡɡuórénmín");
        add("word: punctuation", L::PerWord, u"好，世界！", u"好hǎo ，世界shìjiè ！");
        add("word: pair word", L::PerWord, u"银行", u"银yín 行hánɡ");
        add("word: neutral word", L::PerWord, u"漂亮", u"漂亮piàolianɡ");
        add("word: Latin", L::PerWord, u"ABC中文", u"ABC中文zhōnɡwén");
        add("word: pair word, rules off", L::PerWord, u"银行", u"银行yínxínɡ", PolyphoneMode::None,
            NeutralToneMode::None);
        add("word: neutral word, rule on", L::PerWord, u"东西", u"东西dōnɡxi");
        add("word: neutral word, rule off", L::PerWord, u"东西", u"东西dōnɡxī", PolyphoneMode::Automatic,
            NeutralToneMode::None);

        // The above/below layout writes each row as two lines, each closed by CR LF: the syllables
        // first, then the characters padded to sit beneath them.
        add("above: sentence", L::AboveBelow, u"我是中国人。",
            u"wǒ shì zhōnɡ ɡuó rén 。 \r\n我 是   中   国  人  。 \r\n");
        add("above: digits", L::AboveBelow, u"2008年", u"2008nián \r\n2008 年  \r\n");
        add("above: pair word in any mode", L::AboveBelow, u"银行", u"yín hánɡ \r\n银   行  \r\n", PolyphoneMode::None);
        // A CR LF at the end of the input still yields four extra CR LF after the line pair.
        add("above: CR LF at the end", L::AboveBelow, u"中\r\n", u"zhōnɡ \r\n 中   \r\n\r\n\r\n\r\n\r\n");
        add("above: empty", L::AboveBelow, u"", u"");
    }

    void examples()
    {
        QFETCH(Layout, layout);
        QFETCH(PolyphoneMode, polyphone);
        QFETCH(NeutralToneMode, neutral);
        QFETCH(QString, input);
        QFETCH(QString, output);
        // Both modes come from the row, so one driver type covers every combination.
        ConversionSettings settings {polyphone, neutral};
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        QCOMPARE(driver.convert(input, layout), ConversionDriver::Outcome::Finished);
        QCOMPARE(host.output, output);
    }
};

QTEST_GUILESS_MAIN(ConversionExamplesTest)
#include "ConversionExamplesTest.moc"
