/*
 * Tests the pinyin styles and spoken tone sandhi. SyllableStyler writes a tone-marked syllable as
 * marks with an ASCII g, tone numbers, plain letters or zhuyin, and Syllable::read must parse the
 * styled form back to the same syllable. Every syllable of the embedded tables goes through each
 * tone style and each choice of g and ü. ConversionDriver output is checked per layout, and the
 * spoken tones of 一 and 不 in conversion and in ReadingInContext::at. Conversions use a Dictionary
 * built once from small fixture tables and a fresh RecordingHost for each call, whose output is
 * the result.
 */
#include <QtTest>

#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ReadingInContext.h"
#include "core/dictionary/Dictionary.h"
#include "core/pinyin/Syllable.h"
#include "core/pinyin/SyllableStyler.h"
#include "core/pinyin/ToneStyles.h"
#include "support/RecordingHost.h"

// Lets PinyinStyle be a QTest data column.
Q_DECLARE_METATYPE(PinyinStyle)

// The pinyin styles syllable by syllable, over every syllable of our tables, in the
// layouts, and the spoken tones of 一 and 不 (on small fixture tables).
class PinyinStyleTest : public QObject
{
    Q_OBJECT

    static PinyinStyle style(ToneStyle tones, LetterG g = LetterG::Script, LetterU u = LetterU::Umlaut)
    {
        // Starts from a default PinyinStyle, so fields not set here, such as readings, keep their
        // defaults.
        PinyinStyle s;
        s.tones = tones;
        s.g = g;
        s.u = u;
        return s;
    }

    // The fixture readings spell g as ɡ (U+0261), as the tables do; the styles below decide
    // whether it stays or becomes an ASCII g.
    static TableTexts fixture()
    {
        TableTexts t;
        t.charReadings = QStringLiteral("一yī 不bù 个ɡè 中zhōnɡ 九jiǔ 人rén 八bā 天tiān 好hǎo 四sì 国ɡuó 是shì "
                                        "样yànɡ 第dì 统tǒnɡ 行xínɡ 银yín 十shí 千qiān 看kàn 来lái 绿lǜ ");
        // 行 has three readings, xíng first; the word 银行 in the next table picks háng.
        t.polyphoneReadings = QStringLiteral("行xíng háng hàng\r\n");
        t.polyphoneWords = QStringLiteral("银行yín hánɡ 统一tǒnɡ yī 一样yī yànɡ \t\t\r\n");
        t.neutralToneWords = QStringLiteral("一个yī ɡe○");
        // 看一看 gives a neutral yi that sandhi leaves alone; 一九八四 keeps yī as digits are read.
        t.longerWords = QStringLiteral("看一看kàn yi kàn 一九八四yī jiǔ bā sì ");
        return t;
    }

    // Built once when the test object is made and shared by every test.
    Dictionary m_dictionary {fixture()};

