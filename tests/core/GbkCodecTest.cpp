/*
 * Checks GbkCodec against Qt's own GBK encoder. code gives one signed number for each UTF-16 unit,
 * encode writes GBK bytes with '?' for anything GBK lacks, decode reverses encode, and
 * encodeExactly gives no bytes at all when any character would be lost.
 */
#include <QStringEncoder>
#include <QtTest>

#include "core/text/GbkCodec.h"

class GbkCodecTest : public QObject
{
    Q_OBJECT

private slots:
    void codes_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("code");
        QTest::newRow("A") << QStringLiteral("A") << 65;
        QTest::newRow("TAB") << QStringLiteral("\t") << 9;
        QTest::newRow("full-width comma") << QStringLiteral("，") << -23636;
        // A two-byte character's code is its two bytes read as a signed 16-bit number: 中 is D6 D0,
        // 0xD6D0 is 54992, and 54992 − 65536 gives −10544. A single-byte character keeps its byte,
        // and a unit GBK lacks gives 63, the code of '?'.
        QTest::newRow("中") << QStringLiteral("中") << -10544;
        QTest::newRow("script g") << QStringLiteral("ɡ") << -22336;
        QTest::newRow("white circle") << QStringLiteral("○") << -24080;
        QTest::newRow("Hangul") << QStringLiteral("가") << 63;
        QTest::newRow("high surrogate") << QString(QChar(0xD83D)) << 63;
        QTest::newRow("low surrogate") << QString(QChar(0xDE00)) << 63;
    }

    void codes()
    {
        QFETCH(QString, character);
        QFETCH(int, code);
        QCOMPARE(GbkCodec::code(character.front().unicode()), code);
    }

    // The cached codes agree with Qt's encoder for every BMP unit.
    void codesMatchEncoderEverywhere()
    {
        for (int unit = 0; unit < 0x10000; ++unit) {
            const QChar ch(static_cast<char16_t>(unit));
            // A new stateless encoder for each unit keeps an error on one unit from showing up in
            // the next unit's hasError.
            QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
            const QByteArray bytes = encoder.encode(QStringView(&ch, 1));
            int expected = 63;
            if (!ch.isSurrogate() && !encoder.hasError() && !bytes.isEmpty())
                expected = bytes.size() == 1
                    ? static_cast<quint8>(bytes[0])
                    : static_cast<qint16>((static_cast<quint8>(bytes[0]) << 8) | static_cast<quint8>(bytes[1]));
            // The first unit that differs fails the test and is named in hex as U+xxxx.
            if (GbkCodec::code(static_cast<char16_t>(unit)) != expected)
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(unit, 4, 16, QLatin1Char('0'))));
        }
    }

    void encodeReplacesWhatGbkLacks()
    {
        const QString text = QStringLiteral("a中가😀b");
        // The emoji is two UTF-16 units but yields a single '?', the same as the one Hangul
        // syllable.
        QCOMPARE(GbkCodec::encode(text), QByteArray("a\xD6\xD0??b"));
        QCOMPARE(GbkCodec::decode(GbkCodec::encode(QStringLiteral("拼音ɡ○，"))), QStringLiteral("拼音ɡ○，"));
    }

    void encodeExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        QTest::newRow("hanzi, pinyin and ASCII") << QStringLiteral("中a zhōnɡ ǖ，") << true;
        QTest::newRow("question mark") << QStringLiteral("?") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("Hangul") << QStringLiteral("a가") << false;
        QTest::newRow("beyond the BMP") << QStringLiteral("𠀀") << false;
        // Text beyond the BMP and a lone surrogate both fail, because GBK has no bytes for them.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << false;
    }

    void encodeExactly()
    {
        QFETCH(QString, text);
        QFETCH(bool, exact);
        const std::optional<QByteArray> bytes = GbkCodec::encodeExactly(text);
        QCOMPARE(bytes.has_value(), exact);
        // Whenever bytes are given, decoding them must return exactly the original text.
        if (bytes)
            QCOMPARE(GbkCodec::decode(*bytes), text);
    }
};

QTEST_GUILESS_MAIN(GbkCodecTest)
#include "GbkCodecTest.moc"
