/*
 * Checks the byte decoders in TextDecoding. utf8 and gbk each return a Result whose errorOffset is
 * -1 on success, or else the byte index where decoding stopped. detect picks an encoding from a
 * byte-order mark, or by trying UTF-8 and GBK, and returns the encoding, the text and the offset
 * together. The line-break helpers are checked as well: withCrLf rewrites a whole string, while
 * appendWithLineFeeds is called piece by piece and shares one afterCr flag that each call hands on
 * to the next.
 */
#include <QtTest>

#include "core/text/TextDecoding.h"

class TextDecodingTest : public QObject
{
    Q_OBJECT

private slots:
    void utf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("errorOffset");
        QTest::newRow("hanzi") << QByteArray("中文") << qsizetype(-1);
        // The literal is split so that "a" is not read as part of the preceding hex escape. The
        // row shows that utf8 accepts a leading mark.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "a")
                                         << qsizetype(-1);
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << qsizetype(-1);
        QTest::newRow("lone continuation") << QByteArray("ab\x80") << qsizetype(2);
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << qsizetype(0);
        // The offset names the first byte of the bad sequence, not the byte that gave it away.
        // Here that is 1, the lead after "x". In "cut short" it is 3, because 中 fills bytes 0 to 2
        // and the unfinished sequence starts at 3.
        QTest::newRow("overlong three bytes") << QByteArray("x\xE0\x80\xAF") << qsizetype(1);
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << qsizetype(0);
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << qsizetype(0);
        QTest::newRow("cut short") << QByteArray("中\xE6\x96") << qsizetype(3);
        QTest::newRow("GBK by mistake") << QByteArray("\xD6\xD0") << qsizetype(0);
    }

    void utf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, errorOffset);
        QCOMPARE(TextDecoding::utf8(bytes).errorOffset, errorOffset);
    }

    void gbk()
    {
        // A lone 0x80 byte decodes to €. A lead byte with no trail, or a lead followed by 0x7F, is
        // reported at the lead's own offset.
        QCOMPARE(TextDecoding::gbk(QByteArray("a\xD6\xD0\x80")).text, QStringLiteral("a中€"));
        QCOMPARE(TextDecoding::gbk(QByteArray("a\xD6")).errorOffset, qsizetype(1));
        QCOMPARE(TextDecoding::gbk(QByteArray("\xD6\x7F")).errorOffset, qsizetype(0));
        QCOMPARE(TextDecoding::gbk(QByteArray("\xFF")).errorOffset, qsizetype(0));
    }

    void detect_data()
    {
        using E = TextDecoding::Encoding;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextDecoding::Encoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("errorOffset");
        QTest::newRow("ASCII") << QByteArray("abc") << E::Utf8 << QStringLiteral("abc") << qsizetype(-1);
        QTest::newRow("UTF-8") << QByteArray("\xE4\xB8\xAD") << E::Utf8 << QStringLiteral("中") << qsizetype(-1);
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD") << E::Utf8WithBom << QStringLiteral("中")
                                    << qsizetype(-1);
        QTest::newRow("GBK") << QByteArray("\xD6\xD0") << E::Gbk << QStringLiteral("中") << qsizetype(-1);
        // Valid both ways: UTF-8 wins ("涓" would be the GBK reading of the first two bytes).
        QTest::newRow("UTF-8 and GBK") << QByteArray("\xE4\xB8\xAD") << E::Utf8 << QStringLiteral("中")
                                       << qsizetype(-1);
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE\x2D\x4E") << E::Utf16LittleEndian << QStringLiteral("中")
                                   << qsizetype(-1);
        // The explicit length keeps the zero byte, since the const char* constructor would stop at
        // it.
        QTest::newRow("UTF-16 BE pair") << QByteArray("\xFE\xFF\xD8\x40\xDC\x00", 6) << E::Utf16BigEndian
                                        << QStringLiteral("𠀀") << qsizetype(-1);
        // The offset counts the two-byte mark, so the low half that comes first is reported at 2.
        QTest::newRow("UTF-16 low half first")
            << QByteArray("\xFE\xFF\xDC\x00\xD8\x40", 6) << E::Utf16BigEndian << QString() << qsizetype(2);
        QTest::newRow("broken after UTF-8 mark")
            << QByteArray("\xEF\xBB\xBF\xD6\xD0") << E::Utf8WithBom << QString() << qsizetype(3);
        // When neither decoder gets through, detect keeps the one whose error lies further in.
        // Here UTF-8 stops at the 0xFF at byte 6.
        QTest::newRow("neither, UTF-8 got further")
            << QByteArray("\xE4\xB8\xAD\xE4\xB8\xAD\xFF") << E::Utf8 << QString() << qsizetype(6);
        QTest::newRow("neither, GBK got further")
            << QByteArray("\xD6\xD0\xD6\xD0\xFF") << E::Gbk << QString() << qsizetype(4);
    }

    void detect()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextDecoding::Encoding, encoding);
        QFETCH(QString, text);
        QFETCH(qsizetype, errorOffset);
        const TextDecoding::Result result = TextDecoding::detect(bytes);
        QCOMPARE(result.encoding, encoding);
        QCOMPARE(result.errorOffset, errorOffset);
        QCOMPARE(result.text, text);
    }

    void lineBreaks()
    {
        QCOMPARE(TextDecoding::withCrLf(QStringLiteral("a\nb\r\nc\rd\n\n")),
                 QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\n"));

        // And back to LF, in pieces: a CR LF split between two pieces is one line break.
        QString lines;
        bool afterCr = false;
        // Trace: "c\r" ends the first piece, and the next piece's leading LF joins it into the
        // single break after c. "\r\r\n" then gives two breaks after d. The empty piece changes
        // nothing, and the last piece ends in LF, so afterCr finishes false.
        for (const char16_t *piece : {u"a\r\nb\rc\r", u"\nd\r\r\n", u"", u"e\n"})
            TextDecoding::appendWithLineFeeds(lines, QStringView(piece), afterCr);
        QCOMPARE(lines, QStringLiteral("a\nb\nc\nd\n\ne\n"));
        QVERIFY(!afterCr);
    }
};

QTEST_GUILESS_MAIN(TextDecodingTest)
#include "TextDecodingTest.moc"
