/*
 * Checks the embedded dictionary tables as text. Each table must survive a GBK round trip and
 * follow its own entry layout. Every reading must reduce to a known syllable, and the Dictionary
 * look-ups must return what the tables hold. Layout checks use regular expressions whose matches
 * must tile the whole text, so any stray character fails the test. Local helpers normalize a
 * pinyin reading to a plain base syllable, which is then looked up in the index's syllable list.
 */
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "core/conversion/ChunkedConversion.h"
#include "core/dictionary/Dictionary.h"
#include "core/text/GbkCodec.h"

namespace {

// The 416 syllables of the syllable index, in stored order.
const QStringList kSyllables =
    QStringLiteral("a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can "
                   "cang cao ce cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chua chuai "
                   "chuan chuang chui chun chuo ci cong cou cu cuan cui cun cuo da dai dan dang dao de dei deng "
                   "di dia dian diao die ding diu dong dou du duan dui dun duo e ei en eng er fa fan fang fei "
                   "fen feng fo fou fu fui ga gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang "
                   "gui gun guo ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo "
                   "ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun ka kai kan kang kao ke kei ken "
                   "keng kong kou ku kua kuai kuan kuang kui kun kuo la lai lan lang lao le lei len leng li lia "
                   "lian liang liao lie lin ling liu lo long lou lu luan lue lun luo lv m ma mai man mang mao me "
                   "mei men meng mi mian miao mie min ming miu mo mou mu n na nai nan nang nao ne nei nen neng ni "
                   "nian niang niao nie nin ning niu nong nou nu nuan nue nuo nv nve o ou pa pai pan pang pao pei "
                   "pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu qu "
                   "quan que qun ran rang rao re ren reng ri rong rou ru ruan rui run ruo sa sai san sang sao se "
                   "sen seng sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang "
                   "shui shun shuo si song sou su suan sui sun suo ta tai tan tang tao te tei teng ti tian tiao "
                   "tie ting tong tou tu tuan tui tun tuo uu wa wai wan wang wei wen weng wo wu xi xia xian xiang "
                   "xiao xie xin xing xiong xiu xu xuan xue xun ya yan yang yao ye yi yin ying yo yong you yu yuan "
                   "yue yun za zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen zheng zhi "
                   "zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zo zong zou zu zuan zui zun zuo")
        .split(QLatin1Char(' '));

// The radical names expected, in stored order, at the start of the radical index. radicalIndex
// compares them entry by entry, repeats included as listed.
const QStringList kRadicalNames =
    QStringLiteral(
        "丶 一 丨 丿 乙 亠 冫 冖 讠 十 厂 匚 卜 卤 刂 冂 八 人 亻 勹 儿 几 厶 又 廴 卩 阝（左） 阝（右） 凵 刀 力 "
        "氵 忄 宀 丬 广 门 辶 工 土 士 艹 大 廾（下） 尢 寸 弋 大 廾（下） 尢 寸 弋 扌 小 口 囗 巾 山 彳 彡 夕 夂 犭 "
        "饣 彐 尸 己 弓 女 幺 子 纟 马 巛 灬 斗 文 方 火 心 户 礻 王 韦 木 犬 歹 车 戈 比 瓦 止 日 曰 贝 见 父 牛 手 "
        "毛 气 攵 片 斤 爪 月 欠 风 殳 肀 毋（母） 水 穴 立 疒 衤 示 石 龙 业 目 田 罒 皿 钅 矢 禾 白 瓜 鸟 用 矛 "
        "皮 衣 羊 米 耒 老 耳 臣 西 页 虍 虫 缶 舌 竹 臼 自 血 舟 羽 艮 糸 辛 言 麦 走 赤 豆 酉 辰 豕 里 足 豸 谷 "
        "采 身 角 青 其 雨 齿 黾 金 隹 鱼 音 革 骨 食 鬼 鬥 髟 麻 鹿 黑 鼠 鼻")
        .split(QLatin1Char(' '));

// A reading is a pinyin syllable: "zhōnɡ", "lǜ", "lüè", "m2" (a tone digit where GBK has
// no marked letter), or an interjection such as "hm", "ng".
bool isSyllable(const QString &reading, bool scriptG)
{
    // base collects the letters left after tone marks are removed and the umlaut is folded into
    // "v".
    QString base;
    // Script ɡ becomes ASCII g before decomposition. So "zhōnɡ" becomes "zho", a combining macron
    // and "ng", and the letters alone give "zhong".
    const QString decomposed =
        QString(reading).replace(QChar(0x0261), QLatin1Char('g')).normalized(QString::NormalizationForm_D);
    for (QChar ch : decomposed) {
        switch (ch.unicode()) {
        // The four tone marks (macron, acute, caron, grave) are dropped.
        case 0x0304:
        case 0x0301:
        case 0x030C:
        case 0x0300:
            break;
        // A diaeresis turns the preceding u into v: "lǜ" decomposes to u, diaeresis and grave,
        // giving "lv". On any other letter the reading is rejected.
        case 0x0308:
            if (base.endsWith(QLatin1Char('u')))
                base.back() = QLatin1Char('v');
            else
                return false;
            break;
        // A circumflex is accepted only on e, as in ê, and adds nothing to base.
        case 0x0302:
            if (!base.endsWith(QLatin1Char('e')))
                return false;
            break;
        default:
            base.append(ch);
        }
    }
    // A trailing tone digit no greater than 4 is removed, so "m2" reduces to "m".
    if (!base.isEmpty() && base.back().isDigit() && base.back() <= QLatin1Char('4'))
        base.chop(1);
    // This is checked on the original text. Tables read with scriptG must write g as ɡ, and the
    // others must use ASCII g.
    if (scriptG ? reading.contains(QLatin1Char('g')) : reading.contains(QChar(0x0261)))
        return false;
    // "lüè" reduces to "lve" and "nüè" to "nve", but the index spells these "lue" and "nue".
    if (base == QLatin1String("lve"))
        base = QStringLiteral("lue");
    if (base == QLatin1String("nve"))
        base = QStringLiteral("nue");
    // Built once on first call: the 416 index syllables plus the interjections hm, hng and ng.
    static const QSet<QString> all = [] {
        QSet<QString> s(kSyllables.begin(), kSyllables.end());
        s << QStringLiteral("hm") << QStringLiteral("hng") << QStringLiteral("ng");
        return s;
    }();
    return all.contains(base);
}

// Syllables Unihan reads a few rare characters by, beyond those of the syllable index:
// 𰻝 biánɡ, 覅 fiào, 扽 dèn.
bool isRareSyllable(const QString &reading)
{
    QString base;
    // Every combining mark from U+0300 to U+030C is removed, diaeresis and circumflex included,
    // with no folding to "v". So only plain-letter syllables can match the list below.
    for (const QChar ch : QString(reading).replace(QChar(0x0261), QLatin1Char('g')).normalized(QString::NormalizationForm_D))
        if (ch.unicode() < 0x0300 || ch.unicode() > 0x030C)
            base.append(ch);
    static const QStringList rare = {QStringLiteral("biang"), QStringLiteral("cei"), QStringLiteral("den"),
                                     QStringLiteral("din"),   QStringLiteral("fiao"), QStringLiteral("nun"),
                                     QStringLiteral("wong")};
    return rare.contains(base);
}

bool isGbkHanzi(QChar ch)
{
    const char16_t u = ch.unicode();
    // Accepts the range U+4E00–U+9FA5, the block U+F900–U+FAFF and U+3007.
    return (u >= 0x4E00 && u <= 0x9FA5) || (u >= 0xF900 && u <= 0xFAFF) || u == 0x3007;
}

} // namespace

