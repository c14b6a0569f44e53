/*
 * Runs the built command-line converter (the program at YYX_CONVERTER) as a child process, the way
 * a user would, and checks its standard output, standard error, exit status and the files it
 * leaves. run() feeds standard input and collects what comes back. file() writes inputs into
 * m_dir, the test's own temporary folder. initTestCase must run first: it points XDG_DATA_HOME
 * into m_dir, so every later run reads a user readings file only when a test writes one there. The
 * test rows expect exit status 1 for unreadable input or output problems and 2 for bad arguments,
 * and a failing run leaves standard output empty.
 */
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/documents/RtfReader.h"
#include "core/text/GbkCodec.h"
#include "support/DocumentXml.h"
#include "support/ZipParts.h"

// The command-line converter, run as a user would run it.
class ConverterCliTest : public QObject
{
    Q_OBJECT

    struct Run
    {
        // Stays -1 when run() gives up on a converter that did not finish and returns a default
        // Run; no row expects -1, so a hang fails the status comparison instead of passing.
        int status = -1;
        QByteArray out;
        QByteArray err;
    };

    // Starts the converter with the arguments, writes all of input to its standard input and
    // closes it, then waits up to 30 seconds for it to exit. Only after that does it read both
    // output channels, which QProcess has been buffering.
    static Run run(const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess process;
        process.start(QStringLiteral(YYX_CONVERTER), arguments);
        process.write(input);
        // Closing the channel gives the converter end of input; a run that names no file reads
        // standard input and would otherwise never finish.
        process.closeWriteChannel();
        if (!process.waitForFinished(30000))
            return {};
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // One folder for the whole test object, holding the data folder set up in initTestCase and
    // every file() writes; QTemporaryDir removes it when the object is destroyed.
    QTemporaryDir m_dir;

    // Writes content to name inside m_dir and returns the full path. The QFile closes when the
    // function returns, so the bytes are on disk before the caller starts the converter; writing
    // the same name again replaces the earlier content.
    QString file(const char *name, const QByteArray &content)
    {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return f.fileName();
    }

private slots:
    // The user's own readings file of this machine never reaches a run: the data folder is
    // one of the test's own, empty until a test writes it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Child processes started by QProcess inherit this environment, so every converter run
        // looks for its data folder here and not in the user's real one.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    }

    void layouts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // The default layout writes each hanzi's syllable apart and keeps punctuation, using ɡ
        // rather than ASCII g; the --ascii-g rows below expect the plain letter instead.
        QTest::newRow("default, LF lines") << QStringList() << QStringLiteral("我是中国人。\n银行\n")
                                           << QStringLiteral("wǒ shì zhōnɡ ɡuó rén。\nyín hánɡ\n");
        // CR LF line ends come out as LF alone.
        QTest::newRow("CR LF lines") << QStringList() << QStringLiteral("中\r\n文\r\n")
                                     << QStringLiteral("zhōnɡ\nwén\n");
        // A CR followed by CR LF counts as two line ends, which gives the empty line in the
        // output; a lone CR also ends a line.
        QTest::newRow("CR alone, CR before CR LF") << QStringList() << QStringLiteral("中\r\r\n文\r好\r")
                                                   << QStringLiteral("zhōnɡ\n\nwén\nhǎo\n");
        QTest::newRow("per character") << QStringList {QStringLiteral("--layout"), QStringLiteral("char")}
                                       << QStringLiteral("好，世界！") << QStringLiteral("好hǎo ，世shì 界jiè ！");
        QTest::newRow("per word") << QStringList {QStringLiteral("--layout"), QStringLiteral("word")}
                                  << QStringLiteral("中国人民") << QStringLiteral("中国人民zhōnɡɡuórénmín");
        // Above/below writes a pinyin row over a hanzi row, padded so each hanzi lines up under
        // its syllable; the digits appear on both rows.
        QTest::newRow("above/below") << QStringList {QStringLiteral("--layout=above")} << QStringLiteral("2008年")
                                     << QStringLiteral("2008nián \n2008 年  \n");
        // With --polyphone 2 the 行 of 银行 comes out xínɡ, not the hánɡ of the default row above.
        QTest::newRow("no polyphone rule") << QStringList {QStringLiteral("--polyphone"), QStringLiteral("2")}
                                           << QStringLiteral("银行") << QStringLiteral("yín xínɡ");
        // With --neutral 1, 西 in 东西 keeps its full tone xī.
        QTest::newRow("no neutral tones") << QStringList {QStringLiteral("--neutral"), QStringLiteral("1")}
                                          << QStringLiteral("东西") << QStringLiteral("dōnɡ xī");
        // A character outside the basic plane that no table reads stays whole where a chunk
        // ends (after 5000 UTF-16 units) and where the above/below layout wraps (at 85
        // columns); one the tables read is a hanzi with its syllable.
        QTest::newRow("hanzi beyond the basic plane") << QStringList {QStringLiteral("--layout=char")}
                                                      << QStringLiteral("𬭬中") << QStringLiteral("𬭬huì 中zhōnɡ");
        // An emoji outside the basic plane, two UTF-16 units long, with no reading in any table.
        const QString astral = QStringLiteral("😀");
        // 4999 'a's put the emoji's two units at positions 4999 and 5000, across the 5000-unit
        // chunk edge; the expected output has the emoji whole. In the full layout the text carries
        // no pinyin until 中, so only " zhōnɡ" is added; char and word write the hanzi before its
        // syllable.
        const QString seam = QString(4999, QLatin1Char('a')) + astral;
        for (const char *layout : {"full", "char", "word"}) {
            const bool full = QString::fromLatin1(layout) == u"full";
            QTest::addRow("astral at the chunk seam, %s", layout)
                << QStringList {QStringLiteral("--layout"), QString::fromLatin1(layout)} << seam + u'中'
                << seam + (full ? QStringLiteral(" zhōnɡ") : QStringLiteral("中zhōnɡ"));
        }
        // 84 'a's plus the emoji make 86 units, so a wrap at 85 columns would fall between the
        // emoji's two halves. The expected output keeps it whole at the end of the first pair of
        // rows and moves 'b' to a second pair.
        const QString line = QString(84, QLatin1Char('a')) + astral;
        QTest::newRow("astral at the wrap") << QStringList {QStringLiteral("--layout=above")} << line + u'b'
                                            << line + u'\n' + line + QStringLiteral("\nb\nb\n");
        // The pinyin style's options, one row each.
        const auto args = [](std::initializer_list<const char *> list) {
            QStringList l;
            for (const char *a : list)
                l << QString::fromLatin1(a);
            return l;
        };
        // Numbers write the tone as a digit after the syllable, 5 for the neutral 的, and keep ü in
        // 绿.
        QTest::newRow("--style numbers") << args({"--style", "numbers"}) << QStringLiteral("中国的绿")
                                         << QStringLiteral("zhonɡ1 ɡuo2 de5 lü4");
        // --style none drops the tones, --ascii-g writes g, and --v writes ü as v, so 绿 comes out
        // lv.
        QTest::newRow("--style none --ascii-g --v") << args({"--style", "none", "--ascii-g", "--v"})
                                                    << QStringLiteral("中国绿") << QStringLiteral("zhong guo lv");
        QTest::newRow("--style zhuyin, above") << args({"--style", "zhuyin", "--layout", "above"})
                                               << QStringLiteral("学")
                                               << QStringLiteral("ㄒㄩㄝˊ \n  学    \n");
        QTest::newRow("--ascii-g") << args({"--ascii-g"}) << QStringLiteral("中国") << QStringLiteral("zhōng guó");
        // --sandhi changes the tone of 一 and 不 by the syllable after them: yí before yànɡ, bú
        // before shì, yì before tiān.
        QTest::newRow("--sandhi") << args({"--sandhi"}) << QStringLiteral("一样不是一天")
                                  << QStringLiteral("yí yànɡ bú shì yì tiān");
        // --all-readings writes every reading of a hanzi, joined by "/"; 银 has one, 行 two.
        QTest::newRow("--all-readings") << args({"--all-readings", "--layout", "char"}) << QStringLiteral("银行")
                                        << QStringLiteral("银yín 行hánɡ/xínɡ");
    }

