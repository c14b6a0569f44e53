/*
 * Tests the Word export from several sides. WordFieldCode::phoneticGuide builds one EQ field as a
 * string. DocumentExport::wordDocument turns a whole text into a .docx through a Dictionary and a
 * RecordingExportHost, and zipParts with readDocumentXml unpack it again. In the unpacked
 * paragraphs a guide shows as ⟨base|text⟩, ‿ stands between two guides in a row, and shown joins
 * paragraphs with ¶. WordDocumentSettings::fromTexts checks option texts and reports a refused one
 * through Problem.
 */
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/documents/DocumentExport.h"
#include "core/documents/WordDocumentWriter.h"
#include "core/documents/WordFieldCode.h"
#include "support/DocumentXml.h"
#include "support/RandomText.h"
#include "support/RecordingExportHost.h"
#include "support/ZipParts.h"

using Arrangement = WordDocumentSettings::Arrangement;
// Needed so that addColumn<WordDocumentSettings> and QFETCH can carry whole settings in a data
// table.
Q_DECLARE_METATYPE(WordDocumentSettings)

namespace {

// Only the arrangement and spacing are set; every other field keeps the struct's default, which
// the rows below expect to be 宋体 at 14 points (hps28).
WordDocumentSettings settings(Arrangement arrangement = Arrangement::PinyinAbove, double spacing = 5)
{
    WordDocumentSettings s;
    s.arrangement = arrangement;
    s.spacing = spacing;
    return s;
}

} // namespace

// The Word export: the field codes, what the document shows, and the .docx around it.
class WordDocumentTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};

    // The host lives only for this call. The result maps each zip entry's name to its bytes.
    static QMap<QString, QByteArray> parts(const Dictionary &dictionary, const QString &text,
                                           const WordDocumentSettings &s = settings())
    {
        RecordingExportHost host;
        return zipParts(DocumentExport::wordDocument(dictionary, text, s, host).docx);
    }

    static QString shown(const Dictionary &dictionary, const QString &text)
    {
        const DocumentText document =
            readDocumentXml(parts(dictionary, text).value(QStringLiteral("word/document.xml")));
        // An XML error replaces the paragraphs, so a failing compare prints the error. An empty
        // paragraph shows as nothing between two ¶.
        return document.error.isEmpty() ? document.paragraphs.join(u'¶') : document.error;
    }