class TableDataTest : public QObject
{
    Q_OBJECT

    TableTexts m_t = TableTexts::embedded();

private slots:
    // Every listed table must be non-empty, must encode without a '?' byte and must decode back
    // unchanged. A literal question mark in a table would therefore fail as well.
    void everyTableSurvivesGbk()
    {
        const QList<QPair<const char *, QString>> tables = {{"readings", m_t.charReadings},
                                                            {"polyphones", m_t.polyphoneReadings},
                                                            {"pair words", m_t.polyphoneWords},
                                                            {"neutral words", m_t.neutralToneWords},
                                                            {"word list", m_t.wordList},
                                                            {"common", m_t.commonChars},
                                                            {"secondary", m_t.secondaryChars},
                                                            {"syllables 1", m_t.syllableIndexFirst},
                                                            {"syllables 2", m_t.syllableIndexSecond},
                                                            {"radicals", m_t.radicalIndex},
                                                            {"longer words", m_t.longerWords},
                                                            {"traditional", m_t.traditionalChars},
                                                            {"tones", TableTexts::embeddedToneTable()}};
        for (const auto &[name, text] : tables) {
            QVERIFY2(!text.isEmpty(), name);
            const QByteArray bytes = GbkCodec::encode(text);
            QVERIFY2(!bytes.contains('?'), name);
            QVERIFY2(GbkCodec::decode(bytes) == text, name);
        }
    }

