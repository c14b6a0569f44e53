/*
 * Tests RtfReader::read and looksLikeRtf, both on fixture files and on short byte strings. Each
 * fixture is turned into text by reading(): either the document dump or an error line naming the
 * kind and offset. That text is then compared with the .expected file beside the fixture. The
 * inline rows pin down how the start of the input is recognised, and how control words, unicode
 * escapes and their fallback characters end up in plain text.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/documents/RtfReader.h"
#include "support/RichDocumentDump.h"

// Every tests/data/documents/rtf/NAME.rtf is read and compared with NAME.expected beside
// it: the document as dumpRichDocument() writes it, or "error: KIND at OFFSET".
class RtfReaderTest : public QObject
{
    Q_OBJECT

    static QString folder() { return QStringLiteral(YYX_TEST_DATA_DIR "/documents/rtf"); }

    // Each error kind is spelt out by name so the .expected files can state it. A value outside
    // the listed kinds gives an empty string.
    static QString errorName(RtfReader::Error error)
    {
        switch (error) {
        case RtfReader::Error::None:
            return QStringLiteral("None");
        case RtfReader::Error::NotRtf:
            return QStringLiteral("NotRtf");
        case RtfReader::Error::Truncated:
            return QStringLiteral("Truncated");
        case RtfReader::Error::TooDeep:
            return QStringLiteral("TooDeep");
        }
        return {};
    }

    // Both outcomes end as text, so a fixture may expect an error just as well as a document.
    static QString reading(const QByteArray &bytes)
    {
        const RtfReader::Result result = RtfReader::read(bytes);
        if (!result.ok())
            return QStringLiteral("error: %1 at %2\n").arg(errorName(result.error)).arg(result.errorOffset);
        return dumpRichDocument(result.document);
    }

    // A file that cannot be opened gives empty bytes instead of failing here, so the comparison is
    // what reports it.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void fixtures_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = QDir(folder()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
        // Without this guard, a wrong or empty folder would yield no rows, and the test would pass
        // without checking anything.
        QVERIFY(names.size() >= 10);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void fixtures()
    {
        QFETCH(QString, name);
        const QString actual = reading(contents(QDir(folder()).filePath(name)));
        // completeBaseName keeps everything before the last dot, so a.b.rtf pairs with
        // a.b.expected.
        const QString expectedPath = QDir(folder()).filePath(QFileInfo(name).completeBaseName() + ".expected");
        // When no expected file exists, the message carries the current reading so it can be
        // checked and saved as the expectation.
        QVERIFY2(
            QFile::exists(expectedPath),
            qPrintable(QStringLiteral("no %1; the reading is:\n%2").arg(QFileInfo(expectedPath).fileName(), actual)));
        QCOMPARE(actual, QString::fromUtf8(contents(expectedPath)));
    }

    void recognisedByItsStart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("rtf");
        // Only input starting exactly with {\rtf counts. The version digit is optional, but a
        // leading space, a byte-order mark or upper case each make the input not RTF.
        QTest::newRow("rtf1") << QByteArray("{\\rtf1 x}") << true;
        QTest::newRow("no version") << QByteArray("{\\rtf x}") << true;
        QTest::newRow("space first") << QByteArray(" {\\rtf1 x}") << false;
        QTest::newRow("byte-order mark first") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << false;
        QTest::newRow("upper case") << QByteArray("{\\RTF1 x}") << false;
        QTest::newRow("plain text") << QByteArray("rtf") << false;
    }

    void recognisedByItsStart()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, rtf);
        QCOMPARE(RtfReader::looksLikeRtf(bytes), rtf);
        // read() must agree with looksLikeRtf, reporting NotRtf exactly when the start is not
        // recognised.
        QCOMPARE(RtfReader::read(bytes).error == RtfReader::Error::NotRtf, !rtf);
    }

    void plainText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("last \\par ends the paragraph") << QByteArray("{\\rtf1 a\\par}") << QStringLiteral("a");
        // A final \par ends the last paragraph without adding a line, so two of them leave one
        // empty line.
        QTest::newRow("two \\par leave an empty line") << QByteArray("{\\rtf1 a\\par\\par}") << QStringLiteral("a\n");
        QTest::newRow("empty") << QByteArray("{\\rtf1}") << QString();
        QTest::newRow("file line breaks are no text") << QByteArray("{\\rtf1 a\r\nb\nc}") << QStringLiteral("abc");
        // The space after \b0 only delimits the control word, and the second space is text.
        QTest::newRow("delimiting space") << QByteArray("{\\rtf1\\b a\\b0  b}") << QStringLiteral("a b");
        QTest::newRow("\\u fallback after the delimiter") << QByteArray("{\\rtf1\\u20013 ?x}") << QStringLiteral("中x");
        // A whole control word counts as a single fallback character.
        QTest::newRow("\\uc1 skips a control word") << QByteArray("{\\rtf1\\u20013\\par x}") << QStringLiteral("中x");
        QTest::newRow("line breaks do not count as fallback")
            << QByteArray("{\\rtf1\\uc1\\u20013\r\n?x}") << QStringLiteral("中x");
        QTest::newRow("control characters dropped")
            << QByteArray("{\\rtf1 a\\u0?b\\'0dc\x01}") << QStringLiteral("abc");
        QTest::newRow("raw tab") << QByteArray("{\\rtf1 a\tb}") << QStringLiteral("a\tb");
        // A parameter too long for any integer gives U+FFFD.
        QTest::newRow("long parameter") << QByteArray("{\\rtf1\\u99999999999999999999 ?x}")
                                        << QStringLiteral("\uFFFDx");
        // \bin2 together with its two bytes counts as one fallback unit, so the braces it covers
        // are not taken as groups.
        QTest::newRow("\\bin skipped in fallback") << QByteArray("{\\rtf1\\u20013\\bin2 {}x}") << QStringLiteral("中x");
        // A \' without hex digits is dropped, and the letters after it stay text.
        QTest::newRow("\\' without hex digits") << QByteArray("{\\rtf1 a\\'zz}") << QStringLiteral("azz");
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a}\\") << QStringLiteral("a");
    }

    void plainText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const RtfReader::Result result = RtfReader::read(bytes);
        QVERIFY(result.ok());
        QCOMPARE(result.document.plainText(), text);
    }
};

QTEST_GUILESS_MAIN(RtfReaderTest)
#include "RtfReaderTest.moc"
