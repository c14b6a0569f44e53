/*
 * Tests the automatic reading stages end to end. A Dictionary is built from TableTexts, and a
 * ConversionDriver converts a string into a RecordingHost whose recorded output is compared with
 * the expected pinyin. Three dictionaries are kept for the whole run: one on the fixture tables
 * with longer words and context rules, one on the same tables without them, and one on the
 * embedded tables. The fixture rows check lookup and each stage in isolation. The stage-free
 * dictionary serves as the baseline for modes where the new stages must change nothing, and the
 * embedded tables are checked on real sentences.
 */
#include <QtTest>

#include "core/conversion/ConversionDriver.h"
#include "core/dictionary/Dictionary.h"
#include "support/RecordingHost.h"

// Registering the enums as metatypes lets QTest::addColumn and QFETCH carry them as column types.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(PolyphoneMode)
Q_DECLARE_METATYPE(NeutralToneMode)

// The stages of the automatic mode beyond the pairs: longer words before the pairs and
// context rules before the default, on fixture tables; then sentences through the real
// tables, for each kind of longer word and each context rule, with the places where a
// rule must not fire.
class ReadingStagesTest : public QObject
{
    Q_OBJECT

    static TableTexts fixture(bool withNewStages = true)
    {
        // Tables are written inline so each row's result can be traced by hand. With withNewStages
        // false, longerWords and contextRules stay unset, which gives the baseline dictionary.
        TableTexts t;
        // Each entry is a character followed directly by its default reading. 地 defaults to de
        // here, so only a pair or a rule can give it dì.
        t.charReadings = QStringLiteral("了le 不bù 起qǐ 为wèi 以yǐ 民mín 本běn 行xínɡ 一yī 人rén 第dì 还hái "
                                        "书shū 是shì 钱qián 得de 到dào 地de 方fānɡ 大dà 上shànɡ 中zhōnɡ "
                                        "华huá 成chénɡ 何hé 三sān 银yín ");
        t.polyphoneReadings = QStringLiteral("行xíng háng\r\n为wèi wéi\r\n还hái huán\r\n");
        // The pairs are what the "pair before rule" rows depend on: 地方, 得到 and 成为 give dì, dé and
        // wéi even where a rule or a default would say otherwise.
        t.polyphoneWords = QStringLiteral("银行yín hánɡ 行人xínɡ rén 得到dé dào 地方dì fānɡ 成为chénɡ wéi \t\t\r\n");
        t.neutralToneWords = QStringLiteral("东西dōnɡ xi○");
        // The per-word layout groups characters from this list. The PerWord rows expect 以民为本 and
        // 中华人 each to be written as one group.
        t.wordList = QStringLiteral("中华以民为本中华人民");
        if (withNewStages) {
            // Three-character words first, then four; 中华人 is no entry of its own.
            t.longerWords = QStringLiteral("了不起liǎo bu qǐ 一行人yī xínɡ rén 以民为本yǐ mín wéi běn "
                                           "中华人民zhōnɡ huá rén mín ");
            // Each line holds the character with its reading, then a tab and the characters
            // allowed before it, then a tab and those allowed after it. A leading ! turns a list
            // into characters that bar the rule, and $ stands for a punctuation mark or the end of
            // the text. For example, 为wéi applies after 成 or 以 unless 了 or 何 follows, so 以为 gives
            // wéi and 以为了 keeps the default wèi.
            t.contextRules = QStringLiteral("行hánɡ\t第0123456789二三\t\r\n"
                                            "为wéi\t成以\t!了何\r\n"
                                            "地dì\t一大\t$\r\n"
                                            "还huán\t\t书钱\r\n");
        }
        return t;
    }

    // The fixture tables with both new stages, used by the lookup and conversion rows.
    Dictionary m_dictionary {fixture()};
    // The same tables without longer words and rules, used as the baseline in otherRulesUnchanged.
    Dictionary m_designed {fixture(false)};
    // Built from TableTexts::embedded(), used only by realTables.
    Dictionary m_real {TableTexts::embedded()};

