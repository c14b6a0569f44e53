#include <QtTest>

#include "core/conversion/ChunkedConversion.h"
#include "core/conversion/ConversionDriver.h"
#include "core/dictionary/Dictionary.h"
#include "core/text/TextDecoding.h"
#include "core/text/Utf8Text.h"
#include "support/RecordingHost.h"

Q_DECLARE_METATYPE(Layout)

// The command line's chunked conversion: the same text whatever the number of threads, the
// same text as the window's conversion, and lines that begin without the syllable space.
class ChunkedConversionTest : public QObject
{
    Q_OBJECT

    Dictionary m_dictionary {TableTexts::embedded()};

    QString chunked(const QString &input, Layout layout, int jobs, LineStartSpace lineStart)
    {
        ChunkedConversion::Options options;
        options.layout = layout;
        options.jobs = jobs;
        options.lineStart = lineStart;
        QByteArray out;
        ChunkedConversion::run(
            m_dictionary, input, options, [](QStringView text) { return text.toUtf8(); },
            [&](QByteArrayView piece) { out += piece; });
        return QString::fromUtf8(out);
    }

    QString chunked(const Utf8Text &input, Layout layout, int jobs)
    {
        ChunkedConversion::Options options;
        options.layout = layout;
        options.jobs = jobs;
        QByteArray out;
        ChunkedConversion::run(
            m_dictionary, input, options, [](QStringView text) { return text.toUtf8(); },
            [&](QByteArrayView piece) { out += piece; });
        return QString::fromUtf8(out);
    }

    QString window(const QString &input, Layout layout)
    {
        ConversionSettings settings;
        RecordingHost host;
        ConversionDriver driver(m_dictionary, settings, host);
        driver.convert(input, layout);
        return host.output;
    }

