/*
 * Checks the text-file layer on fixture bytes and on built byte arrays. TextFile::decode turns
 * bytes into text plus its encoding, or into an Error with a byte offset. TextFile::encode writes
 * text as UTF-8 or GBK and counts the characters it had to replace. ImportedFile::fromBytes
 * decides by content between RTF and plain text before decoding. Several slots feed encode's bytes
 * straight back into decode, so export and import are checked against each other.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/documents/ImportedFile.h"
#include "core/documents/TextFile.h"

// Text files as the import reads them (the fixtures in tests/data/documents/text) and as
// the text export writes them.
class TextFileTest : public QObject
{
    Q_OBJECT

    static QByteArray fixture(const QString &name)
    {
        // YYX_TEST_DATA_DIR is a string literal joined at compile time with "/documents/". A
        // missing fixture yields an empty array, so the row fails on its comparisons.
        QFile file(QStringLiteral(YYX_TEST_DATA_DIR "/documents/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The expected text keeps CR LF, because decode does not rewrite line breaks.
    static QString lines() { return QStringLiteral("我是中国人。\r\n银行 hángháng\r\n"); }

private slots:
    void decodesFixtures_data()
    {
        using E = TextDecoding::Encoding;
        QTest::addColumn<QString>("file");
        QTest::addColumn<TextDecoding::Encoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << "utf8.txt" << E::Utf8 << lines();
        QTest::newRow("UTF-8 with byte-order mark") << "utf8-bom.txt" << E::Utf8WithBom << lines();
        QTest::newRow("GBK") << "gbk.txt" << E::Gbk << lines();
        // The UTF-16 fixtures end with a character outside the BMP, so decode must join a
        // surrogate pair.
        QTest::newRow("UTF-16 little-endian") << "utf16le.txt" << E::Utf16LittleEndian << lines() + "𠀀";
        QTest::newRow("UTF-16 big-endian") << "utf16be.txt" << E::Utf16BigEndian << lines() + "𠀀";
    }

    void decodesFixtures()
    {
        QFETCH(QString, file);
        QFETCH(TextDecoding::Encoding, encoding);
        QFETCH(QString, text);
        const TextFile::Decoded decoded = TextFile::decode(fixture("text/" + file));
        QVERIFY(decoded.ok());
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(decoded.text, text);
    }

    void refusesWhatIsNoText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextFile::Error>("error");
        QTest::addColumn<qsizetype>("offset");
        QTest::newRow("NUL bytes") << fixture("text/binary.txt") << TextFile::Error::Binary << qsizetype(5);
        // UTF-8 fails at byte 6, GBK only at the last byte: the further offset is named.
        QTest::newRow("neither UTF-8 nor GBK")
            << fixture("text/neither.txt") << TextFile::Error::NotText << qsizetype(10);
        // The literal is split so that "a" stays out of the hex escape, and the length of 6 keeps
        // the zero bytes. Offset 4 counts the two-byte mark and points at the NUL code unit after
        // "a".
        QTest::newRow("NUL character in UTF-16") << QByteArray("\xFF\xFE"
                                                               "a\0\0\0",
                                                               6)
                                                 << TextFile::Error::Binary << qsizetype(4);
        // The high half ends the input with no low half after it, so decode reports NotText at
        // that half's first byte.
        QTest::newRow("lone surrogate in UTF-16") << QByteArray("\xFF\xFE"
                                                                "a\0\x3D\xD8",
                                                                6)
                                                  << TextFile::Error::NotText << qsizetype(4);
        // Five bytes leave one lone byte at offset 4 after the mark and one code unit, and that
        // byte cannot form a UTF-16 unit.
        QTest::newRow("odd UTF-16 length")
            << QByteArray("\xFE\xFF\0a\0", 5) << TextFile::Error::NotText << qsizetype(4);
        QTest::newRow("broken UTF-8 after its mark")
            << QByteArray("\xEF\xBB\xBF\xD6\xD0") << TextFile::Error::NotText << qsizetype(3);
    }

    void refusesWhatIsNoText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextFile::Error, error);
        QFETCH(qsizetype, offset);
        const TextFile::Decoded decoded = TextFile::decode(bytes);
        QCOMPARE(decoded.error, error);
        QCOMPARE(decoded.errorOffset, offset);
        // On every refusal the text is empty, never partly decoded.
        QVERIFY(decoded.text.isEmpty());
    }

    void refusesMoreThan64Megabytes()
    {
        // Exactly kMaxBytes bytes pass, and one byte more is refused. ImportedFile reports the
        // same limit through its own TooLarge.
        QByteArray bytes(TextFile::kMaxBytes, 'a');
        QVERIFY(TextFile::decode(bytes).ok());
        bytes.append('a');
        QCOMPARE(TextFile::decode(bytes).error, TextFile::Error::TooLarge);
        QCOMPARE(ImportedFile::fromBytes(bytes).error, ImportedFile::Error::TooLarge);
    }

    void encodesGbkWithCrLf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one line") << QStringLiteral("wǒ shì zhōnɡ ɡuó rén。")
                                  << QByteArray("w\xA8\xAF sh\xA8\xAC zh\xA8\xAD"
                                                "n\xA8\xC0 \xA8\xC0u\xA8\xAE r\xA8\xA6n\xA1\xA3\r\n");
        QTest::newRow("LF lines") << QStringLiteral("wǒ\nhǎo") << QByteArray("w\xA8\xAF\r\nh\xA8\xA3o\r\n");
        QTest::newRow("CR LF lines stay") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb\r\n");
        // Every output ends in one line break, so even empty text becomes "\r\n". A typed question
        // mark is written as it is and is not counted in replaced.
        QTest::newRow("empty box") << QString() << QByteArray("\r\n");
        QTest::newRow("a question mark is no lost character") << QStringLiteral("?") << QByteArray("?\r\n");
    }

    void encodesGbkWithCrLf()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const TextFile::Written encoded = TextFile::encode(text, TextFile::Choice::Gbk);
        QCOMPARE(encoded.replaced, 0);
        QCOMPARE(encoded.bytes, bytes);
        // Read back as the import reads it.
        const TextFile::Decoded decoded = TextFile::decode(encoded.bytes);
        QVERIFY(decoded.ok());
        // Since decode keeps CR LF, reading back gives the input with every break turned into CR
        // LF, plus the trailing one that encode added.
        QCOMPARE(decoded.text, TextDecoding::withCrLf(text) + "\r\n");
    }

    void encodesTheChosenEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gbk");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("replaced");
        // UTF-8 output has no byte-order mark and uses LF. "\r\n", "\r" and "\n" each become one
        // LF, and one LF is added at the end.
        QTest::newRow("UTF-8: LF, no mark") << QStringLiteral("wǒ\r\nhǎo\rx\ny") << false
                                            << QByteArray("w\xC7\x92\nh\xC7\x8Eo\nx\ny\n") << 0;
        QTest::newRow("UTF-8 keeps every character") << QStringLiteral("한😀") << false
                                                     << QByteArray("\xED\x95\x9C\xF0\x9F\x98\x80\n") << 0;
        QTest::newRow("GBK: CR LF") << QStringLiteral("wǒ\nhǎo") << true
                                    << QByteArray("w\xA8\xAF\r\nh\xA8\xA3o\r\n") << 0;
        // Trace: 한 and the emoji each become one "?", although the emoji is two UTF-16 units. The
        // typed "?" stays and 中 is encoded, so replaced is 2, not 3.
        QTest::newRow("GBK: ? for what it lacks") << QStringLiteral("한😀?中") << true
                                                  << QByteArray("???\xD6\xD0\r\n") << 2;
        QTest::newRow("empty") << QString() << true << QByteArray("\r\n") << 0;
    }

    void encodesTheChosenEncoding()
    {
        QFETCH(QString, text);
        QFETCH(bool, gbk);
        QFETCH(QByteArray, bytes);
        QFETCH(int, replaced);
        const TextFile::Written written =
            TextFile::encode(text, gbk ? TextFile::Choice::Gbk : TextFile::Choice::Utf8);
        QCOMPARE(written.bytes, bytes);
        QCOMPARE(written.replaced, replaced);
    }

    void choiceNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("gbk");
        QTest::newRow("UTF-8") << "UTF-8" << false;
        QTest::newRow("GBK") << "GBK" << true;
        // Names are matched without regard to case and after trimming. An empty or unknown name
        // falls back to Utf8.
        QTest::newRow("gbk, spaced") << " gbk " << true;
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("unknown") << "Big5" << false;
    }

    void choiceNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, gbk);
        const TextFile::Choice choice = TextFile::choiceOfName(name);
        QCOMPARE(choice, gbk ? TextFile::Choice::Gbk : TextFile::Choice::Utf8);
        // choiceName must give a name that choiceOfName maps back to the same choice.
        QCOMPARE(TextFile::choiceOfName(TextFile::choiceName(choice)), choice);
    }

    // What GBK lacks goes out whole in UTF-8 and the import reads it back as UTF-8.
    void utf8KeepsWhatGbkLacks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Hangul") << QStringLiteral("한글 hán");
        QTest::newRow("beyond the BMP") << QStringLiteral("𠀀 a");
        QTest::newRow("emoji") << QStringLiteral("😀");
    }

    void utf8KeepsWhatGbkLacks()
    {
        QFETCH(QString, text);
        const TextFile::Written encoded = TextFile::encode(text, TextFile::Choice::Utf8);
        QCOMPARE(encoded.replaced, 0);
        QCOMPARE(encoded.bytes, text.toUtf8() + "\n");
        const TextFile::Decoded decoded = TextFile::decode(encoded.bytes);
        // No mark is written, so decode reports plain Utf8 rather than Utf8WithBom.
        QCOMPARE(decoded.encoding, TextDecoding::Encoding::Utf8);
        QCOMPARE(decoded.text, text + "\n");
    }

    void importTellsRtfByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ImportedFile::Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ImportedFile::Error>("error");
        using K = ImportedFile::Kind;
        using E = ImportedFile::Error;
        // WordPad ends its files with a NUL byte: RTF is recognised before that counts.
        QTest::newRow("Windows RTF") << fixture("rtf/windows-gbk.rtf") << K::Rtf
                                     << QStringLiteral("我是中国人。\n银行 Arial 文字") << E::None;
        // A single leading space is enough for these bytes to be taken as text rather than RTF.
        QTest::newRow("RTF source as text")
            << QByteArray(" {\\rtf1 x}") << K::Text << QStringLiteral(" {\\rtf1 x}") << E::None;
        QTest::newRow("GBK text") << fixture("text/gbk.txt") << K::Text << lines() << E::None;
        // RTF errors keep kind Rtf and leave the text empty. Binary bytes stay kind Text with
        // error Binary.
        QTest::newRow("truncated RTF") << fixture("rtf/truncated.rtf") << K::Rtf << QString() << E::RtfTruncated;
        QTest::newRow("deep RTF") << fixture("rtf/too-deep.rtf") << K::Rtf << QString() << E::RtfTooDeep;
        QTest::newRow("binary") << fixture("text/binary.txt") << K::Text << QString() << E::Binary;
    }

    void importTellsRtfByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(ImportedFile::Kind, kind);
        QFETCH(QString, text);
        QFETCH(ImportedFile::Error, error);
        const ImportedFile file = ImportedFile::fromBytes(bytes);
        QCOMPARE(file.kind, kind);
        QCOMPARE(file.error, error);
        QCOMPARE(file.text, text);
    }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "TextFileTest.moc"