    // A new host and driver for each call, so output never carries over from an earlier
    // conversion.
    QString convert(const QString &input, Layout layout, ConversionSettings settings)
    {
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        driver.convert(input, layout);
        return host.output;
    }

private slots:
    void syllables_data()
    {
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<PinyinStyle>("style");
        QTest::addColumn<QString>("styled");
        const PinyinStyle numbers = style(ToneStyle::Numbers);
        // Numbers with an ASCII g and v for ü, as in the "numbers, v" and "numbers, ju keeps u"
        // rows.
        const PinyinStyle numbersAscii = style(ToneStyle::Numbers, LetterG::Ascii, LetterU::V);
        const PinyinStyle none = style(ToneStyle::None, LetterG::Ascii);
        const PinyinStyle noneV = style(ToneStyle::None, LetterG::Script, LetterU::V);
        const PinyinStyle zhuyin = style(ToneStyle::Zhuyin);
        const PinyinStyle marksAscii = style(ToneStyle::Marks, LetterG::Ascii);
        const struct
        {
            const char *name;
            const char16_t *syllable;
            PinyinStyle style;
            const char16_t *styled;
        } cases[] = {
            {"marks, ascii g", u"zhōnɡ", marksAscii, u"zhōng"},
            {"marks, ascii g, digit kept", u"m2", marksAscii, u"m2"},
            {"numbers", u"zhōnɡ", numbers, u"zhonɡ1"},
            {"numbers, neutral 5", u"lianɡ", numbers, u"lianɡ5"},
            {"numbers, tone digit 0", u"bei0", numbers, u"bei5"},
            {"numbers, tone digit", u"m2", numbers, u"m2"},
            {"numbers, ü", u"lǜ", numbers, u"lü4"},
            {"numbers, v", u"nǚ", numbersAscii, u"nv3"},
            {"numbers, ju keeps u", u"jú", numbersAscii, u"ju2"},
            {"numbers, capital", u"Shàn", numbers, u"Shan4"},
            {"numbers, capital g", u"Ɡān", numbers, u"Gan1"},
            {"numbers, ê", u"ế", numbers, u"ê2"},
            {"numbers, ń", u"ń", numbers, u"n2"},
            {"numbers, combining mark", u"m̀", numbers, u"m4"},
            {"none", u"ɡuó", none, u"guo"},
            {"none, v", u"lüè", noneV, u"lve"},
            {"none, er", u"èr", none, u"er"},
            {"zhuyin, initial and final", u"zhōnɡ", zhuyin, u"ㄓㄨㄥ"},
            {"zhuyin, second tone", u"xué", zhuyin, u"ㄒㄩㄝˊ"},
            {"zhuyin, third tone", u"nǚ", zhuyin, u"ㄋㄩˇ"},
            {"zhuyin, fourth tone", u"lǜ", zhuyin, u"ㄌㄩˋ"},
            {"zhuyin, neutral dot first", u"de", zhuyin, u"˙ㄉㄜ"},
            {"zhuyin, bare rime", u"shí", zhuyin, u"ㄕˊ"},
            {"zhuyin, zi", u"zǐ", zhuyin, u"ㄗˇ"},
            {"zhuyin, iu", u"liù", zhuyin, u"ㄌㄧㄡˋ"},
            {"zhuyin, ui", u"duì", zhuyin, u"ㄉㄨㄟˋ"},
            {"zhuyin, un", u"lún", zhuyin, u"ㄌㄨㄣˊ"},
            {"zhuyin, jun", u"jūn", zhuyin, u"ㄐㄩㄣ"},
            {"zhuyin, qiong", u"qiónɡ", zhuyin, u"ㄑㄩㄥˊ"},
            {"zhuyin, yi", u"yī", zhuyin, u"ㄧ"},
            {"zhuyin, you", u"yǒu", zhuyin, u"ㄧㄡˇ"},
            {"zhuyin, yu", u"yú", zhuyin, u"ㄩˊ"},
            {"zhuyin, yuan", u"yuán", zhuyin, u"ㄩㄢˊ"},
            {"zhuyin, yong", u"yōnɡ", zhuyin, u"ㄩㄥ"},
            {"zhuyin, wu", u"wǔ", zhuyin, u"ㄨˇ"},
            {"zhuyin, wei", u"wèi", zhuyin, u"ㄨㄟˋ"},
            {"zhuyin, weng", u"wēnɡ", zhuyin, u"ㄨㄥ"},
            {"zhuyin, er", u"ér", zhuyin, u"ㄦˊ"},
            {"zhuyin, ê", u"ê", zhuyin, u"˙ㄝ"},
            {"zhuyin, m", u"m2", zhuyin, u"ㄇˊ"},
            {"zhuyin, ng", u"ǹɡ", zhuyin, u"ㄫˋ"},
            {"zhuyin, hm", u"hm", zhuyin, u"˙ㄏㄇ"},
            {"zhuyin, capital", u"Shàn", zhuyin, u"ㄕㄢˋ"},
            {"zhuyin, lo", u"lo", zhuyin, u"˙ㄌㄛ"},
            {"not a syllable stays", u"，", numbers, u"，"},
            {"not a syllable in zhuyin", u"ɡvq", zhuyin, u"ɡvq"},
        };
        // Each case becomes one row named by its name field.
        for (const auto &c : cases)
            QTest::newRow(c.name) << QString::fromUtf16(c.syllable) << c.style << QString::fromUtf16(c.styled);
        // Every final of each kind in every style, after b/d/j/n/l or alone.
        const struct
        {
            // Each final in its marked, numbered and zhuyin spellings.
            const char16_t *marks, *numbers, *zhuyin;
        } finals[] = {
            {u"bā", u"ba1", u"ㄅㄚ"},       {u"bō", u"bo1", u"ㄅㄛ"},       {u"dé", u"de2", u"ㄉㄜˊ"},
            {u"ài", u"ai4", u"ㄞˋ"},        {u"bēi", u"bei1", u"ㄅㄟ"},     {u"dāo", u"dao1", u"ㄉㄠ"},
            {u"dōu", u"dou1", u"ㄉㄡ"},     {u"dān", u"dan1", u"ㄉㄢ"},     {u"dèn", u"den4", u"ㄉㄣˋ"},
            {u"dānɡ", u"danɡ1", u"ㄉㄤ"},   {u"dēnɡ", u"denɡ1", u"ㄉㄥ"},   {u"dōnɡ", u"donɡ1", u"ㄉㄨㄥ"},
            {u"dī", u"di1", u"ㄉㄧ"},       {u"diǎ", u"dia3", u"ㄉㄧㄚˇ"},   {u"diē", u"die1", u"ㄉㄧㄝ"},
            {u"diāo", u"diao1", u"ㄉㄧㄠ"}, {u"diū", u"diu1", u"ㄉㄧㄡ"},   {u"diān", u"dian1", u"ㄉㄧㄢ"},
            {u"bīn", u"bin1", u"ㄅㄧㄣ"},   {u"liánɡ", u"lianɡ2", u"ㄌㄧㄤˊ"}, {u"dīnɡ", u"dinɡ1", u"ㄉㄧㄥ"},
            {u"jiǒnɡ", u"jionɡ3", u"ㄐㄩㄥˇ"}, {u"dū", u"du1", u"ㄉㄨ"},   {u"ɡuā", u"ɡua1", u"ㄍㄨㄚ"},
            {u"duō", u"duo1", u"ㄉㄨㄛ"},   {u"ɡuāi", u"ɡuai1", u"ㄍㄨㄞ"}, {u"duān", u"duan1", u"ㄉㄨㄢ"},
            {u"ɡuānɡ", u"ɡuanɡ1", u"ㄍㄨㄤ"}, {u"nǚ", u"nü3", u"ㄋㄩˇ"},   {u"lüè", u"lüe4", u"ㄌㄩㄝˋ"},
            {u"jué", u"jue2", u"ㄐㄩㄝˊ"},  {u"juān", u"juan1", u"ㄐㄩㄢ"}, {u"xū", u"xu1", u"ㄒㄩ"},
            {u"yǔ", u"yu3", u"ㄩˇ"},        {u"qún", u"qun2", u"ㄑㄩㄣˊ"},  {u"yā", u"ya1", u"ㄧㄚ"},
            {u"yō", u"yo1", u"ㄧㄛ"},       {u"yāo", u"yao1", u"ㄧㄠ"},     {u"yín", u"yin2", u"ㄧㄣˊ"},
            {u"yínɡ", u"yinɡ2", u"ㄧㄥˊ"},  {u"wā", u"wa1", u"ㄨㄚ"},       {u"wǒ", u"wo3", u"ㄨㄛˇ"},
            {u"wài", u"wai4", u"ㄨㄞˋ"},    {u"wán", u"wan2", u"ㄨㄢˊ"},    {u"wén", u"wen2", u"ㄨㄣˊ"},
            {u"wánɡ", u"wanɡ2", u"ㄨㄤˊ"},  {u"yuè", u"yue4", u"ㄩㄝˋ"},    {u"yùn", u"yun4", u"ㄩㄣˋ"},
            {u"ǒu", u"ou3", u"ㄡˇ"},        {u"ēn", u"en1", u"ㄣ"},         {u"ānɡ", u"anɡ1", u"ㄤ"},
            {u"ó", u"o2", u"ㄛˊ"},          {u"ē", u"e1", u"ㄜ"},
        };
        for (const auto &f : finals) {
            const QString marks = QString::fromUtf16(f.marks);
            // Two rows per final, named after the marked syllable and the style.
            QTest::addRow("%s numbers", qPrintable(marks)) << marks << numbers << QString::fromUtf16(f.numbers);
            QTest::addRow("%s zhuyin", qPrintable(marks)) << marks << zhuyin << QString::fromUtf16(f.zhuyin);
        }
    }