    // The context rules may be none at all, but what there is survives GBK too.
    void contextRulesSurviveGbk()
    {
        // No emptiness check here, so an empty rule text passes.
        const QByteArray bytes = GbkCodec::encode(m_t.contextRules);
        QVERIFY(!bytes.contains('?'));
        QCOMPARE(GbkCodec::decode(bytes), m_t.contextRules);
    }

    // Every entry: three or four hanzi, as many syllables, each followed by one space; the
    // three-character words first; each found as itself.
    void longerWordTable()
    {
        const Dictionary d(TableTexts::embedded());
        // One entry is three or four characters in U+3400–U+9FFF, then one or more syllables, each
        // of non-space, non-hanzi text closed by a single space.
        static const QRegularExpression entry(
            QStringLiteral("([\\x{3400}-\\x{9fff}]{3,4})((?:[^ \\x{3400}-\\x{9fff}]+ )+)"));
        qsizetype at = 0;
        int lastLength = 3;
        int entries = 0;
        for (auto it = entry.globalMatch(m_t.longerWords); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Each match must begin where the last one ended, and with the final check against the
            // text size, the entries cover the text with no gaps.
            QCOMPARE(m.capturedStart(), at);
            at = m.capturedEnd();
            const QString word = m.captured(1);
            const QStringList syllables = m.captured(2).trimmed().split(QLatin1Char(' '));
            QVERIFY2(syllables.size() == word.size(), qPrintable(m.captured()));
            for (const QString &s : syllables)
                QVERIFY2(isSyllable(s, true), qPrintable(m.captured()));
            // Lengths may only grow, so every three-character word comes before any four-character
            // one.
            QVERIFY2(word.size() >= lastLength, qPrintable(word));
            lastLength = int(word.size());
            // findLongerWord must return the word's syllables joined by single spaces, exactly as
            // stored.
            QCOMPARE(d.findLongerWord(word).value_or(QStringView()).toString(), syllables.join(QLatin1Char(' ')));
            ++entries;
        }
        QCOMPARE(at, m_t.longerWords.size());
        QVERIFY(entries > 1000);
    }

    void charReadingTable()
    {
        const QString &t = m_t.charReadings;
        QVERIFY(t.endsWith(QLatin1Char(' ')));
        QSet<QChar> seen;
        // The table ends in one space, which is chopped so the split yields no empty last entry.
        const QStringList entries = t.chopped(1).split(QLatin1Char(' '));
        QVERIFY2(entries.size() > 20000, qPrintable(QString::number(entries.size())));
        for (const QString &e : entries) {
            // Each entry is one hanzi followed by a reading of one to six units, and no character
            // appears twice.
            QVERIFY2(e.size() >= 2 && e.size() <= 7 && isGbkHanzi(e.front()), qPrintable(e));
            QVERIFY2(!seen.contains(e.front()), qPrintable(e));
            seen.insert(e.front());
            QVERIFY2(isSyllable(e.mid(1), true), qPrintable(e));
        }
    }

