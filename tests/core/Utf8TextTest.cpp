#include <QtTest>

#include "core/text/TextDecoding.h"
#include "core/text/Utf8Text.h"

// UTF-8 checked in pieces on several threads and decoded a stretch at a time gives what
// decoding it whole gives.
class Utf8TextTest : public QObject
{
    Q_OBJECT

    static TextDecoding::Result whole(const QByteArray &bytes)
    {
        TextDecoding::Result r = TextDecoding::utf8(bytes);
        if (r.ok())
            r.text = TextDecoding::withCrLf(r.text);
        return r;
    }

private slots:
    // Lines with a byte-order mark at the start and mid-text, CR LF, lone CRs and LFs and
    // four-byte characters, cut into pieces of one byte, a few bytes and the usual size;
    // bad bytes in the first, a middle and the last piece.
    void asWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray lines = QByteArray("\xEF\xBB\xBF中文\r\n第二行\n\xEF\xBB\xBF"
                                            "bom\r\r\n\xF0\x9F\x98\x80\nplain ASCII, more than eight bytes\n")
                                     .repeated(40);
        QTest::newRow("good") << lines;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("bad in the first piece") << QByteArray("a\x80\n") + lines;
        QTest::newRow("bad in the middle") << lines + QByteArray("\xC0\xAF\n") + lines + QByteArray("\xED\xA0\x80");
        QTest::newRow("cut short at the end") << lines + QByteArray("\xE6\x96");
        QTest::newRow("no line feed") << QByteArray("中文\r").repeated(100);
        QTest::newRow("line breaks only") << QByteArray("\n\r\r\n\n\r").repeated(30);
    }

    void asWhole()
    {
        QFETCH(QByteArray, bytes);
        const TextDecoding::Result expected = whole(bytes);
        for (const qsizetype pieceBytes : {qsizetype(1), qsizetype(7), Utf8Text::kPieceBytes}) {
            for (int jobs : {1, 2, 5}) {
                const Utf8Text text(bytes, jobs, pieceBytes);
                QCOMPARE(text.errorOffset(), expected.errorOffset);
                QCOMPARE(text.badByte(), expected.badByte);
                QCOMPARE(text.toString(), expected.text);
                QCOMPARE(text.size(), expected.text.size());
            }
        }
    }

    // Every stretch, also one that begins between the CR and the LF a lone line break
    // becomes or between the halves of a surrogate pair; and every place a pair is cut.
    void stretches()
    {
        const QByteArray bytes("a\nb\r\n\xF0\x9F\x98\x80中\rc\xF0\xA0\x80\x80\n");
        const QString expected = whole(bytes).text;
        for (const qsizetype pieceBytes : {qsizetype(1), qsizetype(5), Utf8Text::kPieceBytes}) {
            const Utf8Text text(bytes, 1, pieceBytes);
            QString out;
            for (qsizetype from = 0; from <= expected.size(); ++from) {
                for (qsizetype to = from; to <= expected.size(); ++to) {
                    text.decode(from, to, out);
                    QCOMPARE(out, expected.mid(from, to - from));
                }
                const bool inside = from > 0 && from < expected.size() && expected[from - 1].isHighSurrogate()
                    && expected[from].isLowSurrogate();
                QCOMPARE(text.insidePair(from), inside);
            }
        }
    }
};

QTEST_GUILESS_MAIN(Utf8TextTest)
#include "Utf8TextTest.moc"
