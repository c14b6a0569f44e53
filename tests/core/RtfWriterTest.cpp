/*
 * Tests RtfWriter::write, both by exact markup for small documents and by reading its output back
 * with RtfReader. song() supplies a format with a named font at 12 points, and most rows build
 * their document from plain text with it. The exact comparisons pin the header, font and colour
 * tables, escapes and page settings. The round trips compare plain text and dumpRichDocument
 * output, including for every reader fixture, and the pageHolding rows fix the page size and
 * margin chosen for a line length and point size.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/documents/RtfReader.h"
#include "core/documents/RtfWriter.h"
#include "support/RichDocumentDump.h"

class RtfWriterTest : public QObject
{
    Q_OBJECT

    static CharFormat song() { return {QStringLiteral("宋体"), 12, false, false, false, std::nullopt}; }

private slots:
    // The exact markup, so that a change of it is a decision.
    void writesThePinyinBox()
    {
        const RichDocument document = RichDocument::fromPlainText(QStringLiteral("zhōnɡ {x}\n\\\t𠀀\n"), song());
        QCOMPARE(
            RtfWriter::write(document),
            QByteArray("{\\rtf1\\ansi\\ansicpg936\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
                       "{\\plain\\f0\\dbch\\af0\\fs24 zh\\u333?n\\u609? \\{x\\}}\\par\r\n"
                       "{\\plain\\f0\\dbch\\af0\\fs24 \\\\\\tab \\u-10176?\\u-9216?}\\par\r\n"
                       "\\par\r\n"
                       "}"));
    }

    void writesFormatsAndColours()
    {
        RichDocument document;
        CharFormat red = song();
        red.bold = red.italic = red.underline = true;
        red.colour = 0xFF0000;
        red.pointSize = 10.5;
        // The colour becomes entry 1 of the colour table, with entry 0 left empty, and is
        // referenced as \cf1. 10.5 points becomes \fs21, and the default-format run is a bare
        // {\plain b} group.
        document.paragraphs = {{{{QStringLiteral("a"), red}, {QStringLiteral("b"), CharFormat()}}}};
        QCOMPARE(RtfWriter::write(document),
                 QByteArray("{\\rtf1\\ansi\\ansicpg936\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;}\r\n"
                            "{\\plain\\f0\\dbch\\af0\\fs21\\b\\i\\ul\\cf1 a}{\\plain b}\\par\r\n"
                            "}"));
    }

    // LibreOffice widens a row of spaces written as such; set off by empty groups, each is
    // one space there and in every reader.
    void rowsOfSpaces()
    {
        const RichDocument document = RichDocument::fromPlainText(QStringLiteral("  中   x "), CharFormat());
        const QByteArray rtf = RtfWriter::write(document);
        // A single space is written as is. In a row of spaces, each further space follows an empty
        // group, which the reader treats as nothing, so the text comes back unchanged.
        QVERIFY2(rtf.contains("{\\plain  {} \\u20013? {} {} x }\\par"), rtf.constData());
        QCOMPARE(RtfReader::read(rtf).document.plainText(), QStringLiteral("  中   x "));
    }

    // The above/below layout's file: its page, and every line pair kept on one page.
    void pageAndLinePairs()
    {
        RtfWriter::Options options;
        // 98 columns at 12 points gives the landscape page, as the matching pageHolding row shows.
        options.page = RtfWriter::pageHolding(98, 12);
        options.keepLinePairs = true;
        const RichDocument document = RichDocument::fromPlainText(QStringLiteral("wǒ\n我\nnǐ\n你"), song());
        const QByteArray rtf = RtfWriter::write(document, options);
        QVERIFY2(rtf.contains("\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt1134\\margb1134\\landscape\r\n"
                              "\\pard\\keepn {"),
                 rtf.constData());
        // The four lines form two pairs: the first line of each pair gets \keepn, which keeps it
        // with the next, and the second gets a plain \pard.
        QCOMPARE(rtf.count("\\pard\\keepn "), 2);
        QCOMPARE(rtf.count("\\pard "), 2);
        QCOMPARE(RtfReader::read(rtf).document.plainText(), document.plainText());
    }

    void pageHolding_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("margin");
        // At 12 points, 80 columns stays upright and 98 turns the page. Longer lines then narrow
        // the margin down to a floor of 567, while 98 columns at 9 points still fits upright.
        QTest::newRow("upright") << 80 << 12.0 << 11906 << 1134;
        QTest::newRow("the layout's longest line: across") << 98 << 12.0 << 16838 << 1134;
        QTest::newRow("narrower margins") << 130 << 12.0 << 16838 << 599;
        QTest::newRow("at most 1 cm") << 200 << 12.0 << 16838 << 567;
        QTest::newRow("small print stays upright") << 98 << 9.0 << 11906 << 1134;
    }

    void pageHolding()
    {
        QFETCH(int, columns);
        QFETCH(double, pointSize);
        QFETCH(int, width);
        QFETCH(int, margin);
        const RtfWriter::Page page = RtfWriter::pageHolding(columns, pointSize);
        QCOMPARE(page.width, width);
        // The height is the other of the two sizes, so a landscape page swaps them.
        QCOMPARE(page.height, width == 11906 ? 16838 : 11906);
        QCOMPARE(page.margin, margin);
    }

    void readsBackWhatItWrote_data()
    {
        QTest::addColumn<QString>("text");
        // A literal {\par} in the text must come back as text, not as markup.
        QTest::newRow("braces and backslash") << QStringLiteral("{ } \\ {\\par}");
        QTest::newRow("beyond the BMP") << QStringLiteral("𠀀𪚥 😀");
        QTest::newRow("lines") << QStringLiteral("wǒ\nshì\n\nrén\n");
        QTest::newRow("empty") << QString();
        QTest::newRow("tab and signed units") << QStringLiteral("\t\uFFFD\u8000\u7FFF");
    }

    void readsBackWhatItWrote()
    {
        QFETCH(QString, text);
        const RichDocument document = RichDocument::fromPlainText(text, song());
        const RtfReader::Result back = RtfReader::read(RtfWriter::write(document));
        QVERIFY(back.ok());
        QCOMPARE(back.document.plainText(), text);
        // Comparing the dumps checks the formats as well, not just the text.
        QCOMPARE(dumpRichDocument(back.document), dumpRichDocument(document));
    }

    void fontNamesWithTableCharacters()
    {
        CharFormat format;
        // The name holds the characters the font table uses as delimiters, plus non-ASCII text.
        format.fontFamily = QStringLiteral("A;B{c}\\d 한 黑体");
        RichDocument document;
        document.paragraphs = {{{{QStringLiteral("x"), format}}}};
        const RtfReader::Result back = RtfReader::read(RtfWriter::write(document));
        // value() gives a default-constructed element when an index is missing, so an empty result
        // fails the comparison instead of crashing.
        QCOMPARE(back.document.paragraphs.value(0).runs.value(0).format.fontFamily, format.fontFamily);
    }

    // What the reader makes of each fixture, written and read again, is the same.
    void fixturesSurviveARoundTrip_data()
    {
        QTest::addColumn<QString>("path");
        const QDir folder(QStringLiteral(YYX_TEST_DATA_DIR "/documents/rtf"));
        for (const QString &name : folder.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << folder.filePath(name);
    }

    void fixturesSurviveARoundTrip()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const RtfReader::Result first = RtfReader::read(file.readAll());
        // Fixtures the reader rejects have no document to write and are skipped.
        if (!first.ok())
            QSKIP("the fixture is an error case");
        const RtfReader::Result second = RtfReader::read(RtfWriter::write(first.document));
        QVERIFY(second.ok());
        QCOMPARE(dumpRichDocument(second.document), dumpRichDocument(first.document));
    }
};

QTEST_GUILESS_MAIN(RtfWriterTest)
#include "RtfWriterTest.moc"
