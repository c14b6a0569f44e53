#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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
                                           << QStringLiteral("wǒ shì zhōnɡ ɡuó rén。\nyín hánɡ\n");
        QTest::newRow("CR LF lines") << QStringList() << QStringLiteral("中\r\n文\r\n")
                                     << QStringLiteral("zhōnɡ\nwén\n");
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
        // A character outside the basic plane stays whole where a chunk ends (after 5000
        // UTF-16 units) and where the above/below layout wraps (at 85 columns).
        const QString astral = QStringLiteral("𠀀");
        const QString seam = QString(4999, QLatin1Char('a')) + astral;
        for (const char *layout : {"full", "char", "word"}) {
            const bool full = QString::fromLatin1(layout) == u"full";
            QTest::addRow("astral at the chunk seam, %s", layout)
                << QStringList {QStringLiteral("--layout"), QString::fromLatin1(layout)} << seam + u'中'
                << seam + (full ? QStringLiteral(" zhōnɡ") : QStringLiteral("中zhōnɡ"));
        }
        const QString line = QString(84, QLatin1Char('a')) + astral;
        QTest::newRow("astral at the wrap") << QStringList {QStringLiteral("--layout=above")} << line + u'b'
                                            << line + u'\n' + line + QStringLiteral("\nb\nb\n");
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

        // "-o -" is standard output, as "-" is standard input.
        r = run({QStringLiteral("-o"), QStringLiteral("-"), utf8});
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("shì jiè"));
        QVERIFY(!QFile::exists(QStringLiteral("-")));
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
        QTest::newRow("no threads") << QStringList {QStringLiteral("--jobs"), QStringLiteral("0")} << QByteArray() << 2
                                    << QStringLiteral("--jobs takes a number of threads");
        QTest::newRow("empty output name") << QStringList {QStringLiteral("-o"), QString()} << QByteArray() << 2
                                           << QStringLiteral("the output file name is empty");
        QTest::newRow("asking mode") << QStringList {QStringLiteral("--polyphone"), QStringLiteral("1")} << QByteArray()
                                     << 2 << QStringLiteral("needs the program's window");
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

    // A text of many chunks comes out the same with one thread and with several.
    void threadsGiveTheSameOutput()
    {
        QByteArray input;
        for (int i = 0; i < 3000; ++i)
            input += QStringLiteral("我是中国人，好好学习。\n银行 ABC 东西\r\n").toUtf8();
        for (const QString &layout : {QStringLiteral("full"), QStringLiteral("char"), QStringLiteral("word")}) {
            const Run one =
                run({QStringLiteral("--layout"), layout, QStringLiteral("--jobs"), QStringLiteral("1")}, input);
            QCOMPARE(one.status, 0);
            QVERIFY(one.out.size() > input.size());
            for (const QString &jobs : {QStringLiteral("2"), QStringLiteral("5")})
                QCOMPARE(run({QStringLiteral("--layout"), layout, QStringLiteral("--jobs"), jobs}, input).out, one.out);
        }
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

    void help()
    {
        const Run r = run({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        for (const char *option : {"--layout", "--polyphone", "--neutral", "--encoding", "--output"})
            QVERIFY(r.out.contains(option));
    }
};

QTEST_GUILESS_MAIN(ConverterCliTest)
#include "ConverterCliTest.moc"