    // The hanzi the GBK table does not read: one character each (two units beyond the basic
    // plane), by code point, none of the GBK table's, readings that survive GBK; each found
    // as itself.
    void rareCharReadingTable()
    {
        const Dictionary d(TableTexts::embedded());
        const QString &t = m_t.rareCharReadings;
        QVERIFY(t.endsWith(QLatin1Char(' ')));
        const QStringList entries = t.chopped(1).split(QLatin1Char(' '));
        QVERIFY2(entries.size() > 20000, qPrintable(QString::number(entries.size())));
        char32_t last = 0;
        for (const QString &e : entries) {
            // A character outside the basic plane takes two units, so the reading starts after the
            // surrogate pair.
            const qsizetype width = e.front().isHighSurrogate() ? 2 : 1;
            const QStringView character = QStringView(e).first(width);
            const QString reading = e.mid(width);
            const char32_t code = character.toUcs4().front();
            // Code points must rise strictly, which makes the table sorted and free of repeats.
            QVERIFY2(code > last, qPrintable(e));
            last = code;
            QVERIFY2(!m_t.charReadings.contains(character), qPrintable(e));
            QVERIFY2(isSyllable(reading, true) || isRareSyllable(reading), qPrintable(e));
            // The reading alone must be exactly representable in GBK, even if its character is
            // not.
            QVERIFY2(GbkCodec::encodeExactly(reading), qPrintable(e));
            QVERIFY2(d.rareReading(character).value_or(QStringView()) == reading, qPrintable(e));
        }
    }

    // Each CRLF line is a character of the study sets, listed once, followed by two to five
    // space-separated readings written with ASCII g.
    void polyphoneReadingTable()
    {
        const QString &t = m_t.polyphoneReadings;
        QVERIFY(t.endsWith(QStringLiteral("\r\n")));
        const QString sets = m_t.commonChars + m_t.secondaryChars;
        QSet<QChar> seen;
        const QStringList lines = t.chopped(2).split(QStringLiteral("\r\n"));
        QVERIFY(lines.size() > 300);
        for (const QString &line : lines) {
            QVERIFY2(sets.contains(line.front()) && !seen.contains(line.front()), qPrintable(line));
            seen.insert(line.front());
            const QStringList readings = line.mid(1).split(QLatin1Char(' '));
            QVERIFY2(readings.size() >= 2 && readings.size() <= 5, qPrintable(line));
            for (const QString &r : readings)
                QVERIFY2(isSyllable(r, false), qPrintable(line));
        }
    }

    void pairAndNeutralWordTables()
    {
        // The pair table closes with " \t\t\r\n". Chopping four units keeps the space that ends
        // its last entry, which the pair pattern requires.
        QVERIFY(m_t.polyphoneWords.endsWith(QStringLiteral(" \t\t\r\n")));
        const QRegularExpression pairEntry(QStringLiteral("(\\p{Han}\\p{Han})([^ ]+) ([^ ]+) "));
        checkWords(m_t.polyphoneWords.chopped(4), pairEntry, true);
        // Neutral-tone entries end with ○ rather than a space, and they are checked without
        // requiring a tone mark on their second syllable.
        const QRegularExpression neutralEntry(QStringLiteral("(\\p{Han}\\p{Han})([^ ○]+) ([^ ○]+)○"));
        checkWords(m_t.neutralToneWords, neutralEntry, false);
    }

