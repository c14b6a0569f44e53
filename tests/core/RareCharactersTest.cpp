#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "core/conversion/AboveBelowWriter.h"
#include "core/conversion/ConversionDriver.h"
#include "core/dictionary/Dictionary.h"
#include "core/documents/DocumentExport.h"
#include "core/documents/RichDocument.h"
#include "core/documents/RtfWriter.h"
#include "core/documents/TextFile.h"
#include "core/text/GbkCodec.h"
#include "support/RecordingExportHost.h"
#include "support/RecordingHost.h"
#include "support/ZipParts.h"

Q_DECLARE_METATYPE(Layout)

// The hanzi GBK cannot hold, from every block of Unicode's ideographs, through every
// layout and export with the real tables; and what the rare characters' table answers.
class RareCharactersTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};

    QString convert(const QString &input, Layout layout)
    {
        ConversionSettings settings {PolyphoneMode::Automatic, NeutralToneMode::Automatic};
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        driver.convert(input, layout);
        return host.output;
    }

    // One hanzi of each block with the reading the tables give it.
    static void blocks()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("reading");
        QTest::newRow("basic plane, after GBK") << QStringLiteral("鿏") << QStringLiteral("mài");
        QTest::newRow("GBK without a reading of its sources") << QStringLiteral("覅") << QStringLiteral("fiào");
        QTest::newRow("Extension A") << QStringLiteral("䶮") << QStringLiteral("yǎn");
        QTest::newRow("Extension A, standard list") << QStringLiteral("㛃") << QStringLiteral("jié");
        QTest::newRow("Extension B") << QStringLiteral("𠀀") << QStringLiteral("hē");
        QTest::newRow("Extension C") << QStringLiteral("𪞝") << QStringLiteral("duó");
        QTest::newRow("Extension D") << QStringLiteral("𫞩") << QStringLiteral("mén");
        QTest::newRow("Extension E") << QStringLiteral("𬭬") << QStringLiteral("huì");
        QTest::newRow("Extension E, standard list") << QStringLiteral("𬌗") << QStringLiteral("hé");
        QTest::newRow("Extension F") << QStringLiteral("𭀖") << QStringLiteral("lí");
        QTest::newRow("Extension G") << QStringLiteral("𰻝") << QStringLiteral("biánɡ");
        QTest::newRow("compatibility ideograph") << QString::fromUcs4(U"\uF900") << QStringLiteral("qǐ");
        QTest::newRow("compatibility supplement") << QString::fromUcs4(U"\U0002F800") << QStringLiteral("lì");
    }

