#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/documents/RtfReader.h"
#include "core/text/GbkCodec.h"

// The command-line converter, run as a user would run it.
class ConverterCliTest : public QObject
{
    Q_OBJECT

    struct Run
    {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };

    static Run run(const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess process;
        process.start(QStringLiteral(YYX_CONVERTER), arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(30000))
            return {};
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    QTemporaryDir m_dir;

    QString file(const char *name, const QByteArray &content)
    {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return f.fileName();
    }

private slots:
    void layouts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::newRow("default, LF lines") << QStringList() << QStringLiteral("我是中国人。\n银行\n")
                                           << QStringLiteral("wǒ shì zhōnɡ ɡuó rén。\n yín hánɡ\n");
        QTest::newRow("CR LF lines") << QStringList() << QStringLiteral("中\r\n文\r\n")
                                     << QStringLiteral("zhōnɡ\n wén\n");
        QTest::newRow("per character") << QStringList {QStringLiteral("--layout"), QStringLiteral("char")}
                                       << QStringLiteral("好，世界！") << QStringLiteral("好hǎo ，世shì 界jiè ！");
        QTest::newRow("per word") << QStringList {QStringLiteral("--layout"), QStringLiteral("word")}
                                  << QStringLiteral("中国人民") << QStringLiteral("中国人民zhōnɡɡuórénmín");
        QTest::newRow("above/below") << QStringList {QStringLiteral("--layout=above")} << QStringLiteral("2008年")
                                     << QStringLiteral("2008nián \n2008 年  \n");
        QTest::newRow("no polyphone rule") << QStringList {QStringLiteral("--polyphone"), QStringLiteral("2")}
                                           << QStringLiteral("银行") << QStringLiteral("yín xínɡ");
        QTest::newRow("no neutral tones") << QStringList {QStringLiteral("--neutral"), QStringLiteral("1")}
                                          << QStringLiteral("东西") << QStringLiteral("dōnɡ xī");
    }

