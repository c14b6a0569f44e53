#include <QtTest>

#include "core/dictionary/Dictionary.h"

// Look-ups over small fixture tables that hold the irregular entries the rules must take
// as they are.
class DictionaryTest : public QObject
{
    Q_OBJECT

private:
    // Each call builds the tables anew, and every test slot constructs its own Dictionary from
    // them.
    static TableTexts fixture()
    {
        TableTexts t;
        // A TAB ends 布's reading before its space; another TAB replaces the space before 发.
        t.charReadings = QStringLiteral("阿ā 布bù\t \t发fā 根ɡēn 跟ɡēn 中zhōnɡ 行xínɡ 银yín ");
        // The first 差 line has eight items, but only seven are expected back. 强 has two lines, and
        // only the readings on the first one are expected.
        t.polyphoneReadings = QStringLiteral("阿ā ē\r\n行xíng háng\r\n差chā chà chāi cī cuō a b c\r\n"
                                             "强qiáng qiǎng\r\n强jiàng\r\n");
        t.polyphoneWords = QStringLiteral("银行yín hánɡ 倒转 dào zhuǎn 唉，ài ，  行动xínɡ dònɡ "
                                          "把握 bǎwò 重新chónɡ xīn \t\t\r\n");
        // Neutral-tone entries end with ○ rather than a space. The pair table's separators are
        // spaces, with TABs before the final CR LF.
        t.neutralToneWords = QStringLiteral("漂亮piào lianɡ○东西dōnɡ xi○重新chónɡ xīn○");
        // The word list is one run with no separators. This is why a candidate that spans the
        // boundary between two words, such as 戴爱 or 上基金, counts as listed.
        t.wordList = QStringLiteral("爱戴爱国爱好中国世界基本上基金会大智若愚大中学校");
        return t;
    }