    void syllables()
    {
        QFETCH(QString, syllable);
        QFETCH(PinyinStyle, style);
        QFETCH(QString, styled);
        QCOMPARE(SyllableStyler(style).styled(syllable), styled);
        // And back, where the style keeps the tone.
        if (style.tones != ToneStyle::None && styled != syllable) {
            const auto back = Syllable::read(styled, style);
            QVERIFY(back);
            // Zhuyin has no capitals.
            const QString marks = Syllable::fromMarks(syllable)->marks();
            QCOMPARE(back->marks(), style.tones == ToneStyle::Zhuyin ? marks.toLower() : marks);
        }
    }

    // Every syllable our tables hold is written in each style and read back as it was.
    void everyTableSyllableRoundTrips()
    {
        // The tables built into the program, not the fixture.
        const TableTexts &t = TableTexts::embedded();
        QSet<QString> syllables;
        // Runs of characters that are not whitespace, CJK ideographs or symbols (U+3000 to
        // U+9FFF), compatibility ideographs, ○, ! or $; only runs that parse as syllables are
        // kept.
        static const QRegularExpression letters(QStringLiteral("[^\\s\\x{3000}-\\x{9FFF}\\x{F900}-\\x{FAFF}○!$]+"));
        for (const QString *table : {&t.charReadings, &t.polyphoneReadings, &t.polyphoneWords, &t.neutralToneWords,
                                     &t.longerWords, &t.citationReadings})
            for (const QRegularExpressionMatch &m : letters.globalMatch(*table))
                if (Syllable::fromMarks(m.capturedView()))
                    syllables.insert(m.captured());
        // Over a thousand distinct spellings are expected, so an expression that found almost
        // nothing would fail here.
        QVERIFY(syllables.size() > 1000);
        for (const QString &syllable : std::as_const(syllables)) {
            // The dereference holds because only runs that parsed were inserted.
            const Syllable parsed = *Syllable::fromMarks(syllable);
            // The marked spelling every read-back is compared with.
            const QString marks = parsed.marks();
            // Only a tone digit ("m2") is spelled otherwise with marks.
            if (!syllable.back().isDigit())
                QCOMPARE(marks, QString(syllable).replace(QLatin1Char('g'), QChar(0x0261)));
            // Each tone style is tried with both g letters and both ü letters, four styles per
            // row.
            for (const ToneStyleRow &row : ToneStyles::all()) {
                for (const LetterG g : {LetterG::Script, LetterG::Ascii}) {
                    for (const LetterU u : {LetterU::Umlaut, LetterU::V}) {
                        const PinyinStyle s = style(row.style, g, u);
                        QString styled;
                        // The syllable is named in the message when writing fails.
                        QVERIFY2(parsed.write(styled, s), qPrintable(syllable));
                        const auto back = Syllable::read(styled, s);
                        // The message names the syllable and its styled text when reading back
                        // fails.
                        QVERIFY2(back, qPrintable(syllable + QLatin1Char(' ') + styled));
                        // The no-tone style keeps the letters only.
                        if (row.style == ToneStyle::None)
                            QCOMPARE(back->text(), parsed.text());
                        else
                            QCOMPARE(back->marks(), marks);
                    }
                }
            }
        }
    }