    // Readings the word tables and defaults must give in context: the pair taken first
    // decides (好好 before 好学), a neutral-tone word, a default from running text, and
    // word readings the dictionaries correct.
    void readingsInContext_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("好好 before 好学") << QStringLiteral("好好学习") << QStringLiteral("hǎo hǎo xué xí");
        QTest::newRow("长得 a neutral-tone word") << QStringLiteral("长得好看") << QStringLiteral("zhǎnɡ de hǎo kàn");
        QTest::newRow("啥 alone") << QStringLiteral("啥？") << QStringLiteral("shá？");
        QTest::newRow("a transliteration") << QStringLiteral("勃艮第") << QStringLiteral("bó ɡèn dì");
        QTest::newRow("银行") << QStringLiteral("银行") << QStringLiteral("yín hánɡ");
    }

    void readingsInContext()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        const Dictionary d(m_t);
        QByteArray out;
        // Runs the whole text through the converter with default options, encoding each piece as
        // UTF-8 and appending it to out in the order delivered.
        ChunkedConversion::run(
            d, input, ChunkedConversion::Options(), [](QStringView text) { return text.toUtf8(); },
            [&](QByteArrayView piece) { out += piece; });
        QCOMPARE(QString::fromUtf8(out), output);
    }

    void wordListAndCharacterSets()
    {
        // Every unit of the word list must be a hanzi, with no separators or line breaks between
        // them.
        for (QChar ch : m_t.wordList)
            QVERIFY(isGbkHanzi(ch));
        QCOMPARE(m_t.commonChars.size(), 2502);
        QCOMPARE(m_t.secondaryChars.size(), 1002);
        QVERIFY(m_t.commonChars.startsWith(QStringLiteral("一乙二十丁厂七卜人入八九")));
        // Both sets close with a space and a tab, so 罐 and 矗 are the last real characters of each.
        QVERIFY(m_t.commonChars.endsWith(QStringLiteral("罐 \t")));
        QVERIFY(m_t.secondaryChars.startsWith(QStringLiteral("匕刁丐歹戈夭仑讥")));
        QVERIFY(m_t.secondaryChars.endsWith(QStringLiteral("矗 \t")));
        QCOMPARE(m_t.secondaryChars.at(901), QChar(u'磺'));
    }

    void syllableIndex()
    {
        QStringList names;
        QMap<QString, QString> runs;
        // Each index text ends with " \t" and alternates a syllable name with its run of
        // characters, so after chopping, the item count must be even.
        for (const QString &text : {m_t.syllableIndexFirst, m_t.syllableIndexSecond}) {
            QVERIFY(text.endsWith(QStringLiteral(" \t")));
            const QStringList items = text.chopped(2).split(QLatin1Char(' '));
            QCOMPARE(items.size() % 2, 0);
            for (qsizetype i = 0; i < items.size(); i += 2) {
                names << items[i];
                runs[items[i]] = items[i + 1];
                for (QChar ch : items[i + 1])
                    QVERIFY2(isGbkHanzi(ch), qPrintable(items[i]));
            }
        }
        // The names of both texts together must equal kSyllables exactly, so the split between
        // them is fixed: the second text begins at "qi".
        QCOMPARE(names, kSyllables);
        QVERIFY(m_t.syllableIndexSecond.startsWith(QStringLiteral("qi ")));
        QVERIFY(runs[QStringLiteral("dia")].contains(u'嗲'));
        QVERIFY(runs[QStringLiteral("a")].contains(u'啊') && runs[QStringLiteral("a")].contains(u'阿'));
        QVERIFY(!runs[QStringLiteral("lv")].isEmpty());
        QVERIFY(runs[QStringLiteral("yi")].startsWith(u'一'));
    }

    void radicalIndex()
    {
        const QString &t = m_t.radicalIndex;
        QVERIFY(t.endsWith(QStringLiteral("●\t\t")));
        // An entry is a name, optionally with one full-width parenthesized character, then "部○",
        // the filed characters and "●".
        const QRegularExpression entry(QStringLiteral("([^部○●]+(?:（.）)?)部○([^○●]*)●"));
        QStringList names;
        QString filed;
        for (const auto &m : entry.globalMatch(t)) {
            names << m.captured(1);
            filed += m.captured(2);
        }
        QCOMPARE(names.mid(0, kRadicalNames.size()), kRadicalNames);
        // The radicals of the look-up list that have no entry of their own come last.
        QCOMPARE(
            names.mid(kRadicalNames.size()),
            (QStringList {QStringLiteral("疋"), QStringLiteral("二"), QStringLiteral("屮"), QStringLiteral("攴")}));
        // Every common character can be found under some radical.
        for (QChar ch : m_t.commonChars.chopped(2) + m_t.secondaryChars.chopped(2))
            QVERIFY2(filed.contains(ch), qPrintable(QString(ch)));
    }

    // The readings and words the program's worked examples rely on.
    void examples()
    {
        const Dictionary d(m_t);
        const QList<QPair<QChar, QString>> readings = {
            {u'我', QStringLiteral("wǒ")},    {u'是', QStringLiteral("shì")}, {u'中', QStringLiteral("zhōnɡ")},
            {u'国', QStringLiteral("ɡuó")},   {u'人', QStringLiteral("rén")}, {u'好', QStringLiteral("hǎo")},
            {u'世', QStringLiteral("shì")},   {u'界', QStringLiteral("jiè")}, {u'年', QStringLiteral("nián")},
            {u'文', QStringLiteral("wén")},   {u'拼', QStringLiteral("pīn")}, {u'行', QStringLiteral("xínɡ")},
            {u'长', QStringLiteral("chánɡ")}, {u'民', QStringLiteral("mín")}};
        for (const auto &[ch, reading] : readings)
            QCOMPARE(d.lookUpReading(ch).value_or(u"<none>").toString(), reading);

        // Renders a found pair as "first second", or as an empty string when none is found.
        const auto pairText = [](const std::optional<SyllablePair> &p) {
            return p ? p->first.toString() + QLatin1Char(' ') + p->second.toString() : QString();
        };
        QCOMPARE(pairText(d.findPairReading(u"银行")), QStringLiteral("yín hánɡ"));
        QCOMPARE(pairText(d.findPairReading(u"行动")), QStringLiteral("xínɡ dònɡ"));
        QCOMPARE(pairText(d.findPairReading(u"重新")), QStringLiteral("chónɡ xīn"));
        QCOMPARE(pairText(d.findNeutralReading(u"东西")), QStringLiteral("dōnɡ xi"));
        QCOMPARE(pairText(d.findNeutralReading(u"漂亮")), QStringLiteral("piào lianɡ"));

        for (const char16_t *w : {u"中国人", u"中国人民", u"世界", u"中文", u"银行", u"东西", u"漂亮"})
            QVERIFY2(d.isListedWord(QStringView(w)), qPrintable(QStringView(w).toString()));
        // Spans that cross word boundaries must not count as listed words.
        for (const char16_t *w : {u"我是", u"是中", u"是中国"})
            QVERIFY2(!d.isListedWord(QStringView(w)), qPrintable(QStringView(w).toString()));

        const auto polyphones = [&d](QChar c) {
            QStringList out;
            for (QStringView r : d.findPolyphoneReadings(c))
                out << r.toString();
            return out;
        };
        QVERIFY(polyphones(u'阿').contains(QStringLiteral("ā")) && polyphones(u'阿').contains(QStringLiteral("ē")));
        // Polyphone readings use ASCII g, as polyphoneReadingTable requires, unlike the default
        // readings with ɡ.
        QVERIFY(polyphones(u'行').contains(QStringLiteral("xíng"))
                && polyphones(u'行').contains(QStringLiteral("háng")));
    }