    static QString text(const std::optional<QStringView> &v) { return v ? v->toString() : QStringLiteral("<none>"); }
    static QString text(const std::optional<SyllablePair> &v)
    {
        return v ? v->first.toString() + QLatin1Char('|') + v->second.toString() : QStringLiteral("<none>");
    }

private slots:
    void readings_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("window");
        QTest::newRow("plain") << QStringLiteral("中") << QStringLiteral("zhōnɡ") << QStringLiteral("zhōnɡ");
        QTest::newRow("TAB kept in the reading")
            << QStringLiteral("布") << QStringLiteral("bù\t") << QStringLiteral("bù\t");
        QTest::newRow("entry after a TAB") << QStringLiteral("发") << QStringLiteral("fā") << QStringLiteral("fā");
        // A TAB in the input finds the TAB after 布: the text up to the next space is empty.
        QTest::newRow("TAB finds TAB") << QStringLiteral("\t") << QString() << QString();
        // "ɡ" finds the first script g inside 根's reading.
        QTest::newRow("script g") << QStringLiteral("ɡ") << QStringLiteral("ēn") << QStringLiteral("ēn");
        // A Latin letter is searched for like any character. "x" is found inside 行's reading, and
        // the rest of that reading, "ínɡ", is returned.
        QTest::newRow("Latin letter inside a reading")
            << QStringLiteral("x") << QStringLiteral("ínɡ") << QStringLiteral("ínɡ");
        QTest::newRow("absent") << QStringLiteral("龘") << QStringLiteral("<none>") << QStringLiteral("<none>");
        // The space is found as a separator, so the plain look-up gives nothing. The window
        // look-up returns the text "布bù\t".
        QTest::newRow("the space itself")
            << QStringLiteral(" ") << QStringLiteral("<none>") << QStringLiteral("布bù\t");
    }

    void readings()
    {
        QFETCH(QString, character);
        QFETCH(QString, reading);
        QFETCH(QString, window);
        const Dictionary d(fixture());
        QCOMPARE(text(d.lookUpReading(character.front())), reading);
        QCOMPARE(text(d.lookUpReadingWindow(character.front())), window);
    }

    void pairs_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("window");
        QTest::newRow("regular") << QStringLiteral("银行") << QStringLiteral("yín|hánɡ") << QStringLiteral("yín|hánɡ");
        // A space right after the key makes the first syllable empty. The first real syllable is
        // then taken as the second.
        QTest::newRow("space before the syllables")
            << QStringLiteral("倒转") << QStringLiteral("|dào") << QStringLiteral("|dào");
        QTest::newRow("full-width comma")
            << QStringLiteral("唉，") << QStringLiteral("ài|，") << QStringLiteral("ài|，");
        QTest::newRow("after a double separator")
            << QStringLiteral("行动") << QStringLiteral("xínɡ|dònɡ") << QStringLiteral("xínɡ|dònɡ");
        // With no space between them, 把握's syllables stay together as the second syllable.
        QTest::newRow("syllables run together")
            << QStringLiteral("把握") << QStringLiteral("|bǎwò") << QStringLiteral("|bǎwò");
        // Pairs that span two entries match too; 行d is found inside "银行yín".
        QTest::newRow("hanzi and Latin") << QStringLiteral("行y") << QStringLiteral("ín|hánɡ")
                                         << QStringLiteral("ín|hánɡ");
        // The second character is the separator: nothing can be cut out.
        QTest::newRow("pair ending in a space")
            << QStringLiteral("转 ") << QStringLiteral("<none>") << QStringLiteral("dào|zhuǎn");
        // Both TABs are separators, so there is nothing to cut out for either look-up.
        QTest::newRow("two TABs at the end")
            << QStringLiteral("\t\t") << QStringLiteral("<none>") << QStringLiteral("<none>");
        QTest::newRow("absent") << QStringLiteral("中国") << QStringLiteral("<none>") << QStringLiteral("<none>");
        // A single character is not a pair, even though it begins the 银行 entry.
        QTest::newRow("one character") << QStringLiteral("银") << QStringLiteral("<none>") << QStringLiteral("<none>");
    }

    void pairs()
    {
        QFETCH(QString, pair);
        QFETCH(QString, standard);
        QFETCH(QString, window);
        const Dictionary d(fixture());
        QCOMPARE(text(d.findPairReading(pair)), standard);
        QCOMPARE(text(d.findPairReadingWindow(pair)), window);
    }

    // The same entry is longer than the window allows: the full look-up returns all of
    // "bcdefghijklmnopq", and the window returns only "bcdefghijklm". An entry with no space
    // inside the window gives no result at all.
    void windowCutsLongEntries()
    {
        TableTexts t;
        t.polyphoneWords = QStringLiteral("长词abcdefghijklmnopqrstuvwxyz 短词a bcdefghijklmnopq \t\t\r\n");
        const Dictionary d(t);
        QCOMPARE(text(d.findPairReading(u"短词")), QStringLiteral("a|bcdefghijklmnopq"));
        QCOMPARE(text(d.findPairReadingWindow(u"短词")), QStringLiteral("a|bcdefghijklm"));
        QCOMPARE(text(d.findPairReadingWindow(u"长词")), QStringLiteral("<none>"));
    }

    // 重新 is in both the pair table and the neutral-tone table. Here it is read from the
    // neutral-tone table, with its tone marks kept.
    void neutralWords()
    {
        const Dictionary d(fixture());
        QCOMPARE(text(d.findNeutralReading(u"东西")), QStringLiteral("dōnɡ|xi"));
        QCOMPARE(text(d.findNeutralReading(u"重新")), QStringLiteral("chónɡ|xīn"));
        // Unlike pairs, neutral-tone look-ups do not match across the ○ between two entries.
        QCOMPARE(text(d.findNeutralReading(u"亮东")), QStringLiteral("<none>"));
        // neutralEntryText returns the whole reading of the entry, including the space between its
        // syllables.
        QCOMPARE(text(d.neutralEntryText(u"漂亮")), QStringLiteral("piào lianɡ"));
        QCOMPARE(text(d.neutralEntryText(u"银行")), QStringLiteral("<none>"));
    }

    void polyphones()
    {
        const Dictionary d(fixture());
        const auto join = [](const QList<QStringView> &items) {
            QStringList out;
            for (QStringView i : items)
                out << i.toString();
            return out.join(QLatin1Char(','));
        };
        QCOMPARE(join(d.findPolyphoneReadings(QChar(u'阿'))), QStringLiteral("ā,ē"));
        QCOMPARE(join(d.findPolyphoneReadings(QChar(u'行'))), QStringLiteral("xíng,háng"));
        QCOMPARE(join(d.findPolyphoneReadings(QChar(u'差'))), QStringLiteral("chā,chà,chāi,cī,cuō,a,b"));
        QCOMPARE(join(d.findPolyphoneReadings(QChar(u'强'))), QStringLiteral("qiáng,qiǎng"));
        QVERIFY(d.findPolyphoneReadings(QChar(u'中')).isEmpty());
    }

    // Membership needs two to four characters. One or five characters are never listed, whatever
    // the list holds.
    void listedWords_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<bool>("listed");
        QTest::newRow("two") << QStringLiteral("爱国") << true;
        QTest::newRow("three") << QStringLiteral("基本上") << true;
        QTest::newRow("four") << QStringLiteral("大智若愚") << true;
        QTest::newRow("across two words") << QStringLiteral("戴爱") << true;
        QTest::newRow("across three words") << QStringLiteral("上基金") << true;
        QTest::newRow("absent") << QStringLiteral("国爱戴") << false;
        QTest::newRow("one character") << QStringLiteral("爱") << false;
        QTest::newRow("five characters") << QStringLiteral("爱戴爱国爱") << false;
    }

    void listedWords()
    {
        QFETCH(QString, candidate);
        QFETCH(bool, listed);
        QCOMPARE(Dictionary(fixture()).isListedWord(candidate), listed);
    }

    // A default-constructed Dictionary has empty tables. Every look-up must report nothing rather
    // than match an empty string.
    void emptyTablesFindNothing()
    {
        const Dictionary d;
        QVERIFY(!d.lookUpReading(QChar(u'中')));
        QVERIFY(!d.lookUpReadingWindow(QChar(u'中')));
        QVERIFY(!d.findPairReading(u"银行"));
        QVERIFY(!d.findPairReadingWindow(u"银行"));
        QVERIFY(!d.findNeutralReading(u"东西"));
        QVERIFY(d.findPolyphoneReadings(QChar(u'行')).isEmpty());
        QVERIFY(!d.isListedWord(u"中国"));
    }
};

QTEST_GUILESS_MAIN(DictionaryTest)
#include "DictionaryTest.moc"
