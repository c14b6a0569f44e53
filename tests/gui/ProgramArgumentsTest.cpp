/*
 * Checks ProgramArguments::parse on argument lists that begin with a program name, as argv does. A
 * valid line yields an action and at most one file to import; an invalid one yields no result and
 * puts a message in the error out-parameter. Actions are stored in int columns, so rows and
 * results are both cast to int before being compared.
 */
#include <QtTest>

#include "app/ProgramArguments.h"

// The command line of the program: at most one file for 导入, and the answers that need
// no window.
class ProgramArgumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after the program name
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");

        const int start = int(ProgramArguments::Action::Start);
        QTest::newRow("nothing") << QStringList() << start << "";
        QTest::newRow("a file") << QStringList {"课文.txt"} << start << "课文.txt";
        QTest::newRow("a path, as Open with passes it")
            << QStringList {"/home/li/My Documents/a b.rtf"} << start << "/home/li/My Documents/a b.rtf";
        // After -- the following argument is taken as a file name, even though it starts with a
        // dash.
        QTest::newRow("a file named like an option after --")
            << QStringList {"--", "-notes.txt"} << start << "-notes.txt";
        QTest::newRow("help") << QStringList {"--help"} << int(ProgramArguments::Action::ShowHelp) << "";
        QTest::newRow("-h") << QStringList {"-h"} << int(ProgramArguments::Action::ShowHelp) << "";
        QTest::newRow("version") << QStringList {"--version"} << int(ProgramArguments::Action::ShowVersion) << "";
        QTest::newRow("skins") << QStringList {"--list-skins"} << int(ProgramArguments::Action::ListSkins) << "";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QString error;
        // The program name is prepended because parse skips the first entry as the program itself,
        // just as it would with argv.
        const auto parsed = ProgramArguments::parse(QStringList {QStringLiteral("yinyunxing")} + arguments, error);
        QVERIFY2(parsed, qPrintable(error));
        // QTEST compares the value with the column of that name in the current data row.
        QTEST(int(parsed->action), "action");
        QTEST(parsed->fileToImport, "file");
    }

    void mistakes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");

        QTest::newRow("two files") << QStringList {"a.txt", "b.txt"}
                                   << "one file at most can be imported, 2 were given";
        QTest::newRow("unknown option") << QStringList {"--colour"} << "Unknown option 'colour'.";
        // Qt's own -platform is not taken: the environment variable is.
        QTest::newRow("Qt's option") << QStringList {"-platform", "xcb"} << "Unknown options: p, l, a, t, f, o, r, m.";
        QTest::newRow("empty name") << QStringList {""} << "the file name is empty";
    }

    void mistakes()
    {
        QFETCH(QStringList, arguments);
        QString error;
        QVERIFY(!ProgramArguments::parse(QStringList {QStringLiteral("yinyunxing")} + arguments, error));
        QTEST(error, "error");
    }
};

// QTEST_APPLESS_MAIN creates no application object; parsing needs none.
QTEST_APPLESS_MAIN(ProgramArgumentsTest)
#include "ProgramArgumentsTest.moc"
