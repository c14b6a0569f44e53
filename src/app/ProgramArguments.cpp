/*
 * Turns the program's command line into a ProgramArguments. QCommandLineParser knows only
 * --list-skins, -h/--help and --version, and at most one positional argument becomes the file to
 * import. Every mistake is given back through error as one line with no result, and main chooses
 * what to print and the exit status. helpText is the usage text main prints for --help.
 */
#include "app/ProgramArguments.h"

#include <QCommandLineParser>

std::optional<ProgramArguments> ProgramArguments::parse(const QStringList &arguments, QString &error)
{
    QCommandLineParser parser;
    const QCommandLineOption listSkins(QStringLiteral("list-skins"));
    const QCommandLineOption help(QStringList {QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({listSkins, help, version});
    // parse, not process: it neither prints nor exits on an unknown option, so the caller keeps
    // the message and the exit status (main uses 2).
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }

    ProgramArguments result;
    // When several are given, help wins over version and version over list-skins, so "--version
    // --help" shows the help; with none of them the action stays Start.
    if (parser.isSet(help))
        result.action = Action::ShowHelp;
    else if (parser.isSet(version))
        result.action = Action::ShowVersion;
    else if (parser.isSet(listSkins))
        result.action = Action::ListSkins;

    // The file is checked whatever the action, so "--help a.txt b.txt" still fails with the count
    // 2.
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        error = QStringLiteral("one file at most can be imported, %1 were given").arg(files.size());
        return std::nullopt;
    }
    if (!files.isEmpty()) {
        // An empty argument ("" in a shell) is refused rather than taken as no file, since an
        // empty fileToImport means none.
        if (files.first().isEmpty()) {
            error = QStringLiteral("the file name is empty");
            return std::nullopt;
        }
        result.fileToImport = files.first();
    }
    return result;
}

QString ProgramArguments::helpText()
{
    return QStringLiteral("Usage: yinyunxing [OPTIONS] [FILE]\n"
                          "\n"
                          "音韵星 turns Simplified Chinese text into Hanyu Pinyin with tone marks.\n"
                          "Starts the window; with a FILE (.txt or .rtf) the window imports it, as 导入 does.\n"
                          "\n"
                          "Options:\n"
                          "  --list-skins    show the folders searched for skins, the skins found in them\n"
                          "                  and the one option.ini names, and exit\n"
                          "  -h, --help      show this help\n"
                          "  --version       show the version\n"
                          "  --              end of the options: a FILE whose name starts with \"-\" follows\n"
                          "\n"
                          "Exit status: 0 when the window was closed or the information shown; 2 for a\n"
                          "mistake in the options.\n"
                          "\n"
                          "See also yinyunxing-convert(1), the same conversion for scripts.\n");
}