    void layouts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QString, output);
        const Run r = run(arguments, input.toUtf8());
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), output);
    }

    void filesAndEncodings()
    {
        const QString gbk = file("gbk.txt", GbkCodec::encode(u"银行\r\n"));
        const QString utf8 = file("utf8.txt", QByteArray("\xEF\xBB\xBF") + QStringLiteral("世界").toUtf8());
        Run r = run({QStringLiteral("--encoding"), QStringLiteral("gbk"), gbk});
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("yín hánɡ\n"));
        // Each input's output on lines of its own; "-" reads standard input among files.
        r = run({utf8, QStringLiteral("-"), utf8}, QStringLiteral("中\n").toUtf8());
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("shì jiè\nzhōnɡ\nshì jiè"));

        const QString target = m_dir.filePath(QStringLiteral("out.txt"));
        r = run({QStringLiteral("-o"), target, utf8});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QByteArray());
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), QStringLiteral("shì jiè"));
    }

    void mistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("invalid UTF-8") << QStringList() << QByteArray("中文\xC3(") << 1
                                       << QStringLiteral(
                                              "standard input is not valid UTF-8: bad byte at offset 6 (0xc3)");
        QTest::newRow("invalid GBK") << QStringList {QStringLiteral("--encoding"), QStringLiteral("gbk")}
                                     << QByteArray("ab\xD6") << 1
                                     << QStringLiteral("standard input is not valid GBK: bad byte at offset 2 (0xd6)");
        QTest::newRow("missing file") << QStringList {QStringLiteral("no-such-file.txt")} << QByteArray() << 1
                                      << QStringLiteral("cannot read no-such-file.txt");
        QTest::newRow("unknown option") << QStringList {QStringLiteral("--colour")} << QByteArray() << 2
                                        << QStringLiteral("Unknown option 'colour'");
        QTest::newRow("unknown layout") << QStringList {QStringLiteral("--layout"), QStringLiteral("wide")}
                                        << QByteArray() << 2 << QStringLiteral("unknown layout \"wide\"");
        QTest::newRow("standard input twice") << QStringList {QStringLiteral("-"), QStringLiteral("-")} << QByteArray()
                                              << 2 << QStringLiteral("only once");
        QTest::newRow("asking mode") << QStringList {QStringLiteral("--polyphone"), QStringLiteral("1")} << QByteArray()
                                     << 2 << QStringLiteral("needs the program's window");
        QTest::newRow("unknown output format")
            << QStringList {QStringLiteral("--to"), QStringLiteral("pdf")} << QByteArray() << 2
            << QStringLiteral("unknown output format \"pdf\": use text, rtf");
        QTest::newRow("truncated RTF") << QStringList() << QByteArray("{\\rtf1 中{\\b 文") << 1
                                       << QStringLiteral("standard input is a broken RTF document: it ends inside a "
                                                         "group at byte offset 17");
        QTest::newRow("RTF nested too deep") << QStringList {QStringLiteral("--to=rtf")}
                                             << "{\\rtf1 " + QByteArray(1000, '{') + QByteArray(1000, '}') + "}" << 1
                                             << QStringLiteral("groups nested deeper than 500 at byte offset 506");
    }

    void mistakes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run r = run(arguments, input);
        QCOMPARE(r.status, status);
        QCOMPARE(r.out, QByteArray()); // nothing half-done on standard output
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
    }

    void badInputLeavesOutputFileAlone()
    {
        const QString target = file("kept.txt", "old content");
        const QString good = file("good.txt", "中");
        const QString bad = file("bad.txt", "\xFF");
        const Run r = run({QStringLiteral("-o"), target, good, bad});
        QCOMPARE(r.status, 1);
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old content"));
    }

    // An input is RTF by its content, whatever its name: its text is converted.
    void rtfInputs_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("output");
        const QByteArray windowsRtf = [] {
            QFile f(QStringLiteral(YYX_TEST_DATA_DIR "/documents/rtf/windows-gbk.rtf"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QTest::newRow("Windows GBK RTF") << windowsRtf << "a.rtf"
                                         << QStringLiteral("wǒ shì zhōnɡ ɡuó rén。\n yín hánɡ Arial  wén zì");
        QTest::newRow("RTF named .txt") << QByteArray("{\\rtf1 \\u20013?\\par}") << "a.txt" << QStringLiteral("zhōnɡ");
        QTest::newRow("RTF source text named .rtf")
            << QByteArray(" {\\rtf1 x}") << "a.rtf" << QStringLiteral("\\rtf1 x");
        QTest::newRow("on standard input") << QByteArray("{\\rtf1 \\'d6\\'d0}") << "-" << QStringLiteral("ÖÐ");
    }

    void rtfInputs()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fileName);
        QFETCH(QString, output);
        const bool standardInput = fileName == QLatin1String("-");
        const Run r = standardInput ? run({}, content) : run({file(qPrintable(fileName), content)});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), output);
    }

    // --to rtf writes what the program's RTF export writes: the text output in the pinyin
    // box's font, a paragraph per line.
    void rtfOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("family");
        QTest::newRow("full pinyin") << QStringList() << QStringLiteral("--to=rtf") << QStringLiteral("宋体");
        QTest::newRow("above/below") << QStringList {QStringLiteral("--layout=above")} << QStringLiteral("--to=RTF")
                                     << QStringLiteral("Unifont");
    }

    void rtfOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, to);
        QFETCH(QString, family);
        const QByteArray input = QStringLiteral("我是中国人。\n{银行} 𠀀\n").toUtf8();
        const Run text = run(arguments, input);
        const Run rtf = run(arguments << to, input);
        QCOMPARE(rtf.status, 0);
        QVERIFY(rtf.out.startsWith("{\\rtf1"));
        const RtfReader::Result back = RtfReader::read(rtf.out);
        QVERIFY(back.ok());
        QCOMPARE(back.document.plainText(), QString::fromUtf8(text.out));
        const TextRun first = back.document.paragraphs.value(0).runs.value(0);
        QCOMPARE(first.format.fontFamily, family);
        QCOMPARE(first.format.pointSize, 12.0);
    }

    void help()
    {
        const Run r = run({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        for (const char *option : {"--layout", "--polyphone", "--neutral", "--encoding", "--to text|rtf", "--output"})
            QVERIFY(r.out.contains(option));
    }
};

QTEST_GUILESS_MAIN(ConverterCliTest)
#include "ConverterCliTest.moc"