private slots:
    void lookUps_data() { blocks(); }

    void lookUps()
    {
        QFETCH(QString, character);
        QFETCH(QString, reading);
        QCOMPARE(m_dictionary.lookUpReading(QStringView(character)).value_or(QStringView()).toString(), reading);
        QCOMPARE(m_dictionary.rareReading(character).value_or(QStringView()).toString(), reading);
        if (character.size() == 1)
            QCOMPARE(m_dictionary.lookUpReadingWindow(character[0]).value_or(QStringView()).toString(), reading);
    }

    // Only a whole entry of the rare table counts: the letters of its readings, half a
    // surrogate pair, a character of the GBK table are found nowhere there.
    void rareTableWholeEntries()
    {
        TableTexts texts;
        texts.rareCharReadings = QStringLiteral("䶮yǎn 𬭬huì ");
        const Dictionary fixture(texts);
        QCOMPARE(fixture.rareReading(u"䶮").value_or(QStringView()).toString(), QStringLiteral("yǎn"));
        QCOMPARE(fixture.rareReading(u"𬭬").value_or(QStringView()).toString(), QStringLiteral("huì"));
        QVERIFY(!fixture.rareReading(u"y"));
        QVERIFY(!fixture.rareReading(u"ǎ"));
        QVERIFY(!fixture.rareReading(QStringView(u"𬭬").first(1)));
        QVERIFY(!fixture.rareReading(u"中"));
        QVERIFY(!fixture.lookUpReading(QChar(u'h')));
        QVERIFY(!fixture.lookUpReading(QStringView(u"a𬭬")));
        QVERIFY(!m_dictionary.rareReading(u"中")); // the GBK table's, not the rare one's
        QCOMPARE(m_dictionary.lookUpReading(QStringView(u"中")).value_or(QStringView()).toString(),
                 QStringLiteral("zhōnɡ"));
    }

    void layouts_data() { blocks(); }

    // Between two hanzi of GBK, one character with its syllable in every layout, aligned in
    // the above/below layout as a hanzi is.
    void layouts()
    {
        QFETCH(QString, character);
        QFETCH(QString, reading);
        const QString input = QStringLiteral("中") + character + QStringLiteral("文");
        QCOMPARE(convert(input, Layout::FullPinyin), QStringLiteral("zhōnɡ %1 wén").arg(reading));
        const QString perCharacter = QStringLiteral("中zhōnɡ %1%2 文wén").arg(character, reading);
        QCOMPARE(convert(input, Layout::PerCharacter), perCharacter);
        QCOMPARE(convert(input, Layout::PerWord), perCharacter);
        const QString aboveBelow = convert(input, Layout::AboveBelow);
        QCOMPARE(aboveBelow, QStringLiteral("zhōnɡ %1 wén \r\n 中   %2文  \r\n")
                                 .arg(reading, AboveBelowWriter::centerUnder(character, reading.size())));
        const QStringList lines = aboveBelow.split(QStringLiteral("\r\n"));
        QCOMPARE(AboveBelowWriter::columns(lines[1]), AboveBelowWriter::columns(lines[0]));
    }

    void exports_data() { blocks(); }

    // The page writes the character as a reference where GBK has no code, the document in
    // UTF-8 with its reading above, the rich text as the two halves RTF's \uN spells, the
    // GBK text file as one "?" that is counted.
    void exports()
    {
        QFETCH(QString, character);
        QFETCH(QString, reading);
        const QString input = QStringLiteral("中") + character;
        RecordingExportHost host;
        const QByteArray page = DocumentExport::htmlPage(m_dictionary, input, 17, host).value_or(QByteArray());
        const char32_t code = character.toUcs4().front();
        const QByteArray written = GbkCodec::encodeExactly(character).value_or(
            "&#x" + QByteArray::number(quint32(code), 16).toUpper() + ";");
        QVERIFY2(page.contains(GbkCodec::encode(reading) + "<br>" + written + "</td>"), page.constData());

        const QByteArray document =
            zipParts(DocumentExport::wordDocument(m_dictionary, input, WordDocumentSettings(), host).docx)
                .value(QStringLiteral("word/document.xml"));
        QVERIFY(document.contains(reading.toUtf8()));
        QVERIFY(document.contains(character.toUtf8()));

        const QString output = convert(input, Layout::PerCharacter);
        CharFormat format {QStringLiteral("宋体"), 12, false, false, false, std::nullopt};
        QByteArray rtf;
        for (const QChar unit : character)
            rtf += "\\u" + QByteArray::number(unit.unicode() < 0x8000 ? int(unit.unicode()) : int(unit.unicode()) - 0x10000)
                + "?";
        QVERIFY(RtfWriter::write(RichDocument::fromPlainText(output, format)).contains(rtf));

        const TextFile::Written text = TextFile::encode(output, TextFile::Choice::Gbk);
        const bool inGbk = GbkCodec::encodeExactly(character).has_value();
        QCOMPARE(text.replaced, inGbk ? 0 : 1);
        QCOMPARE(GbkCodec::decode(text.bytes),
                 QStringLiteral("中zhōnɡ %1%2\r\n").arg(inGbk ? character : QStringLiteral("?"), reading));
        QCOMPARE(QString::fromUtf8(TextFile::encode(output, TextFile::Choice::Utf8).bytes), output + u'\n');
    }

    // What no table reads stays whole and is copied: an ideograph of Extension H (Unicode 15
    // gives none of them a Mandarin reading), an emoji, half a pair.
    void unreadCharacters()
    {
        const QString extensionH = QString::fromUcs4(U"\U00031350");
        for (Layout layout : {Layout::FullPinyin, Layout::PerCharacter, Layout::PerWord})
            QCOMPARE(convert(extensionH + QStringLiteral("😀"), layout), extensionH + QStringLiteral("😀"));
        QCOMPARE(convert(QStringLiteral("中") + QChar(0xD84D), Layout::PerCharacter), QStringLiteral("中zhōnɡ \uFFFD"));
    }

    // Every character Unihan gives a Mandarin reading has one in the tables; the characters
    // of the 2013 standard list outside the GBK table read as the list does, and the figure
    // for those inside it is printed (their defaults are chosen by use).
    void everyMandarinCharacterHasAReading()
    {
        QProcess bzcat;
        bzcat.start(QStringLiteral("bzcat"), {QStringLiteral("/usr/share/unicode/Unihan_Readings.txt.bz2")});
        QVERIFY2(bzcat.waitForFinished(60000) && bzcat.exitCode() == 0, "needs unicode-data and bzip2");
        const QStringList lines = QString::fromUtf8(bzcat.readAllStandardOutput()).split(u'\n');
        qsizetype mandarin = 0;
        qsizetype listed = 0;
        qsizetype listedSingle = 0;
        qsizetype listedSame = 0;
        QStringList missing;
        QStringList rareOtherwise;
        for (const QString &line : lines) {
            const QStringList fields = line.split(u'\t');
            if (fields.size() != 3 || !fields[0].startsWith(QLatin1String("U+")))
                continue;
            const bool isMandarin = fields[1] == QLatin1String("kMandarin");
            const bool isList = fields[1] == QLatin1String("kTGHZ2013");
            if (!isMandarin && !isList)
                continue;
            const char32_t code = fields[0].mid(2).toUInt(nullptr, 16);
            const QString character = QString::fromUcs4(&code, 1);
            const auto reading = m_dictionary.lookUpReading(QStringView(character));
            if (isMandarin) {
                ++mandarin;
                if (!reading)
                    missing << character;
                continue;
            }
            ++listed;
            if (!reading) {
                missing << character;
                continue;
            }
            // "482.030:jié" or "046.040:nǎi 072.010:ài": the readings after the colons.
            QStringList readings;
            for (const QString &item : fields[2].split(u' '))
                readings << item.section(u':', 1).split(u',');
            readings.removeDuplicates();
            if (readings.size() != 1)
                continue;
            ++listedSingle;
            const QString expected = readings.front().normalized(QString::NormalizationForm_C).replace(u'g', u'ɡ');
            if (reading->toString() == expected)
                ++listedSame;
            else if (m_dictionary.rareReading(character))
                rareOtherwise << character;
        }
        QCOMPARE(missing.join(QString()), QString());
        QCOMPARE(rareOtherwise.join(QString()), QString());
        QVERIFY(mandarin > 40000);
        QCOMPARE(listed, 8105);
        qInfo("kMandarin characters with a reading: %lld; standard list: %lld read, %lld of the %lld it gives one "
              "reading read so",
              static_cast<long long>(mandarin), static_cast<long long>(listed), static_cast<long long>(listedSame),
              static_cast<long long>(listedSingle));
    }
};

QTEST_GUILESS_MAIN(RareCharactersTest)
#include "RareCharactersTest.moc"