private:
    // Checks a word table against its entry pattern. Matches must run contiguously from the start
    // to the very end, each two-hanzi word must be unique, and both readings must be syllables
    // written with ɡ. Only when secondToned is set must the second syllable carry one of the four
    // tone marks. More than 1000 words are required.
    void checkWords(const QString &text, const QRegularExpression &entry, bool secondToned)
    {
        QSet<QString> words;
        qsizetype covered = 0;
        for (const auto &m : entry.globalMatch(text)) {
            QVERIFY2(m.capturedStart() == covered, qPrintable(text.mid(covered, 20)));
            covered = m.capturedEnd();
            QVERIFY2(!words.contains(m.captured(1)), qPrintable(m.captured(1)));
            words.insert(m.captured(1));
            QVERIFY2(isSyllable(m.captured(2), true) && isSyllable(m.captured(3), true), qPrintable(m.captured(0)));
            // Decomposing first exposes a tone mark that a precomposed letter such as "é" would
            // otherwise hide.
            const QString second = m.captured(3).normalized(QString::NormalizationForm_D);
            const bool toned = second.contains(QChar(0x0304)) || second.contains(QChar(0x0301))
                || second.contains(QChar(0x030C)) || second.contains(QChar(0x0300));
            if (secondToned)
                QVERIFY2(toned, qPrintable(m.captured(0)));
        }
        QCOMPARE(covered, text.size());
        QVERIFY(words.size() > 1000);
    }
};

// Creates a QCoreApplication, since only the non-GUI Qt classes are used.
QTEST_GUILESS_MAIN(TableDataTest)
#include "TableDataTest.moc"