    // About 190,000 characters: hanzi, pairs and neutral-tone words, ASCII, symbols, line
    // breaks, runs of spaces, characters without reading and outside the basic plane, cut
    // at odd lengths so that every kind of character meets a chunk seam somewhere.
    static QString largeText()
    {
        const QStringList pieces = {QStringLiteral("我是中国人。"),
                                    QStringLiteral("银行"),
                                    QStringLiteral("东西"),
                                    QStringLiteral("好好学习"),
                                    QStringLiteral("\r\n"),
                                    QStringLiteral("  "),
                                    QStringLiteral("ABC 123"),
                                    QStringLiteral("，"),
                                    QStringLiteral("\t"),
                                    QStringLiteral("龘"),
                                    QStringLiteral("\r\n\r\n"),
                                    QStringLiteral("一行人还书。"),
                                    QString::fromUcs4(U"\U00020000\U0001F600"),
                                    QString(QChar(0xD800)),
                                    QString(QChar(0xDC00))};
        QString text;
        quint32 state = 12345;
        while (text.size() < 190000) {
            state = state * 1103515245u + 12345u;
            text += pieces[int((state >> 16) % quint32(pieces.size()))];
        }
        return text;
    }

private slots:
    void chunks_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QList<qsizetype>>("lengths");
        const QString a(4999, QLatin1Char('a'));
        QTest::newRow("empty input: one empty chunk") << QString() << QList<qsizetype> {0};
        QTest::newRow("short") << QStringLiteral("中文") << QList<qsizetype> {2};
        QTest::newRow("a whole chunk") << a + QLatin1Char('a') << QList<qsizetype> {5000};
        QTest::newRow("one more") << a + QStringLiteral("ab") << QList<qsizetype> {5000, 1};
        // A character outside the basic plane is never cut in two: it opens the next chunk.
        QTest::newRow("surrogate pair at the seam")
            << a + QString::fromUcs4(U"\U0001F600") + QLatin1Char('b') << QList<qsizetype> {4999, 3};
    }

    void chunks()
    {
        QFETCH(QString, input);
        QFETCH(QList<qsizetype>, lengths);
        QList<qsizetype> got;
        qsizetype offset = 0;
        for (const ChunkedConversion::Span &span : ChunkedConversion::chunksOf(input)) {
            QCOMPARE(span.offset, offset);
            offset += span.length;
            got << span.length;
        }
        QCOMPARE(got, lengths);
        // Cut the same when the text comes as UTF-8 bytes, checked in pieces of any size.
        const QByteArray bytes = input.toUtf8();
        for (const qsizetype pieceBytes : {qsizetype(3), Utf8Text::kPieceBytes}) {
            const Utf8Text text(bytes, 2, pieceBytes);
            QList<qsizetype> fromBytes;
            for (const ChunkedConversion::Span &span : ChunkedConversion::chunksOf(text))
                fromBytes << span.length;
            QCOMPARE(fromBytes, lengths);
        }
    }

    void sameAsOneThreadAndTheWindow_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::newRow("full") << Layout::FullPinyin;
        QTest::newRow("per character") << Layout::PerCharacter;
        QTest::newRow("per word") << Layout::PerWord;
    }

    void sameAsOneThreadAndTheWindow()
    {
        QFETCH(Layout, layout);
        const QString input = largeText();
        const QString expected = window(input, layout);
        QVERIFY(expected.size() > input.size());
        QCOMPARE(chunked(input, layout, 1, LineStartSpace::Keep), expected);
        for (int jobs : {2, 3, 8})
            QCOMPARE(chunked(input, layout, jobs, LineStartSpace::Keep), expected);
        const QString dropped = chunked(input, layout, 1, LineStartSpace::Drop);
        for (int jobs : {2, 5})
            QCOMPARE(chunked(input, layout, jobs, LineStartSpace::Drop), dropped);

        // UTF-8 bytes decoded a stretch at a time by each thread, with lone LFs and CRs that
        // become two units (so that seams fall between them), give what their whole
        // decoded text gives.
        QByteArray bytes = input.toUtf8();
        bytes.replace("\r\n\r\n", "\n\r");
        const QString decoded = TextDecoding::withCrLf(QString::fromUtf8(bytes));
        const QString fromText = chunked(decoded, layout, 1, LineStartSpace::Keep);
        for (int jobs : {1, 2, 3})
            QCOMPARE(chunked(Utf8Text(bytes, jobs, 1000), layout, jobs), fromText);
    }

    void lineStart_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("second line") << QStringLiteral("中\r\n文") << QStringLiteral("zhōnɡ\rwén");
        QTest::newRow("a pair begins the line") << QStringLiteral("中\r\n银行") << QStringLiteral("zhōnɡ\ryín hánɡ");
        QTest::newRow("empty line between") << QStringLiteral("中\r\n\r\n文") << QStringLiteral("zhōnɡ\r\rwén");
        // Only the syllable's own space goes: the input's spaces and text stay.
        QTest::newRow("spaces begin the line") << QStringLiteral("中\r\n  文") << QStringLiteral("zhōnɡ\r   wén");
        QTest::newRow("ASCII begins the line") << QStringLiteral("中\r\nA文") << QStringLiteral("zhōnɡ\rA wén");
        // A line that begins at a chunk seam, and a seam inside a line.
        QTest::newRow("line begins at a seam") << QString(4998, QLatin1Char('a')) + QStringLiteral("\r\n文")
                                               << QString(4998, QLatin1Char('a')) + QStringLiteral("\rwén");
        QTest::newRow("seam inside a line") << QString(4999, QLatin1Char('a')) + QStringLiteral("中文")
                                            << QString(4999, QLatin1Char('a')) + QStringLiteral(" zhōnɡ wén");
    }

    void lineStart()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(chunked(input, Layout::FullPinyin, 2, LineStartSpace::Drop), output);
    }
};

QTEST_GUILESS_MAIN(ChunkedConversionTest)
#include "ChunkedConversionTest.moc"