private slots:
    void fieldCode_data()
    {
        QTest::addColumn<WordDocumentSettings>("settings");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("code");
        QTest::newRow("defaults") << settings() << QStringLiteral("中") << QStringLiteral("zhōnɡ")
                                  << QStringLiteral(
                                         "EQ \\* jc0 \\* \"Font:宋体\" \\* hps28 \\o\\ad(\\s\\up 23(zhōnɡ),中)");
        WordDocumentSettings below = settings(Arrangement::CharactersAbove);
        below.characterFont = QStringLiteral("楷体");
        below.characterSize = 20;
        below.pinyinFont = QStringLiteral("Arial");
        below.pinyinSize = 10;
        // With characters above, the character is raised, so the field takes 楷体 and hps40 (2 × 20)
        // from the character. The raise stays 23 whatever the sizes.
        QTest::newRow("characters above")
            << below << QStringLiteral("银") << QStringLiteral("yín")
            << QStringLiteral("EQ \\* jc0 \\* \"Font:楷体\" \\* hps40 \\o\\ad(\\s\\up 23(银),yín)");
        QTest::newRow("spacing 5.5") << settings(Arrangement::PinyinAbove, 5.5) << QStringLiteral("中")
                                     << QStringLiteral("zhōnɡ")
                                     << QStringLiteral(
                                            "EQ \\* jc0 \\* \"Font:宋体\" \\* hps28 \\o\\ad(\\s\\up 23.5(zhōnɡ),中)");
        QTest::newRow("spacing -2") << settings(Arrangement::PinyinAbove, -2) << QStringLiteral("中")
                                    << QStringLiteral("zhōnɡ")
                                    << QStringLiteral(
                                           "EQ \\* jc0 \\* \"Font:宋体\" \\* hps28 \\o\\ad(\\s\\up 16(zhōnɡ),中)");
        WordDocumentSettings odd = settings();
        odd.pinyinFont = QStringLiteral("My \"Font\"\\Bold");
        // In the quoted Font argument, a quote is written as \" and a backslash as \\.
        QTest::newRow("quote and backslash in the font")
            << odd << QStringLiteral("中") << QStringLiteral("zhōnɡ")
            << QStringLiteral(
                   "EQ \\* jc0 \\* \"Font:My \\\"Font\\\"\\\\Bold\" \\* hps28 \\o\\ad(\\s\\up 23(zhōnɡ),中)");
    }

    void fieldCode()
    {
        QFETCH(WordDocumentSettings, settings);
        QFETCH(QString, character);
        QFETCH(QString, pinyin);
        QFETCH(QString, code);
        QCOMPARE(WordFieldCode::phoneticGuide(character, pinyin, settings), code);
    }

    void shown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("document");
        QTest::newRow("hanzi") << QStringLiteral("中") << QStringLiteral("⟨中|zhōnɡ⟩");
        // Both characters come from one pair entry, and each still gets a guide of its own.
        QTest::newRow("word of the pair table") << QStringLiteral("银行") << QStringLiteral("⟨银|yín⟩‿⟨行|hánɡ⟩");
        // ‿ appears only between two guides; none follows plain text such as the comma.
        QTest::newRow("no space after plain text")
            << QStringLiteral("中，文") << QStringLiteral("⟨中|zhōnɡ⟩，⟨文|wén⟩");
        QTest::newRow("other text untouched") << QStringLiteral("(1) 天") << QStringLiteral("(1) ⟨天|tiān⟩");
        QTest::newRow("capital E after a space") << QStringLiteral("中 E") << QStringLiteral("⟨中|zhōnɡ⟩ E");
        // Latin letters, toned letters, full-width letters and a double blank are all written as
        // typed, with no guide.
        QTest::newRow("typed unchanged") << QStringLiteral("A，ā ɡ  Ｚ") << QStringLiteral("A，ā ɡ  Ｚ");
        // A character found in neither table stays plain text.
        QTest::newRow("in neither table") << QStringLiteral("{兙}┌") << QStringLiteral("{兙}┌");
        // Markup characters must come back exactly as typed after the document's XML is read.
        QTest::newRow("markup characters") << QStringLiteral("<a&b>\"") << QStringLiteral("<a&b>\"");
        QTest::newRow("tab") << QStringLiteral("\t中") << QStringLiteral("\t⟨中|zhōnɡ⟩");
        QTest::newRow("CR LF: two paragraphs") << QStringLiteral("中\r\n文") << QStringLiteral("⟨中|zhōnɡ⟩¶⟨文|wén⟩");
        // Each CR LF starts a paragraph, so two of them give two empty paragraphs before 中.
        QTest::newRow("empty lines") << QStringLiteral("\r\n\r\n中") << QStringLiteral("¶¶⟨中|zhōnɡ⟩");
        QTest::newRow("lone LF") << QStringLiteral("中\n文") << QStringLiteral("⟨中|zhōnɡ⟩¶⟨文|wén⟩");
        // Control characters that XML 1.0 forbids are dropped, but the blank between them stays.
        QTest::newRow("control characters left out") << QStringLiteral("a\x01\x1F b") << QStringLiteral("a b");
        QTest::newRow("astral kept") << QStringLiteral("😀中") << QStringLiteral("😀⟨中|zhōnɡ⟩");
        // An unpaired surrogate is dropped, while the astral pair in the row above is kept whole.
        QTest::newRow("lone surrogate left out")
            << QString(QChar(0xDC00)) + QStringLiteral("中") << QStringLiteral("⟨中|zhōnɡ⟩");
        QTest::newRow("empty") << QString() << QString();
    }

    void shown()
    {
        QFETCH(QString, text);
        QFETCH(QString, document);
        QCOMPARE(shown(m_dictionary, text), document);
    }

    // Irregular entries of the pair table: the pair's window holds no space (甲乙), its
    // first syllable is empty (倒转), or its second character cannot stand in a field.
    void irregularPairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("document");
        // The 甲乙 entry has no blank in its window, so the pair is not used and each character is
        // looked up alone.
        QTest::newRow("no space in the window: single look-ups")
            << QStringLiteral("甲乙") << QStringLiteral("⟨甲|jiǎ⟩‿⟨乙|yǐ⟩");
        // The entry's first syllable is empty: 倒 is written as typed, and 转 is shown with dào, not
        // its own zhuǎn.
        QTest::newRow("empty first syllable: typed") << QStringLiteral("倒转") << QStringLiteral("倒⟨转|dào⟩");
        // A comma cannot stand in a field, so it is typed, and 戊 still gets wù.
        QTest::newRow("comma typed") << QStringLiteral("戊,") << QStringLiteral("⟨戊|wù⟩,");
        QTest::newRow("regular") << QStringLiteral("丙丁") << QStringLiteral("⟨丙|bǐnɡ⟩‿⟨丁|dīnɡ⟩");
    }

    void irregularPairs()
    {
        QFETCH(QString, text);
        QFETCH(QString, document);
        // Only the tables these rows need are filled. In charReadings, each character is followed
        // by its syllable, one entry per blank.
        TableTexts tables;
        tables.charReadings = QStringLiteral("甲jiǎ 乙yǐ 倒dǎo 转zhuǎn 丙bǐnɡ 丁dīnɡ 戊wù ");
        tables.polyphoneWords = QStringLiteral("甲乙jiǎyǐjiǎyǐjiǎyǐ 倒转 dào zhuǎn 戊,wù jǐ 丙丁bǐnɡ dīnɡ \t\t\r\n");
        const Dictionary dictionary(tables);
        QCOMPARE(shown(dictionary, text), document);
    }

    void charactersAbove()
    {
        WordDocumentSettings s = settings(Arrangement::CharactersAbove);
        s.pinyinFont = QStringLiteral("Arial");
        s.pinyinSize = 10;
        // With characters above, the export writes EQ fields rather than rubies, and the pinyin
        // becomes the base.
        const auto docx = parts(m_dictionary, QStringLiteral("银行"), s);
        const DocumentText document = readDocumentXml(docx.value(QStringLiteral("word/document.xml")));
        QCOMPARE(document.error, QString());
        QCOMPARE(document.fieldCodes.size(), 2);
        QVERIFY(document.fieldCodes[0].endsWith(QStringLiteral("\\s\\up 23(银),yín)")));
        QVERIFY(document.fieldCodes[1].endsWith(QStringLiteral("\\s\\up 23(行),hánɡ)")));
        QCOMPARE(document.paragraphs, QStringList {QStringLiteral("⟨yín|银⟩‿⟨hánɡ|行⟩")});
        QVERIFY(document.rubyProperties.isEmpty());
        // The document's own font is that of the element below, the pinyin here.
        const QByteArray styles = docx.value(QStringLiteral("word/styles.xml"));
        QVERIFY(styles.contains("<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:eastAsia=\"Arial\" w:cs=\"Arial\"/>"));
        // 20 half-points is the 10-point pinyin size.
        QVERIFY(styles.contains("<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/>"));
    }

    // The ruby as Word writes its phonetic guide: centred, the pinyin's size, the raise in
    // half-points, the character's size, Chinese; the space between two guides a quarter
    // of the character size.
    void rubyProperties_data()
    {
        QTest::addColumn<WordDocumentSettings>("settings");
        QTest::addColumn<QString>("properties");
        QTest::addColumn<QByteArray>("separator");
        QTest::newRow("defaults") << settings()
                                  << QStringLiteral("rubyAlign=center hps=28 hpsRaise=46 hpsBaseText=28 lid=zh-CN")
                                  << QByteArray("<w:sz w:val=\"7\"/>");
        WordDocumentSettings sized = settings(Arrangement::PinyinAbove, 5.5);
        sized.characterSize = 20;
        sized.pinyinSize = 10;
        QTest::newRow("sizes and spacing 5.5")
            << sized << QStringLiteral("rubyAlign=center hps=20 hpsRaise=47 hpsBaseText=40 lid=zh-CN")
            << QByteArray("<w:sz w:val=\"10\"/>");
        WordDocumentSettings tiny = settings(Arrangement::PinyinAbove, -30);
        tiny.characterSize = 1;
        QTest::newRow("tiny characters, negative raise")
            << tiny << QStringLiteral("rubyAlign=center hps=28 hpsRaise=-24 hpsBaseText=2 lid=zh-CN")
            << QByteArray("<w:sz w:val=\"2\"/>");
    }

    void rubyProperties()
    {
        QFETCH(WordDocumentSettings, settings);
        QFETCH(QString, properties);
        QFETCH(QByteArray, separator);
        // Two characters give two rubies and one separator run between them.
        const QByteArray xml = parts(m_dictionary, QStringLiteral("中文"), settings).value(QStringLiteral("word/document.xml"));
        const DocumentText document = readDocumentXml(xml);
        QCOMPARE(document.error, QString());
        // Every ruby of the text shares one property string, so both entries are equal.
        QCOMPARE(document.rubyProperties, QStringList(2, properties));
        QVERIFY(document.fieldCodes.isEmpty());
        // The separator run's first property is its size: a quarter of the character's
        // half-points, 28 / 4 = 7 by default. For a 1-point character, where a quarter of 2 would
        // be 0.5, the row expects 2.
        QVERIFY2(xml.contains("<w:r><w:rPr>" + separator), xml.constData());
        // The ruby text in the pinyin's font and size, the base in the character's.
        const QByteArray pinyinSize = QByteArray::number(2 * settings.pinyinSize);
        const QByteArray characterSize = QByteArray::number(2 * settings.characterSize);
        QVERIFY(xml.contains("<w:rt><w:r><w:rPr><w:rFonts w:ascii=\"宋体\" w:hAnsi=\"宋体\" w:eastAsia=\"宋体\" "
                             "w:cs=\"宋体\"/><w:sz w:val=\"" + pinyinSize + "\"/>"));
        QVERIFY(xml.contains("<w:rubyBase><w:r><w:rPr><w:rFonts w:ascii=\"宋体\" w:hAnsi=\"宋体\" w:eastAsia=\"宋体\" "
                             "w:cs=\"宋体\"/><w:sz w:val=\"" + characterSize + "\"/>"));
    }

    void defaultStyles()
    {
        // stylesXml is called directly, without exporting a document; 28 half-points is 14 points.
        const QByteArray styles = WordDocumentWriter::stylesXml(settings());
        QVERIFY(styles.contains("<w:rFonts w:ascii=\"宋体\" w:hAnsi=\"宋体\" w:eastAsia=\"宋体\" w:cs=\"宋体\"/>"));
        QVERIFY(styles.contains("<w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/>"));
        QVERIFY(styles.contains("<w:lang w:eastAsia=\"zh-CN\"/>"));
    }

    // The package holds the five parts, each well-formed, tied together by their
    // relationships and content types.
    void package()
    {
        const auto docx = parts(m_dictionary, QStringLiteral("中文"));
        // QMap keys come sorted, so this list must stay in that order.
        QCOMPARE(docx.keys(),
                 (QStringList {QStringLiteral("[Content_Types].xml"), QStringLiteral("_rels/.rels"),
                               QStringLiteral("word/_rels/document.xml.rels"), QStringLiteral("word/document.xml"),
                               QStringLiteral("word/styles.xml")}));
        for (auto part = docx.begin(); part != docx.end(); ++part) {
            QXmlStreamReader reader(part.value());
            // Reading to the end is what makes the reader report any well-formedness error.
            while (!reader.atEnd())
                reader.readNext();
            QVERIFY2(!reader.hasError(), qPrintable(part.key() + QStringLiteral(": ") + reader.errorString()));
        }
        QVERIFY(docx.value(QStringLiteral("[Content_Types].xml")).contains("PartName=\"/word/document.xml\""));
        QVERIFY(docx.value(QStringLiteral("_rels/.rels")).contains("Target=\"word/document.xml\""));
        QVERIFY(docx.value(QStringLiteral("word/_rels/document.xml.rels")).contains("Target=\"styles.xml\""));
    }

    void settingsChecked_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        // Sizes must be whole numbers from 1 to 1638. A leading blank and a zero fraction such as
        // 14.0 are accepted; a fraction, a unit or words are refused.
        QTest::newRow("size with a blank") << QStringLiteral("汉字字号") << QStringLiteral(" 8") << true;
        QTest::newRow("largest size") << QStringLiteral("拼音字号") << QStringLiteral("1638") << true;
        QTest::newRow("whole decimal size") << QStringLiteral("汉字字号") << QStringLiteral("14.0") << true;
        QTest::newRow("size 0") << QStringLiteral("汉字字号") << QStringLiteral("0") << false;
        QTest::newRow("size 1639") << QStringLiteral("拼音字号") << QStringLiteral("1639") << false;
        QTest::newRow("half a point") << QStringLiteral("汉字字号") << QStringLiteral("14.5") << false;
        QTest::newRow("size in words") << QStringLiteral("拼音字号") << QStringLiteral("large") << false;
        QTest::newRow("size with a unit") << QStringLiteral("汉字字号") << QStringLiteral("14pt") << false;
        QTest::newRow("empty size") << QStringLiteral("汉字字号") << QString() << false;
        // Spacing may be fractional or negative. -1638 is accepted, while 1638.5 and a 400-digit
        // number are refused.
        QTest::newRow("decimal spacing") << QStringLiteral("汉拼间距") << QStringLiteral("5.5") << true;
        QTest::newRow("negative spacing") << QStringLiteral("汉拼间距") << QStringLiteral("-2") << true;
        QTest::newRow("spacing in words") << QStringLiteral("汉拼间距") << QStringLiteral("wide") << false;
        QTest::newRow("spacing at the limit") << QStringLiteral("汉拼间距") << QStringLiteral("-1638") << true;
        QTest::newRow("spacing beyond the limit") << QStringLiteral("汉拼间距") << QStringLiteral("1638.5") << false;
        QTest::newRow("huge spacing") << QStringLiteral("汉拼间距") << QString(400, u'9') << false;
        QTest::newRow("empty spacing") << QStringLiteral("汉拼间距") << QString() << false;
    }

    void settingsChecked()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        WordDocumentSettings::Texts texts;
        if (key == u"汉字字号")
            texts.characterSize = value;
        else if (key == u"拼音字号")
            texts.pinyinSize = value;
        else
            texts.spacing = value;
        // The Problem starts out naming another entry, so the checks below prove that fromTexts
        // overwrites it with the refused key and value.
        WordDocumentSettings::Problem problem {Settings::outputArrangement, {}};
        const auto checked = WordDocumentSettings::fromTexts(texts, problem);
        QCOMPARE(checked.has_value(), accepted);
        if (!accepted) {
            QCOMPARE(problem.entry.key, key);
            QCOMPARE(problem.value, value);
            // The message names the section and the key.
            QVERIFY(problem.message().contains(QStringLiteral("[拼音输出] ") + key));
        }
    }

    void settingsRead()
    {
        WordDocumentSettings::Texts texts;
        texts.characterFont = QStringLiteral("楷体");
        texts.pinyinSize = QStringLiteral(" 8");
        texts.spacing = QStringLiteral("5.5");
        texts.arrangement = QStringLiteral("1");
        WordDocumentSettings::Problem problem {Settings::outputArrangement, {}};
        const auto s = WordDocumentSettings::fromTexts(texts, problem);
        QVERIFY(s);
        QCOMPARE(s->characterFont, QStringLiteral("楷体"));
        QCOMPARE(s->pinyinSize, 8);
        // Sizes not given keep 14.
        QCOMPARE(s->characterSize, 14);
        QCOMPARE(s->spacing, 5.5);
        QCOMPARE(s->arrangement, Arrangement::CharactersAbove);
        // "0x" starts with 0, so it means pinyin above.
        texts.arrangement = QStringLiteral("0x"); // a flag: judged by its first character
        QCOMPARE(WordDocumentSettings::fromTexts(texts, problem)->arrangement, Arrangement::PinyinAbove);
    }

    // Stopped half-way, the document holds what was walked, whole and well-formed.
    void stopHalfWay()
    {
        RecordingExportHost host;
        // The host asks to stop after two fields, so only 我 and 是 are written.
        host.stopAfter = 2;
        const auto document =
            DocumentExport::wordDocument(m_dictionary, QStringLiteral("我是中国人"), settings(), host);
        QVERIFY(document.stopped);
        QCOMPARE(document.fields, 2);
        QCOMPARE(host.lastDone, 2);
        const DocumentText text = readDocumentXml(zipParts(document.docx).value(QStringLiteral("word/document.xml")));
        QCOMPARE(text.error, QString());
        QCOMPARE(text.paragraphs, QStringList {QStringLiteral("⟨我|wǒ⟩‿⟨是|shì⟩")});
    }

    void golden()
    {
        QFile input(QStringLiteral(YYX_TEST_DATA_DIR "/documents/short.txt"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        const auto docx = parts(m_dictionary, QString::fromUtf8(input.readAll()));
        for (const char *part : {"document", "styles"}) {
            const QByteArray written = docx.value(QStringLiteral("word/%1.xml").arg(QLatin1String(part)));
            QFile expected(QStringLiteral(YYX_TEST_DATA_DIR "/documents/short-%1.xml").arg(QLatin1String(part)));
            // With YYX_UPDATE_GOLDEN set, the expected files are rewritten from this run instead
            // of being compared.
            if (qEnvironmentVariableIsSet("YYX_UPDATE_GOLDEN")) {
                QVERIFY(expected.open(QIODevice::WriteOnly));
                expected.write(written);
                continue;
            }
            QVERIFY(expected.open(QIODevice::ReadOnly));
            // Both sides are compared as text, so a mismatch is printed readably.
            QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(expected.readAll()));
        }
    }

    // Whatever the text, every part is well-formed, every field whole, and the document
    // shows the text's characters in order, less line breaks and what XML cannot hold.
    void randomTextsGiveWellFormedDocuments()
    {
        // The fixed seed makes every run walk the same 300 texts.
        QRandomGenerator random(13);
        for (int round = 0; round < 300; ++round) {
            QString text = randomExportText(random, 1 + random.bounded(60));
            // Every third round adds one random UTF-16 unit, which may be a control character or a
            // lone surrogate.
            if (round % 3 == 0)
                text.insert(random.bounded(text.size() + 1), QChar(char16_t(random.bounded(0x10000))));
            WordDocumentSettings s = settings(round % 2 ? Arrangement::CharactersAbove : Arrangement::PinyinAbove);
            // A font name with a quote, markup, a control character, a backslash and a lone
            // surrogate must still leave every part well-formed.
            s.characterFont = QStringLiteral("A\"<&\x01\\") + QChar(0xD800);
            const auto docx = parts(m_dictionary, text, s);
            QCOMPARE(docx.size(), 5);
            for (auto part = docx.begin(); part != docx.end(); ++part) {
                QXmlStreamReader reader(part.value());
                while (!reader.atEnd())
                    reader.readNext();
                QVERIFY2(!reader.hasError(), qPrintable(part.key() + QStringLiteral(": ") + reader.errorString()));
            }
            const DocumentText document = readDocumentXml(docx.value(QStringLiteral("word/document.xml")));
            QCOMPARE(document.error, QString());
            QString bases = document.paragraphs.join(QString());
            static const QRegularExpression field(QStringLiteral("⟨([^|]*)\\|[^⟩]*⟩"));
            // Even rounds keep each guide's base, the character. Odd rounds have the pinyin as
            // base, so each guide is removed there and no comparison follows.
            bases.replace(field, round % 2 ? QString() : QStringLiteral("\\1"));
            bases.remove(u'‿');
            if (round % 2 == 0)
                QCOMPARE(bases, shownCharacters(text));
        }
    }

private:
    // The characters of a text as the document shows them: no CR or LF, and none that
    // XML 1.0 forbids.
    static QString shownCharacters(const QString &text)
    {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            // A surrogate pair is copied whole and both units are skipped. A lone surrogate falls
            // through and is refused below, since surrogates lie outside both allowed ranges.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += text.sliced(i++, 2);
                continue;
            }
            // Tab, 0x20 up to the surrogates, and 0xE000 to 0xFFFD are kept, so "a\r\nb" gives
            // "ab".
            const bool allowed = c == 0x9 || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD);
            if (allowed)
                out += QChar(c);
        }
        return out;
    }
};

QTEST_GUILESS_MAIN(WordDocumentTest)
#include "WordDocumentTest.moc"