    // A fresh host and driver are made for every call, so no state carries over between rows. The
    // result is whatever the driver handed to the host's output.
    static QString convert(const Dictionary &dictionary, const QString &input, Layout layout, PolyphoneMode polyphone,
                           NeutralToneMode neutral)
    {
        ConversionSettings settings {polyphone, neutral};
        RecordingHost host;
        ConversionDriver driver(dictionary, settings, host);
        driver.convert(input, layout);
        return host.output;
    }

private slots:
    // Only a whole entry of three or four characters matches. A prefix, a suffix, a span across
    // two entries, or a length of two or five all give no word.
    void longerWordLookUp_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("syllables");
        const QString none = QStringLiteral("<none>");
        QTest::newRow("three characters") << QStringLiteral("了不起") << QStringLiteral("liǎo bu qǐ");
        QTest::newRow("four characters") << QStringLiteral("中华人民") << QStringLiteral("zhōnɡ huá rén mín");
        QTest::newRow("start of a four-character entry") << QStringLiteral("中华人") << none;
        QTest::newRow("end of a four-character entry") << QStringLiteral("华人民") << none;
        QTest::newRow("across two entries") << QStringLiteral("本中华") << none;
        QTest::newRow("two characters") << QStringLiteral("了不") << none;
        QTest::newRow("five characters") << QStringLiteral("以民为本中") << none;
    }

    void longerWordLookUp()
    {
        QFETCH(QString, word);
        QFETCH(QString, syllables);
        const auto found = m_dictionary.findLongerWord(word);
        QCOMPARE(found ? found->toString() : QStringLiteral("<none>"), syllables);
    }

    // An entry with fewer syllables than characters is not accepted: 了不起 has three characters but
    // only two syllables here.
    void truncatedEntryIsNoWord()
    {
        TableTexts t;
        t.longerWords = QStringLiteral("了不起liǎo bu");
        const Dictionary d(t);
        QVERIFY(!d.findLongerWord(QStringLiteral("了不起")));
    }

    void conversion_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<PolyphoneMode>("polyphone");
        QTest::addColumn<NeutralToneMode>("neutral");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // The default arguments make each row full pinyin with automatic polyphone and
        // neutral-tone handling unless the row says otherwise.
        const auto add = [](const char *name, const char16_t *input, const char16_t *output,
                            Layout layout = Layout::FullPinyin, PolyphoneMode polyphone = PolyphoneMode::Automatic,
                            NeutralToneMode neutral = NeutralToneMode::Automatic) {
            QTest::newRow(name) << layout << polyphone << neutral << QString::fromUtf16(input)
                                << QString::fromUtf16(output);
        };
        add("three-character word", u"了不起", u"liǎo bu qǐ");
        add("four-character word", u"以民为本", u"yǐ mín wéi běn");
        add("longer word before the pair inside it", u"一行人", u"yī xínɡ rén");
        // No longer word starts at 银, so the pair 银行 claims 行 as hánɡ before 行人 could give it
        // xínɡ.
        add("pair where no longer word starts", u"银行人", u"yín hánɡ rén");
        add("longer word in a sentence", u"中了不起。", u"zhōnɡ liǎo bu qǐ。");
        // The character right before 行 is 三, which is in the rule's before-list, so hánɡ replaces
        // the default xínɡ.
        add("rule: character before", u"第三行", u"dì sān hánɡ");
        add("rule: digit before", u"第1行", u"dì1 hánɡ");
        add("rule: not after another", u"一行", u"yī xínɡ");
        add("rule: character after", u"还书", u"huán shū");
        add("rule: not before another", u"还是", u"hái shì");
        // 了 follows 为 and is in the rule's ! list, so the rule is barred and the default wèi
        // stays.
        add("rule: barred after", u"以为了", u"yǐ wèi le");
        add("rule: bar elsewhere", u"以为", u"yǐ wéi");
        add("rule: at a punctuation mark", u"大地。", u"dà dì。");
        add("rule: at the end of the text", u"一地", u"yī dì");
        // 地's rule needs $ after it, and 上 is a hanzi, so the default de stays.
        add("rule: not before a hanzi", u"大地上", u"dà de shànɡ");
        add("rule: after a pair's second character", u"得到地", u"dé dào de");
        // Pairs are tried before rules. The dì here comes from the pair 地方, because the default
        // for 地 would be de.
        add("pair before rule", u"地方", u"dì fānɡ");
        add("pair before rule, 得到", u"得到", u"dé dào");
        // 为 follows 成, which the rule accepts, but the following 何 bars the rule. The pair 成为
        // still gives wéi, so the pair is applied without consulting the rule.
        add("pair before rule, 成为", u"成为何", u"chénɡ wéi hé");
        // With PolyphoneMode::None, neither longer words nor rules apply, and every character
        // takes its default reading.
        add("rules off: longer word", u"了不起", u"le bù qǐ", Layout::FullPinyin, PolyphoneMode::None);
        add("rules off: context rule", u"还书", u"hái shū", Layout::FullPinyin, PolyphoneMode::None);
        // liǎo bu qǐ contains a toneless syllable, so with neutral tones off this longer word is
        // passed over and the defaults are used. The fully toned 以民为本 is still applied.
        add("neutral off: toneless longer word passed over", u"了不起", u"le bù qǐ", Layout::FullPinyin,
            PolyphoneMode::Automatic, NeutralToneMode::None);
        add("neutral off: toned longer word", u"以民为本", u"yǐ mín wéi běn", Layout::FullPinyin,
            PolyphoneMode::Automatic, NeutralToneMode::None);
        add("char: longer word", u"了不起", u"了liǎo 不bu 起qǐ", Layout::PerCharacter);
        add("char: rule", u"还钱", u"还huán 钱qián", Layout::PerCharacter);
        add("word: longer word", u"了不起", u"了不起liǎobuqǐ", Layout::PerWord);
        // In the per-word layout, the listed word takes wéi from the longer word when rules are
        // on, and the default wèi when they are off.
        add("word: listed word takes the longer word's readings", u"以民为本", u"以民为本yǐmínwéiběn", Layout::PerWord);
        add("word: listed word, rules off", u"以民为本", u"以民为本yǐmínwèiběn", Layout::PerWord, PolyphoneMode::None);
        add("word: listed three characters stay listed", u"中华人", u"中华人zhōnɡhuárén", Layout::PerWord);
        // A context rule does not form a group, so 第三行 is written character by character.
        add("word: rule", u"第三行", u"第dì 三sān 行hánɡ", Layout::PerWord);
    }

    void conversion()
    {
        QFETCH(Layout, layout);
        QFETCH(PolyphoneMode, polyphone);
        QFETCH(NeutralToneMode, neutral);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(convert(m_dictionary, input, layout, polyphone, neutral), output);
    }

    // Asking the user, with the polyphone rule off, and in the above/below layout, the
    // output is what the tables without longer words and rules give.
    void otherRulesUnchanged_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<PolyphoneMode>("polyphone");
        const QString sentences = QStringLiteral("了不起，以民为本。一行人第三行还书大地。");
        for (Layout layout : {Layout::FullPinyin, Layout::PerCharacter, Layout::PerWord}) {
            // The tag carries the layout's integer value so that the six rows get distinct names.
            QTest::addRow("asking, layout %d", int(layout)) << layout << PolyphoneMode::AskUser;
            QTest::addRow("none, layout %d", int(layout)) << layout << PolyphoneMode::None;
        }
        QTest::newRow("above/below") << Layout::AboveBelow << PolyphoneMode::Automatic;
        QTest::newRow("above/below, none") << Layout::AboveBelow << PolyphoneMode::None;
    }

    void otherRulesUnchanged()
    {
        QFETCH(Layout, layout);
        QFETCH(PolyphoneMode, polyphone);
        const QString input = QStringLiteral("了不起，以民为本。一行人第三行还书大地。");
        // The output of the dictionary without the new stages is the expected value, so any
        // difference means a new stage fired in one of these modes.
        const QString designed = convert(m_designed, input, layout, polyphone, NeutralToneMode::Automatic);
        QCOMPARE(convert(m_dictionary, input, layout, polyphone, NeutralToneMode::Automatic), designed);
    }

    void contextRuleLines_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // The first rule that holds wins.
        QTest::newRow("table order") << QStringLiteral("行hánɡ\t第\t\r\n行hánɡ\t\t\r\n行xínɡ\t第\t\r\n")
                                     << QStringLiteral("第行") << QStringLiteral("dì hánɡ");
        // The first 地 is followed by a comma and gets dì. The second is followed by 人 and keeps
        // de.
        QTest::newRow("both sides") << QStringLiteral("地dì\t一\t$\r\n") << QStringLiteral("一地，一地人")
                                    << QStringLiteral("yī dì， yī de rén");
        // !以 in the before column bars the rule after 以 and allows it after any other character,
        // here 成.
        QTest::newRow("any but") << QStringLiteral("为wéi\t!以\t\r\n") << QStringLiteral("成为以为")
                                 << QStringLiteral("chénɡ wéi yǐ wèi");
        // Neither line yields a rule: the first has no fields, and the second has no reading. The
        // default xínɡ therefore stays.
        QTest::newRow("line without fields")
            << QStringLiteral("行hánɡ\r\n行\t第\t\r\n") << QStringLiteral("第行") << QStringLiteral("dì xínɡ");
        QTest::newRow("empty table") << QString() << QStringLiteral("第行") << QStringLiteral("dì xínɡ");
    }

    void contextRuleLines()
    {
        QFETCH(QString, rules);
        QFETCH(QString, input);
        QFETCH(QString, output);
        TableTexts t = fixture();
        // The pairs are cleared so that only the rules under test decide readings. Otherwise the
        // pair 成为 would give wéi in the "any but" row whatever its rule says.
        t.polyphoneWords.clear();
        t.contextRules = rules;
        const Dictionary d(std::move(t));
        QCOMPARE(convert(d, input, Layout::FullPinyin, PolyphoneMode::Automatic, NeutralToneMode::Automatic), output);
    }

    // The real tables: each kind of longer word, each context rule, and the places where
    // a rule must not fire.
    void realTables_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        const auto add = [](const char *name, const char16_t *input, const char16_t *output) {
            QTest::newRow(name) << QString::fromUtf16(input) << QString::fromUtf16(output);
        };
        add("longer: three characters", u"真了不起", u"zhēn liǎo bu qǐ");
        add("longer: idiom", u"以民为本", u"yǐ mín wéi běn");
        add("longer: name", u"康有为", u"kānɡ yǒu wéi");
        add("longer: numbered line", u"第一行", u"dì yī hánɡ");
        add("longer: a party", u"一行人", u"yī xínɡ rén");
        add("行: after a digit", u"第1行", u"dì1 hánɡ");
        add("行: after a numeral", u"第七行", u"dì qī hánɡ");
        add("行: a number of lines", u"前5行", u"qián5 hánɡ");
        add("行: not after 一", u"一行", u"yī xínɡ");
        add("行: not in 五行", u"五行", u"wǔ xínɡ");
        add("得: after 也", u"也得咬牙", u"yě děi yǎo yá");
        add("得: after 还", u"还得走", u"hái děi zǒu");
        add("得: not before a word with dé", u"也得到", u"yě dé dào");
        add("得: 得到", u"得到", u"dé dào");
        add("得: after a verb", u"跑得快", u"pǎo de kuài");
        add("为: after a verb", u"修改为", u"xiū ɡǎi wéi");
        add("为: after a noun", u"标题为", u"biāo tí wéi");
        add("为: 为了", u"为了", u"wèi le");
        add("为: 因为", u"因为", u"yīn wèi");
        add("为: after 可以", u"可以为", u"kě yǐ wèi");
        add("为: not before 什么", u"决定为什么", u"jué dìnɡ wèi shén me");
        add("地: at the end of a phrase", u"倒地。", u"dǎo dì。");
        add("地: 地方", u"地方", u"dì fānɡ");
        add("地: an adverb", u"慢慢地。", u"màn màn de。");
        add("还: 还是", u"还是", u"hái shì");
        add("还: 还有", u"还有", u"hái yǒu");
        add("了: 了解", u"了解", u"liǎo jiě");
        // What no stage gets right yet.
        add("miss: 还 before its object", u"还书", u"huán shū");
        add("miss: 还钱", u"还钱", u"huán qián");
        add("miss: 得 before a verb", u"得走", u"děi zǒu");
        add("miss: 为 after 任命", u"被任命为", u"bèi rèn mìnɡ wéi");
        add("miss: 地 after 一", u"撒落一地", u"sǎ luò yī dì");
        add("miss: 行 after 零一", u"二百零一行", u"èr bǎi línɡ yī hánɡ");
    }

    void realTables()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        // The data tag decides the expectation. Rows tagged "miss:" run under QEXPECT_FAIL with
        // Continue, so a mismatch is logged as an expected failure and a match as an unexpected
        // pass.
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        if (row.startsWith(QLatin1String("miss:")))
            QEXPECT_FAIL("", "no stage reads this context yet (data/README.md)", Continue);
        QCOMPARE(convert(m_real, input, Layout::FullPinyin, PolyphoneMode::Automatic, NeutralToneMode::Automatic),
                 output);
    }
};

// Runs with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(ReadingStagesTest)
#include "ReadingStagesTest.moc"