    void layouts_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<PinyinStyle>("style");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        const PinyinStyle zhuyin = style(ToneStyle::Zhuyin);
        const PinyinStyle numbers = style(ToneStyle::Numbers, LetterG::Ascii);
        // Full pinyin joins the syllables with spaces.
        QTest::newRow("full") << Layout::FullPinyin << numbers << QStringLiteral("中国人") << QStringLiteral("zhong1 guo2 ren2");
        // Per character, each hanzi is followed by its reading; 行 in 银行 takes háng from the word
        // table.
        QTest::newRow("char") << Layout::PerCharacter << zhuyin << QStringLiteral("银行") << QStringLiteral("银ㄧㄣˊ 行ㄏㄤˊ");
        // 一个 comes from the neutral-tone words, so ge takes tone 5, with no space after the hanzi
        // in the per-word layout.
        QTest::newRow("word, neutral word") << Layout::PerWord << numbers << QStringLiteral("一个")
                                            << QStringLiteral("一个yi1ge5");
        // A Bopomofo letter is two columns: the hanzi centre under the wider syllables.
        QTest::newRow("above, zhuyin") << Layout::AboveBelow << zhuyin << QStringLiteral("中国人")
                                       << QStringLiteral("ㄓㄨㄥ ㄍㄨㄛˊ ㄖㄣˊ \r\n  中     国     人   \r\n");
        // Each hanzi is centred in the width of its syllable and the space after it: "zhong1 " is
        // 7 columns, 中 takes 2, leaving 2 before and 3 after; "guo2 " is 5, leaving 1 and 2. Both
        // lines end in CRLF.
        QTest::newRow("above, numbers") << Layout::AboveBelow << numbers << QStringLiteral("中国")
                                        << QStringLiteral("zhong1 guo2 \r\n  中    国  \r\n");
        PinyinStyle all;
        // Only readings changes; tones stay marks and g stays ɡ.
        all.readings = PolyphoneReadings::All;
        // The reading the word chooses comes first and the others follow in table order:
        // hánɡ/xínɡ/hànɡ inside 银行, xínɡ/hánɡ/hànɡ for a 行 alone.
        QTest::newRow("all readings, chosen first") << Layout::FullPinyin << all << QStringLiteral("银行行")
                                                    << QStringLiteral("yín hánɡ/xínɡ/hànɡ xínɡ/hánɡ/hànɡ");
        // Numbers keep the script ɡ here, since g was never set to ASCII.
        all.tones = ToneStyle::Numbers;
        QTest::newRow("all readings, numbers") << Layout::PerCharacter << all << QStringLiteral("行")
                                               << QStringLiteral("行xinɡ2/hanɡ2/hanɡ4");
    }

    void layouts()
    {
        QFETCH(Layout, layout);
        QFETCH(PinyinStyle, style);
        QFETCH(QString, input);
        QFETCH(QString, output);
        ConversionSettings settings;
        settings.style = style;
        QCOMPARE(convert(input, layout, settings), output);
    }

    void sandhi_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // 一 turns second tone before a fourth tone and fourth tone before tones one to three.
        QTest::newRow("before a fourth tone") << QStringLiteral("一样") << QStringLiteral("yí yànɡ");
        QTest::newRow("before a first tone") << QStringLiteral("一天") << QStringLiteral("yì tiān");
        QTest::newRow("before a second tone") << QStringLiteral("一人") << QStringLiteral("yì rén");
        QTest::newRow("before a third tone") << QStringLiteral("一好") << QStringLiteral("yì hǎo");
        // 个 is neutral here but its own reading gè is fourth tone, so 一 turns second tone.
        QTest::newRow("before a neutral tone of a fourth") << QStringLiteral("一个") << QStringLiteral("yí ɡe");
        QTest::newRow("alone") << QStringLiteral("一") << QStringLiteral("yī");
        // 一 keeps yī when nothing tonal follows it in the phrase or word, after 第, inside a number
        // and in digit strings.
        QTest::newRow("at the end of a phrase") << QStringLiteral("一，天") << QStringLiteral("yī， tiān");
        QTest::newRow("at the end of a word") << QStringLiteral("统一是") << QStringLiteral("tǒnɡ yī shì");
        QTest::newRow("ordinal") << QStringLiteral("第一天") << QStringLiteral("dì yī tiān");
        QTest::newRow("number") << QStringLiteral("十一个") << QStringLiteral("shí yī ɡe");
        QTest::newRow("digits") << QStringLiteral("一九八四") << QStringLiteral("yī jiǔ bā sì");
        // 千 is an exception among numbers: 一 turns yì before it.
        QTest::newRow("a hundred and a thousand") << QStringLiteral("一千") << QStringLiteral("yì qiān");
        QTest::newRow("neutral yi stays") << QStringLiteral("看一看") << QStringLiteral("kàn yi kàn");
        // 不 turns second tone only before a fourth tone and keeps bù elsewhere.
        QTest::newRow("bu before a fourth tone") << QStringLiteral("不是") << QStringLiteral("bú shì");
        QTest::newRow("bu before others") << QStringLiteral("不来不好") << QStringLiteral("bù lái bù hǎo");
        QTest::newRow("bu at the end") << QStringLiteral("不") << QStringLiteral("bù");
        // 银 is second tone, so 不 stays bù before the word 银行.
        QTest::newRow("before a pair") << QStringLiteral("不银行") << QStringLiteral("bù yín hánɡ");
    }

    void sandhi()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        ConversionSettings settings;
        // Spoken sandhi is only switched on here; the last check shows it is off by default.
        settings.sandhi = ToneSandhi::Spoken;
        QCOMPARE(convert(input, Layout::FullPinyin, settings), output);
        // In every layout, and off by default.
        settings.style.tones = ToneStyle::Numbers;
        // The per-character layout shows "一yi2" exactly where full pinyin shows yí, so sandhi
        // holds in that layout too.
        QCOMPARE(convert(input, Layout::PerCharacter, settings).contains(QStringLiteral("一yi2")),
                 output.split(QLatin1Char(' ')).contains(QStringLiteral("yí")));
        // With default settings yí never appears.
        QVERIFY(!convert(input, Layout::FullPinyin, {}).split(QLatin1Char(' ')).contains(QStringLiteral("yí")));
    }

    // The pop-up reads a character as the conversion does: 一 as spoken there too.
    void sandhiInContext()
    {
        ConversionSettings settings;
        settings.sandhi = ToneSandhi::Spoken;
        const QString text = QStringLiteral("不是一样");
        // Index 0 is 不 before 是, bú; index 2 is 一 before 样, yí in the per-word layout; with
        // default settings the same 一 reads yī.
        QCOMPARE(ReadingInContext::at(m_dictionary, settings, Layout::FullPinyin, text, 0), QStringLiteral("bú"));
        QCOMPARE(ReadingInContext::at(m_dictionary, settings, Layout::PerWord, text, 2), QStringLiteral("yí"));
        QCOMPARE(ReadingInContext::at(m_dictionary, {}, Layout::FullPinyin, text, 2), QStringLiteral("yī"));
    }
};

QTEST_GUILESS_MAIN(PinyinStyleTest)
#include "PinyinStyleTest.moc"
