/*
 * Checks the HTML export against the real dictionary tables. The page is written in GBK: a fixed
 * head whose table width comes from the per-row number, one cell per character with its pinyin and
 * a <br> above it, rows closed according to that number, and a fixed tail. Exact bytes are
 * compared with the head, cell and tail helpers. rows counts cells per row, and further checks
 * cover parsing the per-row number, the width text, stopping, a golden file, and random texts that
 * must read back from their cells.
 */
#include <QRegularExpression>
#include <QtTest>

#include "core/dictionary/Dictionary.h"
#include "core/documents/DocumentExport.h"
#include "core/documents/HtmlPageWriter.h"
#include "core/text/GbkCodec.h"
#include "support/RandomText.h"
#include "support/RecordingExportHost.h"

namespace {

// The opening tag shared by every cell. rows and the random check count and match cells by this
// exact string, so it must stay the same as the writer's markup.
const QString kCell = QStringLiteral("<td width='45' align='center'>");

QString cell(const QString &pinyin, const QString &character)
{
    // A character without a reading still gets the <br>, just with nothing before it; only the
    // cell for two spaces has no <br>.
    return kCell + pinyin + QStringLiteral("<br>") + character + QStringLiteral("</td>");
}

// The page's head up to the first row, for a table of the given width.
QByteArray head(const char *width)
{
    // Only the title needs GBK encoding, since the rest of the head is ASCII. The width passed in
    // is the text tableWidth makes, for example " 765" for 17 cells of 45.
    return QByteArray("<html><head>") + GbkCodec::encode(u"<title>音韵星导出文档</title>")
        + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></head>"
          "<body bgcolor='#FFFFFF' text='#000000' leftmargin='1' topmargin='8' class='ahre'>"
          "<table border='0' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
          "bordercolor='#111111' width='"
        + width + "' id='AutoNumber1'><tr>";
}

const QByteArray kTail = "</tr></table></body></html>\r\n";

} // namespace

// The HTML export with the real tables.
class HtmlPageTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};

    // value_or makes a stopped export compare as an empty page instead of failing on the empty
    // optional.
    QByteArray page(const QString &text, double perRow = 17)
    {
        RecordingExportHost host;
        return DocumentExport::htmlPage(m_dictionary, text, perRow, host).value_or(QByteArray());
    }

    // The rows of the page: the text of each row's cells.
    QStringList rows(const QString &text, double perRow)
    {
        const QString decoded = GbkCodec::decode(page(text, perRow));
        const qsizetype start = decoded.indexOf(QStringLiteral("<tr>")) + 4;
        const qsizetype end = decoded.lastIndexOf(QStringLiteral("</tr>"));
        // Skips the four characters of the first "<tr>" and stops at the last "</tr>", so
        // splitting at the row boundaries gives one string per row; a leading empty row comes out
        // as an empty string.
        return decoded.sliced(start, end - start).split(QStringLiteral("</tr><tr>"));
    }