    // Every row must exit 0 with nothing on standard error, and the whole of standard output must
    // equal the expected text.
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
        // A GBK file with CR LF; the expected output line ends with LF alone.
        const QString gbk = file("gbk.txt", GbkCodec::encode(u"银行\r\n"));
        // UTF-8 with a byte order mark in front; no expected output below contains the mark.
        const QString utf8 = file("utf8.txt", QByteArray("\xEF\xBB\xBF") + QStringLiteral("世界").toUtf8());
        Run r = run({QStringLiteral("--encoding"), QStringLiteral("gbk"), gbk});
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("yín hánɡ\n"));
        QCOMPARE(r.err, QByteArray());
        // Without --encoding, GBK is found as the program's 导入 finds it, and said.
        r = run({gbk});
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("yín hánɡ\n"));
        // The note about GBK goes to standard error and does not change the exit status of 0.
        QCOMPARE(QString::fromUtf8(r.err), QStringLiteral("yinyunxing-convert: note: %1 is not valid UTF-8, read as GBK\n").arg(gbk));
        // A file starting with the UTF-16 byte order mark, which the converter must notice by
        // itself and mention on standard error.
        const QString utf16 = file("utf16.txt", QByteArray("\xFF\xFE\x2D\x4E", 4));
        r = run({utf16});
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("zhōnɡ"));
        QVERIFY2(r.err.contains("read as UTF-16"), r.err.constData());
        // Each input's output on lines of its own; "-" reads standard input among files.
        r = run({utf8, QStringLiteral("-"), utf8}, QStringLiteral("中\n").toUtf8());
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("shì jiè\nzhōnɡ\nshì jiè"));

        const QString target = m_dir.filePath(QStringLiteral("out.txt"));
        r = run({QStringLiteral("-o"), target, utf8});
        QCOMPARE(r.status, 0);
        // With -o naming a file, nothing goes to standard output.
        QCOMPARE(r.out, QByteArray());
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), QStringLiteral("shì jiè"));

        // "-o -" is standard output, as "-" is standard input.
        r = run({QStringLiteral("-o"), QStringLiteral("-"), utf8});
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("shì jiè"));
        // No file called "-" may appear in the working directory.
        QVERIFY(!QFile::exists(QStringLiteral("-")));
    }

    // status is 1 for input that cannot be read and 2 for arguments that cannot be used; message
    // need only be part of the single line on standard error.
    void mistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // 中文 takes 6 UTF-8 bytes, so 0xC3 sits at offset 6, and the '(' after it is not the
        // continuation byte it needs.
        QTest::newRow("invalid UTF-8") << QStringList {QStringLiteral("--encoding"), QStringLiteral("utf-8")}
                                       << QByteArray("中文\xC3(") << 1
                                       << QStringLiteral(
                                              "standard input is not valid UTF-8: bad byte at offset 6 (0xc3)");
        // Without --encoding both UTF-8 and GBK are tried, and the message names the byte that
        // fits neither.
        QTest::newRow("neither UTF-8 nor GBK") << QStringList() << QByteArray("中文\xFF") << 1
                                               << QStringLiteral(
                                                      "standard input is neither UTF-8 nor GBK: bad byte at offset 6 (0xff)");
        // 'a' and 'b' take offsets 0 and 1; 0xD6 at offset 2 starts a two-byte GBK character, and
        // the input ends before its second byte.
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
        // --polyphone 1 is refused here; the message says it needs the program's window.
        QTest::newRow("asking mode") << QStringList {QStringLiteral("--polyphone"), QStringLiteral("1")} << QByteArray()
                                     << 2 << QStringLiteral("needs the program's window");
        // Builds "--to docx" followed by one option and its value, for the document option rows.
        const auto docx = [](const char *option, const char *value) {
            return QStringList {QStringLiteral("--to"), QStringLiteral("docx"), QLatin1String(option),
                                QString::fromUtf8(value)};
        };
        // "{\rtf1 " is 7 bytes, 中 adds 3 to make 10, "{\b " adds 4 to make 14, and 文 adds 3 to
        // make 17: the input ends at offset 17 with its groups still open.
        QTest::newRow("truncated RTF") << QStringList() << QByteArray("{\\rtf1 中{\\b 文") << 1
                                       << QStringLiteral("standard input is a broken RTF document: it ends inside a "
                                                         "group at byte offset 17");
        // The added braces start at offset 7, so the one at offset 506 is the 500th of them and
        // opens the 501st group, counting the document's own; that is one deeper than 500 allows.
        QTest::newRow("RTF nested too deep") << QStringList {QStringLiteral("--to=rtf")}
                                             << "{\\rtf1 " + QByteArray(1000, '{') + QByteArray(1000, '}') + "}" << 1
                                             << QStringLiteral("groups nested deeper than 500 at byte offset 506");
        QTest::newRow("unknown kind of output")
            << QStringList {QStringLiteral("--to"), QStringLiteral("pdf")} << QByteArray() << 2
            << QStringLiteral("unknown kind of output \"pdf\": use text, rtf, docx or html");
        // Sizes must be whole points from 1 to 1638; the message also names the settings key with
        // the same range.
        QTest::newRow("size 0") << docx("--hanzi-size", "0") << QByteArray() << 2
                                << QStringLiteral("--hanzi-size \"0\": use a whole number of points from 1 to 1638 "
                                                  "(the setting [拼音输出] 汉字字号)");
        QTest::newRow("size too large") << docx("--pinyin-size", "1639") << QByteArray() << 2
                                        << QStringLiteral("[拼音输出] 拼音字号");
        QTest::newRow("spacing not a number") << docx("--spacing", "wide") << QByteArray() << 2
                                              << QStringLiteral("--spacing \"wide\": use a number of points");
        QTest::newRow("arrangement") << docx("--arrangement", "2") << QByteArray() << 2
                                     << QStringLiteral("unknown arrangement \"2\"");
        QTest::newRow("page option for the document")
            << docx("--per-row", "5") << QByteArray() << 2 << QStringLiteral("--per-row applies to --to html only");
        QTest::newRow("document option for text")
            << QStringList {QStringLiteral("--spacing"), QStringLiteral("3")} << QByteArray() << 2
            << QStringLiteral("--spacing applies to --to docx only");
        QTest::newRow("layout for a page")
            << QStringList {QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("--layout"),
                            QStringLiteral("word")}
            << QByteArray() << 2 << QStringLiteral("--layout does not apply to --to html");
        // 1e308 parses as a number yet is refused for --per-row, as nan and 0 are in the rows
        // below.
        QTest::newRow("rows beyond any page")
            << QStringList {QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("--per-row"),
                            QStringLiteral("1e308")}
            << QByteArray() << 2 << QStringLiteral("--per-row \"1e308\": use a number");
        QTest::newRow("rows not a number") << QStringList {QStringLiteral("--to"), QStringLiteral("html"),
                                                           QStringLiteral("--per-row"), QStringLiteral("nan")}
                                           << QByteArray() << 2 << QStringLiteral("--per-row \"nan\"");
        // A thread count of 1e308 gets the same message as 0.
        QTest::newRow("threads beyond any number")
            << QStringList {QStringLiteral("--jobs"), QStringLiteral("1e308")} << QByteArray() << 2
            << QStringLiteral("--jobs takes a number of threads");
        QTest::newRow("size beyond any number")
            << docx("--hanzi-size", "1e308") << QByteArray() << 2 << QStringLiteral("--hanzi-size \"1e308\"");
        QTest::newRow("spacing beyond any number")
            << docx("--spacing", "1e308") << QByteArray() << 2 << QStringLiteral("--spacing \"1e308\"");
        QTest::newRow("rows of no characters") << QStringList {QStringLiteral("--to"), QStringLiteral("html"),
                                                               QStringLiteral("--per-row"), QStringLiteral("0")}
                                               << QByteArray() << 2 << QStringLiteral("--per-row \"0\"");
        QTest::newRow("unknown style") << QStringList {QStringLiteral("--style"), QStringLiteral("pinyin")}
                                       << QByteArray() << 2
                                       << QStringLiteral("unknown style \"pinyin\": use marks, numbers, none, zhuyin");
        QTest::newRow("--v with marks") << QStringList {QStringLiteral("--v")} << QByteArray() << 2
                                        << QStringLiteral("--v writes ü as v");
        QTest::newRow("--ascii-g with zhuyin")
            << QStringList {QStringLiteral("--style"), QStringLiteral("zhuyin"), QStringLiteral("--ascii-g")}
            << QByteArray() << 2 << QStringLiteral("--ascii-g does not apply to --style zhuyin");
        QTest::newRow("--sandhi with a page")
            << QStringList {QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("--sandhi")} << QByteArray()
            << 2 << QStringLiteral("--sandhi does not apply to --to html");
    }

    // Each mistake must exit with its status, write nothing to standard output and exactly one
    // line to standard error that contains the message.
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
        // 3000 copies of two lines, enough for many chunks, so the threads really split the work.
        QByteArray input;
        for (int i = 0; i < 3000; ++i)
            input += QStringLiteral("我是中国人，好好学习。\n银行 ABC 东西\r\n").toUtf8();
        for (const QString &layout : {QStringLiteral("full"), QStringLiteral("char"), QStringLiteral("word")}) {
            const Run one =
                run({QStringLiteral("--layout"), layout, QStringLiteral("--jobs"), QStringLiteral("1")}, input);
            QCOMPARE(one.status, 0);
            QVERIFY(one.out.size() > input.size());
            // 100000 threads, more than there are chunks, must give the same bytes as well.
            for (const QString &jobs : {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("100000")})
                QCOMPARE(run({QStringLiteral("--layout"), layout, QStringLiteral("--jobs"), jobs}, input).out, one.out);
        }
    }

    // A file of several megabytes, which is read into memory of its own, comes out as the
    // same bytes through standard input do; a bad byte near its end is found at its offset.
    void largeFile()
    {
        // 5 << 20 is 5 MiB; whole lines are added until it is reached, each with an emoji and a
        // lone CR, so the input ends with "\r".
        QByteArray input;
        while (input.size() < (5 << 20))
            input += QStringLiteral("我是中国人，好好学习。\n银行 ABC 东西\r\n\U0001F600一行人\r").toUtf8();
        const QString path = file("large.txt", input);
        // The input piped through standard input with two threads is the reference for the named
        // file.
        const Run piped = run({QStringLiteral("--jobs"), QStringLiteral("2")}, input);
        QCOMPARE(piped.status, 0);
        QVERIFY(piped.out.size() > input.size());
        for (const QString &jobs : {QStringLiteral("1"), QStringLiteral("2")}) {
            const Run named = run({QStringLiteral("--jobs"), jobs, path});
            QCOMPARE(named.status, 0);
            // The file read by name must give exactly the bytes the piped run gave, with one
            // thread and with two.
            QVERIFY(named.out == piped.out);
        }
        // The last 7 bytes of "一行人\r" are 行's three, 人's three and the CR, so badAt is 行's first
        // byte. 0xFF fits neither UTF-8 nor GBK, so the message must give exactly that offset.
        const qsizetype badAt = input.size() - 7;
        input[badAt] = '\xFF';
        const Run bad = run({file("bad-large.txt", input)});
        QCOMPARE(bad.status, 1);
        QVERIFY2(bad.err.contains(QStringLiteral("bad byte at offset %1 (0xff)").arg(badAt).toUtf8()), bad.err);
        QVERIFY(bad.out.isEmpty());
    }

    // The good input comes first and the bad one second, yet the run fails with status 1 and the
    // existing target keeps its old bytes.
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
    // An output that exists as a FIFO or a socket is written where it is and stays what it
    // was; "-o /dev/null" as root must not put a regular file in the device's place.
    void specialOutputsWrittenInPlace()
    {
        // A FIFO in the test folder, which -o will name.
        const QByteArray fifo = QFile::encodeName(m_dir.filePath(QStringLiteral("pipe")));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // The read end is opened first and non-blocking, so the open returns at once and the
        // converter's open for writing finds a reader already there instead of blocking.
        const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        Run r = run({QStringLiteral("-o"), QFile::decodeName(fifo)}, QStringLiteral("中").toUtf8());
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        char buffer[64] = {};
        // Read after the converter has exited: the written bytes wait in the pipe while the read
        // end stays open.
        const ssize_t got = ::read(reader, buffer, sizeof(buffer));
        ::close(reader);
        QCOMPARE(QByteArray(buffer, int(qMax<ssize_t>(got, 0))), QStringLiteral("zhōnɡ").toUtf8());
        struct stat status = {};
        QCOMPARE(::stat(fifo.constData(), &status), 0);
        // The FIFO must still be a FIFO, not replaced by a regular file holding the output.
        QVERIFY(S_ISFIFO(status.st_mode));

        QLocalServer server;
        // Only the user's own processes may connect to the socket file.
        server.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(server.listen(m_dir.filePath(QStringLiteral("socket"))));
        QProcess process;
        // The converter's standard input and output stay with the test here, since it must connect
        // to the socket that -o names.
        process.start(QStringLiteral(YYX_CONVERTER),
                      {QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("-o"), server.fullServerName()});
        process.write(QStringLiteral("中").toUtf8());
        // All input must be written before the channel is closed.
        QVERIFY(process.waitForBytesWritten(30000));
        process.closeWriteChannel();
        QVERIFY(server.waitForNewConnection(30000));
        QLocalSocket *connection = server.nextPendingConnection();
        QByteArray page;
        // Reads until the converter closes the connection or 30 seconds pass with no data; the
        // readAll after the loop takes whatever arrived along with the disconnect.
        while (connection->state() == QLocalSocket::ConnectedState && connection->waitForReadyRead(30000))
            page += connection->readAll();
        page += connection->readAll();
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        // The page is written in GBK, so it is decoded before searching for the syllable over its
        // hanzi.
        QVERIFY(GbkCodec::decode(page).contains(QStringLiteral("zhōnɡ<br>中")));
        QVERIFY(QFileInfo(server.fullServerName()).exists());
        // The socket file must still exist and must not have become a regular file.
        QVERIFY(!QFileInfo(server.fullServerName()).isFile());
    }

    // An output that names one of the inputs, by any name, is refused before anything is
    // written, in every kind of output.
    void outputThatIsAnInput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name"); // how -o names the input
        // Four kinds of output times four ways of naming the input make 16 rows.
        for (const char *kind : {"text", "rtf", "html", "docx"}) {
            QTest::addRow("%s, same name", kind) << QString::fromLatin1(kind) << QStringLiteral("same");
            QTest::addRow("%s, link", kind) << QString::fromLatin1(kind) << QStringLiteral("link");
            QTest::addRow("%s, hard link", kind) << QString::fromLatin1(kind) << QStringLiteral("hard link");
            QTest::addRow("%s, standard input", kind) << QString::fromLatin1(kind) << QStringLiteral("stdin");
        }
    }

    void outputThatIsAnInput()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("lesson.txt"));
        const QByteArray content = QStringLiteral("中文").toUtf8();
        {
            QFile f(input);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // For "same" and "stdin" the output is the input's own path.
        QString output = input;
        if (name == QLatin1String("link")) {
            output = dir.filePath(QStringLiteral("other.txt"));
            // A symbolic link with another name that points at the input.
            QVERIFY(QFile::link(input, output));
        } else if (name == QLatin1String("hard link")) {
            output = dir.filePath(QStringLiteral("other.txt"));
            // A hard link is a second name for the same file, so a comparison of paths alone would
            // not find it.
            QCOMPARE(::link(QFile::encodeName(input).constData(), QFile::encodeName(output).constData()), 0);
        }
        QProcess process;
        QStringList arguments {QStringLiteral("--to"), kind, QStringLiteral("-o"), output};
        // In the stdin row the file reaches the converter only as standard input, while -o names
        // its path.
        if (name == QLatin1String("stdin"))
            process.setStandardInputFile(input);
        else
            arguments << input;
        process.start(QStringLiteral(YYX_CONVERTER), arguments);
        QVERIFY(process.waitForFinished(30000));
        const QByteArray err = process.readAllStandardError();
        // Status 2 means the run was refused as an argument mistake, and the input must be
        // unchanged.
        QCOMPARE(process.exitCode(), 2);
        QVERIFY2(err.contains("would replace the input"), err.constData());
        QFile kept(input);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
    }

    // Why an output could not be written, in the words a user looks for.
    void outputProblemsNamed()
    {
        const QString input = file("named.txt", QStringLiteral("中").toUtf8());
        // The parent folder of the output does not exist; the message names that folder.
        Run r = run({QStringLiteral("-o"), m_dir.filePath(QStringLiteral("no-folder/out.txt")), input});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("the folder " + QFile::encodeName(m_dir.filePath(QStringLiteral("no-folder")))
                                + " does not exist"),
                 r.err.constData());
        // -o names the test folder itself.
        r = run({QStringLiteral("--to"), QStringLiteral("rtf"), QStringLiteral("-o"), m_dir.path(), input});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.endsWith(": it is a folder\n"), r.err.constData());

        // A full disk, as /dev/full answers every write.
        for (const char *kind : {"text", "html", "docx"}) {
            QProcess process;
            // Every write to /dev/full fails with the disk-full error, which the converter must
            // report as a full disk with status 1 for each kind of output.
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
            process.start(QStringLiteral(YYX_CONVERTER), {QStringLiteral("--to"), QLatin1String(kind)});
            process.write(QStringLiteral("中").toUtf8());
            process.closeWriteChannel();
            QVERIFY(process.waitForFinished(30000));
            const QByteArray err = process.readAllStandardError();
            QCOMPARE(process.exitCode(), 1);
            QCOMPARE(err, QByteArray("yinyunxing-convert: cannot write the output: the disk is full\n"));
        }

        // Root passes permission checks, so the locked folder would not stop it; the check runs
        // for other users only.
        if (::geteuid() != 0) {
            const QString locked = m_dir.filePath(QStringLiteral("locked"));
            QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("locked")));
            // Read and execute for the owner only: the folder can be listed but no file can be
            // created in it.
            QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
            r = run({QStringLiteral("-o"), locked + QStringLiteral("/out.txt"), input});
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains("no permission to create files in the folder"), r.err.constData());
        }
    }

    // A file that is replaced keeps its permissions, and a link keeps pointing at it.
    void replacedFileKeepsItsPermissions()
    {
        const QString input = file("permissions.txt", QStringLiteral("中").toUtf8());
        const QString target = file("kept-mode.txt", "old");
        // ReadOwner, WriteOwner and ReadGroup give mode 0640, checked after the file is replaced.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QString link = m_dir.filePath(QStringLiteral("kept-mode-link.txt"));
        // -o names the link, so the converter must write through it to the target and leave the
        // link in place.
        QVERIFY(QFile::link(target, link));
        const Run r = run({QStringLiteral("-o"), link, input});
        QCOMPARE(r.status, 0);
        QVERIFY(QFileInfo(link).isSymLink());
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QStringLiteral("zhōnɡ").toUtf8());
        // No file starting with "kept-mode.txt." may be left beside the target after the replace.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("kept-mode.txt.*")}, QDir::Files), QStringList());
    }

    void rtfInputs_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("output");
        // Read from the test data folder; an empty result, when the file is missing, makes the row
        // fail.
        const QByteArray windowsRtf = [] {
            QFile f(QStringLiteral(YYX_TEST_DATA_DIR "/documents/rtf/windows-gbk.rtf"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QTest::newRow("Windows GBK RTF") << windowsRtf << "a.rtf"
                                         << QStringLiteral("wǒ shì zhōnɡ ɡuó rén。\nyín hánɡ Arial  wén zì");
        QTest::newRow("RTF named .txt") << QByteArray("{\\rtf1 \\u20013?\\par}") << "a.txt" << QStringLiteral("zhōnɡ");
        // The leading space means the content is not taken as RTF despite the .rtf name, so it is
        // converted as plain text and its ASCII passes through unchanged.
        QTest::newRow("RTF source text named .rtf")
            << QByteArray(" {\\rtf1 x}") << "a.rtf" << QStringLiteral("\\rtf1 x");
        // RTF is recognized on standard input as well; the text these escapes give has no hanzi
        // and so gets no pinyin.
        QTest::newRow("on standard input") << QByteArray("{\\rtf1 \\'d6\\'d0}") << "-" << QStringLiteral("ÖÐ");
    }

    void rtfInputs()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fileName);
        QFETCH(QString, output);
        const bool standardInput = fileName == QLatin1String("-");
        // qPrintable is enough here because every row's file name is ASCII.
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
        // "RTF" in capitals must be accepted as the kind of output, like "rtf".
        QTest::newRow("above/below") << QStringList {QStringLiteral("--layout=above")} << QStringLiteral("--to=RTF")
                                     << QStringLiteral("Unifont");
    }

    void rtfOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, to);
        QFETCH(QString, family);
        // Braces, which RTF must escape, and a hanzi outside the basic plane.
        const QByteArray input = QStringLiteral("我是中国人。\n{银行} 𠀀\n").toUtf8();
        const Run text = run(arguments, input);
        // arguments << to changes the list only after the text run on the line above, so text
        // holds the plain output for the same options.
        const Run rtf = run(arguments << to, input);
        QCOMPARE(rtf.status, 0);
        QVERIFY(rtf.out.startsWith("{\\rtf1"));
        // Read back with the program's own RtfReader; its plain text must match the text output
        // exactly.
        const RtfReader::Result back = RtfReader::read(rtf.out);
        QVERIFY(back.ok());
        QCOMPARE(back.document.plainText(), QString::fromUtf8(text.out));
        const TextRun first = back.document.paragraphs.value(0).runs.value(0);
        QCOMPARE(first.format.fontFamily, family);
        // The first run must have the font family of the row, at 12 points.
        QCOMPARE(first.format.pointSize, 12.0);
    }

    // The user's file in the data folder is read by default; --user-readings names another,
    // --no-user-readings leaves them out. A line that cannot be read is told as file:line.
    void userReadings()
    {
        // Under XDG_DATA_HOME, which initTestCase points into m_dir.
        const QString folder = m_dir.filePath(QStringLiteral("data/yinyunxing"));
        QVERIFY(QDir().mkpath(folder));
        const QString users = folder + QStringLiteral("/user-readings.txt");
        QFile f(users);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("# mine\n银行 yin2 xing2\n长 chang9\n").toUtf8());
        f.close();
        // Removed when the test ends, so later tests see no user readings; htmlPage, for one,
        // expects 银行 to come out hánɡ.
        const auto removeAtEnd = qScopeGuard([&users] { QFile::remove(users); });
        const QByteArray input = QStringLiteral("银行").toUtf8();

        Run r = run({}, input);
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("yín xínɡ"));
        // The unreadable line is reported as file:3 on standard error, and the run still succeeds
        // with the readable entries.
        QVERIFY2(r.err.contains(QFile::encodeName(users) + ":3: "), r.err.constData());

        r = run({QStringLiteral("--no-user-readings")}, input);
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("yín hánɡ"));
        QVERIFY(r.err.isEmpty());

        const QString other = file("other-readings.txt", QStringLiteral("行长 hang2 zhang4\n").toUtf8());
        r = run({QStringLiteral("--user-readings"), other, QStringLiteral("--layout=char")},
                QStringLiteral("银行长").toUtf8());
        // 银行 is the pair's; 长 is not: the entry 行长 starts at 行, which the pair took.
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("银yín 行hánɡ 长chánɡ"));
        r = run({QStringLiteral("--user-readings"), other, QStringLiteral("--layout=char")},
                QStringLiteral("行长").toUtf8());
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("行hánɡ 长zhànɡ"));

        // The HTML page uses the user readings as well: 行 comes out xínɡ.
        r = run({QStringLiteral("--to"), QStringLiteral("html")}, input);
        QCOMPARE(r.status, 0);
        QVERIFY(GbkCodec::decode(r.out).contains(QStringLiteral("xínɡ")));

        // A readings file named with --user-readings that does not exist fails with status 1 and
        // no output.
        r = run({QStringLiteral("--user-readings"), m_dir.filePath(QStringLiteral("none.txt"))}, input);
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        // Naming a file and turning user readings off together is refused as an argument mistake.
        r = run({QStringLiteral("--user-readings"), other, QStringLiteral("--no-user-readings")}, input);
        QCOMPARE(r.status, 2);
    }

    void help()
    {
        // --help exits 0 and lists every option below on standard output.
        const Run r = run({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        for (const char *option :
             {"--layout", "--polyphone", "--neutral", "--encoding", "--output", "--to", "--per-row", "--hanzi-font",
              "--pinyin-font", "--hanzi-size", "--pinyin-size", "--spacing", "--arrangement", "--user-readings",
              "--no-user-readings"})
            QVERIFY2(r.out.contains(option), option);
    }

    void htmlPage()
    {
        const Run r =
            run({QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("--per-row"), QStringLiteral("2.5")},
                QStringLiteral("银行<").toUtf8());
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const QString page = GbkCodec::decode(r.out);
        QVERIFY(page.startsWith(QStringLiteral("<html><head><title>音韵星导出文档</title>")));
        // Each cell is 45 wide, so 2.5 per row gives 2.5 × 45 = 112.5.
        QVERIFY(page.contains(QStringLiteral("width=' 112.5'")));
        // '<' has no pinyin, so its cell has an empty syllable and the character escaped as &lt;.
        QVERIFY(page.contains(QStringLiteral("<td width='45' align='center'>yín<br>银</td>"
                                             "<td width='45' align='center'>hánɡ<br>行</td>"
                                             "<td width='45' align='center'><br>&lt;</td>")));
        // The page ends with CR LF.
        QVERIFY(page.endsWith(QStringLiteral("</html>\r\n")));
    }

    // The page takes the pinyin style; it is written in GBK.
    void styledPage()
    {
        const Run r = run({QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("--style"),
                           QStringLiteral("numbers"), QStringLiteral("--ascii-g")},
                          QStringLiteral("中国").toUtf8());
        QCOMPARE(r.status, 0);
        // Checked on the raw bytes, since these ASCII syllables are the same bytes in GBK.
        QVERIFY2(r.out.contains("zhong1<br>") && r.out.contains("guo2<br>"), r.out.constData());
    }

    void wordDocument()
    {
        const Run r = run({QStringLiteral("--to"), QStringLiteral("docx"), QStringLiteral("--pinyin-font"),
                           QStringLiteral("Noto Sans"), QStringLiteral("--pinyin-size"), QStringLiteral("10"),
                           QStringLiteral("--spacing"), QStringLiteral("5.5"), QStringLiteral("--hanzi-font"),
                           QStringLiteral("楷体")},
                          QStringLiteral("(1) 中\n").toUtf8());
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const auto parts = zipParts(r.out);
        const DocumentText document = readDocumentXml(parts.value(QStringLiteral("word/document.xml")));
        QCOMPARE(document.error, QString());
        // The support reader gives each paragraph's text, with the hanzi and its pinyin read from
        // the ruby; the final "\n" of the input leaves an empty last paragraph.
        QCOMPARE(document.paragraphs, (QStringList {QStringLiteral("(1) ⟨中|zhōnɡ⟩"), QString()}));
        // Ruby sizes are in half-points, so --pinyin-size 10 gives hps=20.
        QCOMPARE(document.rubyProperties,
                 QStringList {QStringLiteral("rubyAlign=center hps=20 hpsRaise=47 hpsBaseText=28 lid=zh-CN")});
        QVERIFY(parts.value(QStringLiteral("word/document.xml"))
                    .contains("<w:rt><w:r><w:rPr><w:rFonts w:ascii=\"Noto Sans\""));
        QVERIFY(parts.value(QStringLiteral("word/styles.xml")).contains("w:eastAsia=\"楷体\""));

        // --arrangement=1 writes a field code for each hanzi instead of a ruby.
        const Run below =
            run({QStringLiteral("--to=docx"), QStringLiteral("--arrangement=1")}, QStringLiteral("中").toUtf8());
        const DocumentText fields = readDocumentXml(zipParts(below.out).value(QStringLiteral("word/document.xml")));
        QCOMPARE(fields.fieldCodes.size(), 1);
        QVERIFY(fields.fieldCodes.front().endsWith(QStringLiteral("(中),zhōnɡ)")));
    }

    // One document for each input: beside it, or in the folder -o names.
    void manyDocuments()
    {
        // A folder of its own, so the documents written beside the inputs are the only .docx and
        // .htm files present.
        QTemporaryDir dir;
        const auto write = [&](const QString &name, const QByteArray &content) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(content);
            return f.fileName();
        };
        const QString first = write(QStringLiteral("lesson1.txt"), QStringLiteral("中").toUtf8());
        const QString second = write(QStringLiteral("lesson2.txt"), QStringLiteral("文").toUtf8());
        Run r = run({QStringLiteral("--to"), QStringLiteral("docx"), first, second});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QByteArray());
        for (const char *name : {"lesson1.docx", "lesson2.docx"}) {
            QFile document(dir.filePath(QLatin1String(name)));
            QVERIFY(document.open(QIODevice::ReadOnly));
            // Each document must hold five zip parts.
            QCOMPARE(zipParts(document.readAll()).size(), 5);
        }

        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pages")));
        // With -o naming an existing folder, each input's page goes there under the input's base
        // name with .htm.
        r = run({QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("-o"),
                 dir.filePath(QStringLiteral("pages")), first, second});
        QCOMPARE(r.status, 0);
        QCOMPARE(QDir(dir.filePath(QStringLiteral("pages"))).entryList(QDir::Files),
                 (QStringList {QStringLiteral("lesson1.htm"), QStringLiteral("lesson2.htm")}));

        // Nothing is written when the outputs cannot all be named.
        const QString twin = write(QStringLiteral("lesson1.md"), QStringLiteral("天").toUtf8());
        r = run({QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("-o"),
                 dir.filePath(QStringLiteral("pages")), twin, first});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("two inputs would write"));
        // The folder "none" does not exist, and with several inputs -o must name a folder.
        r = run({QStringLiteral("--to"), QStringLiteral("html"), QStringLiteral("-o"),
                 dir.filePath(QStringLiteral("none")), first, second});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("names a folder"));
        // With several inputs each document is named after its input, and standard input has no
        // name to give.
        r = run({QStringLiteral("--to"), QStringLiteral("html"), first, QStringLiteral("-")});
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("standard input has no name"));
    }
};

// The converter test needs no GUI, so QtTest's main runs without a GUI application object.
QTEST_GUILESS_MAIN(ConverterCliTest)
#include "ConverterCliTest.moc"