private slots:
    void cells_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("cells");
        QTest::newRow("hanzi") << QStringLiteral("中") << cell(QStringLiteral("zhōnɡ"), QStringLiteral("中"));
        QTest::newRow("word of the pair table")
            << QStringLiteral("银行")
            << cell(QStringLiteral("yín"), QStringLiteral("银")) + cell(QStringLiteral("hánɡ"), QStringLiteral("行"));
        // Two spaces together make one empty cell with no <br>, so three spaces give that empty
        // cell followed by a cell holding one space.
        QTest::newRow("two spaces: one empty cell") << QStringLiteral("  ") << kCell + QStringLiteral("</td>");
        QTest::newRow("three spaces") << QStringLiteral("   ")
                                      << kCell + QStringLiteral("</td>") + cell({}, QStringLiteral(" "));
        QTest::newRow("single space") << QStringLiteral(" ") << cell({}, QStringLiteral(" "));
        QTest::newRow("script g") << QStringLiteral("ɡ") << cell({}, QStringLiteral("ɡ"));
        QTest::newRow("Latin") << QStringLiteral("A") << cell({}, QStringLiteral("A"));
        QTest::newRow("full-width comma") << QStringLiteral("，") << cell({}, QStringLiteral("，"));
        QTest::newRow("tone-marked letter") << QStringLiteral("ā") << cell({}, QStringLiteral("ā"));
        QTest::newRow("rare hanzi in neither table") << QStringLiteral("兙") << cell({}, QStringLiteral("兙"));
        QTest::newRow("box drawing") << QStringLiteral("┌") << cell({}, QStringLiteral("┌"));
        QTest::newRow("markup escaped") << QStringLiteral("<&\">")
                                        << cell({}, QStringLiteral("&lt;")) + cell({}, QStringLiteral("&amp;"))
                + cell({}, QStringLiteral("&quot;")) + cell({}, QStringLiteral("&gt;"));
        // Characters GBK cannot hold are written as hex references. An astral character fills one
        // cell, not two, and a lone surrogate is written as U+FFFD.
        QTest::newRow("Hangul as a reference") << QStringLiteral("한") << cell({}, QStringLiteral("&#xD55C;"));
        QTest::newRow("astral: one character, one cell")
            << QStringLiteral("😀中")
            << cell({}, QStringLiteral("&#x1F600;")) + cell(QStringLiteral("zhōnɡ"), QStringLiteral("中"));
        QTest::newRow("question mark stays") << QStringLiteral("?") << cell({}, QStringLiteral("?"));
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << cell({}, QStringLiteral("&#xFFFD;"));
        // The line feed of CR LF is looked up, found nowhere, and stands in an empty cell.
        QTest::newRow("line break") << QStringLiteral("中\r\n文")
                                    << cell(QStringLiteral("zhōnɡ"), QStringLiteral("中")) + QStringLiteral("</tr><tr>")
                + cell({}, QStringLiteral("\n")) + cell(QStringLiteral("wén"), QStringLiteral("文"));
    }

    void cells()
    {
        QFETCH(QString, input);
        QFETCH(QString, cells);
        // The whole page must equal the head for 17 to a row, the GBK cells, and the tail, byte
        // for byte.
        QCOMPARE(page(input), head(" 765") + GbkCodec::encode(cells) + kTail);
    }

    // Empty text still gives the head and the tail around one empty row.
    void emptyTextStillWritesAPage() { QCOMPARE(page(QString()), head(" 765") + kTail); }

    void rows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("perRow");
        QTest::addColumn<QList<int>>("cellsPerRow");
        const QString twenty = QStringLiteral("我是中国人我是中国人我是中国人我是中国人");
        QTest::newRow("17 to a row") << twenty << 17.0 << QList<int> {17, 3};
        // 银行 starts in the 17th cell: that row holds 18.
        QTest::newRow("word across the end of a row")
            << QStringLiteral("我是中国人我是中国人我是中国人我银行我是") << 17.0 << QList<int> {18, 2};
        // After a line break the row holds the line feed's cell and 15 characters: the CR
        // and the LF count as positions.
        QTest::newRow("after a line break") << QStringLiteral("中\r\n") + twenty << 17.0 << QList<int> {1, 16, 5};
        // A row closes once its count reaches the number, so with 2.5 rows close after 3 cells:
        // seven characters give 3, 3 and 1.
        QTest::newRow("2.5: rows close at 3") << QStringLiteral("我是中国人我是") << 2.5 << QList<int> {3, 3, 1};
        // Below 1, the first row closes before any cell is written, so it comes out empty, and
        // each character after that gets a row of its own.
        QTest::newRow("below 1: a row for every position")
            << QStringLiteral("我是中") << 0.0 << QList<int> {0, 1, 1, 1};
        // The count is capped at 32767, so 40000 letters give one full row of 32767 and a second
        // row with the remaining 7233.
        QTest::newRow("at most 32767 to a row") << QString(40000, QChar(u'A')) << 50000.0 << QList<int> {32767, 7233};
    }

    void rows()
    {
        QFETCH(QString, text);
        QFETCH(double, perRow);
        QFETCH(QList<int>, cellsPerRow);
        QList<int> counted;
        for (const QString &row : rows(text, perRow))
            counted << int(row.count(kCell));
        QCOMPARE(counted, cellsPerRow);
    }

    // The rows show blanks being dropped anywhere, reading stopping at the first character that
    // cannot carry the number on, an exponent with no digits being ignored, and both "no number"
    // and overflow giving 0.
    void perRowNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("17") << QStringLiteral("17") << 17.0;
        QTest::newRow("17 rows") << QStringLiteral("17 rows") << 17.0;
        QTest::newRow("blanks anywhere") << QStringLiteral(" 1 7 ") << 17.0;
        QTest::newRow("decimal") << QStringLiteral("2.5") << 2.5;
        QTest::newRow("second point ends it") << QStringLiteral("2.5.1") << 2.5;
        QTest::newRow("exponent") << QStringLiteral("1e1") << 10.0;
        QTest::newRow("exponent without digits") << QStringLiteral("3e") << 3.0;
        QTest::newRow("negative") << QStringLiteral("-3") << -3.0;
        QTest::newRow("no number") << QStringLiteral("abc") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("too large for a double") << QStringLiteral("1e999") << 0.0;
    }

    void perRowNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(HtmlPageWriter::perRowNumber(text), number);
    }

    // The width is 45 times the per-row number, with a leading space when it is not negative and a
    // minus sign when it is: 2.5 gives " 112.5" and −3 gives "-135". The number is held within
    // ±32767, and 32767 × 45 = 1474515.
    void tableWidth_data()
    {
        QTest::addColumn<double>("perRow");
        QTest::addColumn<QString>("width");
        QTest::newRow("17") << 17.0 << QStringLiteral(" 765");
        QTest::newRow("2.5") << 2.5 << QStringLiteral(" 112.5");
        QTest::newRow("0") << 0.0 << QStringLiteral(" 0");
        QTest::newRow("-3") << -3.0 << QStringLiteral("-135");
        QTest::newRow("the largest row") << 32767.0 << QStringLiteral(" 1474515");
        QTest::newRow("beyond: the largest row") << 1e308 << QStringLiteral(" 1474515");
        QTest::newRow("far below") << -1e308 << QStringLiteral("-1474515");
    }

    void tableWidth()
    {
        QFETCH(double, perRow);
        QFETCH(QString, width);
        QCOMPARE(HtmlPageWriter::tableWidth(perRow), width);
        // The page must carry the same width text in its table tag.
        QVERIFY(page(QStringLiteral("中"), perRow).contains("width='" + width.toLatin1() + "'"));
    }

    void stopWritesNoPage()
    {
        RecordingExportHost host;
        host.stopAfter = 3;
        QVERIFY(!DocumentExport::htmlPage(m_dictionary, QStringLiteral("我是中国人"), 17, host));
        QCOMPARE(host.lastDone, 3);
        // When the host stops after 3, the export gives no page, and the last progress it reported
        // is 3 out of a total of 5, matching the five characters of the text.
        QCOMPARE(host.lastTotal, 5);
    }

    void golden()
    {
        QFile input(QStringLiteral(YYX_TEST_DATA_DIR "/documents/short.txt"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        const QByteArray written = page(QString::fromUtf8(input.readAll()));
        QFile expected(QStringLiteral(YYX_TEST_DATA_DIR "/documents/short.htm"));
        // With YYX_UPDATE_GOLDEN set, the expected file is rewritten from the current output and
        // the test is skipped.
        if (qEnvironmentVariableIsSet("YYX_UPDATE_GOLDEN")) {
            QVERIFY(expected.open(QIODevice::WriteOnly));
            expected.write(written);
            QSKIP("golden page written");
        }
        QVERIFY(expected.open(QIODevice::ReadOnly));
        // Both sides are decoded before they are compared, so a mismatch shows up as characters
        // rather than bytes.
        QCOMPARE(GbkCodec::decode(written), GbkCodec::decode(expected.readAll()));
    }

    // Whatever the text, every cell is closed, nothing in a cell is markup, the page is
    // GBK, and the cells give back the text (CR, and two spaces together, leave none).
    void randomTextsGiveWellFormedPages()
    {
        // A fixed seed makes every run test the same texts.
        QRandomGenerator random(13);
        static const QRegularExpression cellPattern(
            QStringLiteral("^<td width='45' align='center'>([^<]*)(?:<br>([^<]*))?</td>"));
        for (int round = 0; round < 300; ++round) {
            QString text = randomExportText(random, 1 + random.bounded(60));
            // Every third round inserts one random BMP unit, which may be a lone surrogate or a
            // character outside GBK.
            if (round % 3 == 0)
                text.insert(random.bounded(text.size() + 1), QChar(char16_t(random.bounded(0x10000))));
            const QByteArray bytes = page(text, 1 + random.bounded(5));
            // A GBK decoder that reports no error shows the whole page is valid GBK.
            QStringDecoder decoder("GBK");
            const QString decoded = decoder.decode(bytes);
            QVERIFY(!decoder.hasError());
            QVERIFY(decoded.endsWith(QString::fromLatin1(kTail)));

            QString body = decoded.sliced(decoded.indexOf(QStringLiteral("<tr>")) + 4);
            body.chop(kTail.size());
            // Once the head up to the first row, the tail and every row boundary are removed, the
            // body is nothing but cells, which are then taken off its front one at a time.
            body.remove(QStringLiteral("</tr><tr>"));
            QString characters;
            while (!body.isEmpty()) {
                const QRegularExpressionMatch match = cellPattern.match(body);
                QVERIFY2(match.hasMatch(), qPrintable(body.left(80)));
                // Only the character part is collected. An empty cell adds nothing, which matches
                // the model dropping two spaces together.
                characters += unescaped(match.captured(2));
                body.remove(0, match.capturedLength());
            }
            QCOMPARE(characters, cellCharacters(text));
        }
    }

private:
    // Turns the four named entities and the hex references back into characters. The hex value
    // goes through fromUcs4 so that an astral code point becomes a surrogate pair.
    static QString unescaped(const QString &text)
    {
        static const QRegularExpression reference(QStringLiteral("&(lt|gt|amp|quot|#x([0-9A-F]+));"));
        QString out;
        qsizetype from = 0;
        for (QRegularExpressionMatchIterator it = reference.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Copies the plain text between the previous reference and this one.
            out += text.sliced(from, m.capturedStart() - from);
            const QString name = m.captured(1);
            if (name == QLatin1String("lt"))
                out += u'<';
            else if (name == QLatin1String("gt"))
                out += u'>';
            else if (name == QLatin1String("amp"))
                out += u'&';
            else if (name == QLatin1String("quot"))
                out += u'"';
            else
                out += QString::fromUcs4(std::array {char32_t(m.captured(2).toUInt(nullptr, 16))}.data(), 1);
            from = m.capturedEnd();
        }
        return out + text.sliced(from);
    }

    // The characters the cells of a text hold, in order: none for a CR or for two spaces
    // together, U+FFFD for a lone half of a surrogate pair.
    static QString cellCharacters(const QString &text)
    {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'\r')
                continue;
            // Both spaces of a pair are consumed at once, so three spaces leave the third as a
            // character of its own, as the writer does.
            if (c == u' ' && i + 1 < text.size() && text[i + 1] == u' ') {
                ++i;
                continue;
            }
            // A valid surrogate pair stays together as one character, so only a lone half falls
            // through to the replacement below.
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[++i];
                continue;
            }
            out += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
        }
        return out;
    }
};

QTEST_GUILESS_MAIN(HtmlPageTest)
#include "HtmlPageTest.moc"
