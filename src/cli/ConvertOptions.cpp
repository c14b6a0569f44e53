#include "cli/ConvertOptions.h"

#include <QCommandLineParser>

#include "core/settings/StoredModes.h"

namespace {

const QStringList kLayouts = {QStringLiteral("full"), QStringLiteral("char"), QStringLiteral("word"),
                              QStringLiteral("above")};
const QStringList kTargets = {QStringLiteral("text"), QStringLiteral("rtf"), QStringLiteral("html"),
                              QStringLiteral("docx")};

} // namespace

std::optional<ConvertOptions> ConvertOptions::parse(const QStringList &arguments, QString &error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption layout(QStringLiteral("layout"), QString(), QStringLiteral("layout"),
                                    QStringLiteral("full"));
    const QCommandLineOption polyphone(QStringLiteral("polyphone"), QString(), QStringLiteral("mode"),
                                       QStringLiteral("0"));
    const QCommandLineOption neutral(QStringLiteral("neutral"), QString(), QStringLiteral("mode"), QStringLiteral("0"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), QString(), QStringLiteral("name"),
                                      QStringLiteral("utf-8"));
    const QCommandLineOption output(QStringList {QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("file"));
    const QCommandLineOption jobs(QStringLiteral("jobs"), QString(), QStringLiteral("n"));
    const QCommandLineOption help(QStringList {QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("kind"), QStringLiteral("text"));
    parser.addOptions({layout, polyphone, neutral, encoding, output, jobs, help, version, to});
    parser.addOptions(DocumentOptions::options());
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }

    ConvertOptions options;
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);

    const qsizetype layoutIndex = kLayouts.indexOf(parser.value(layout));
    if (layoutIndex < 0) {
        error = QStringLiteral("unknown layout \"%1\": use full, char, word or above").arg(parser.value(layout));
        return std::nullopt;
    }
    options.layout = static_cast<Layout>(layoutIndex);

    const QString polyphoneValue = parser.value(polyphone);
    if (polyphoneValue == QLatin1String("1")) {
        error = QStringLiteral("--polyphone 1 asks a person to choose the reading of every polyphone; "
                               "that needs the program's window: use 0 (automatic) or 2 (none) here");
        return std::nullopt;
    }
    if (polyphoneValue != QLatin1String("0") && polyphoneValue != QLatin1String("2")) {
        error = QStringLiteral("unknown polyphone mode \"%1\": use 0 (automatic) or 2 (none)").arg(polyphoneValue);
        return std::nullopt;
    }
    options.modes.polyphone = StoredModes::polyphoneModeFromText(polyphoneValue);

    const QString neutralValue = parser.value(neutral);
    if (neutralValue != QLatin1String("0") && neutralValue != QLatin1String("1")) {
        error = QStringLiteral("unknown neutral-tone mode \"%1\": use 0 (automatic) or 1 (none)").arg(neutralValue);
        return std::nullopt;
    }
    options.modes.neutralTone = StoredModes::neutralToneModeFromText(neutralValue);

    const QString encodingValue = parser.value(encoding).toLower();
    if (encodingValue == QLatin1String("utf-8") || encodingValue == QLatin1String("utf8")) {
        options.encoding = Encoding::Utf8;
    } else if (encodingValue == QLatin1String("gbk")) {
        options.encoding = Encoding::Gbk;
    } else {
        error = QStringLiteral("unknown encoding \"%1\": use utf-8 or gbk").arg(parser.value(encoding));
        return std::nullopt;
    }

    const qsizetype targetIndex = kTargets.indexOf(parser.value(to).toLower());
    if (targetIndex < 0) {
        error = QStringLiteral("unknown kind of output \"%1\": use text, rtf, html or docx").arg(parser.value(to));
        return std::nullopt;
    }
    options.target = static_cast<Target>(targetIndex);
    // The page and the document read the characters by a rule of their own.
    if (options.target == Target::Html || options.target == Target::Docx) {
        for (const QCommandLineOption *textOnly : {&layout, &polyphone, &neutral}) {
            if (parser.isSet(*textOnly)) {
                error =
                    QStringLiteral("--%1 does not apply to --to %2").arg(textOnly->names().front(), parser.value(to));
                return std::nullopt;
            }
        }
    }
    const DocumentOptions::Kind documentKind = options.target == Target::Html ? DocumentOptions::Kind::HtmlPage
        : options.target == Target::Docx                                      ? DocumentOptions::Kind::WordDocument
                                                                              : DocumentOptions::Kind::None;
    const std::optional<DocumentOptions> document = DocumentOptions::read(parser, documentKind, error);
    if (!document)
        return std::nullopt;
    options.document = *document;

    if (parser.isSet(jobs)) {
        bool ok = false;
        options.jobs = parser.value(jobs).toInt(&ok);
        if (!ok || options.jobs < 1) {
            error = QStringLiteral("--jobs takes a number of threads, 1 or more, not \"%1\"").arg(parser.value(jobs));
            return std::nullopt;
        }
        // More threads than this only cost their start: a file has no more pieces at once.
        options.jobs = qMin(options.jobs, kMaxJobs);
    }

    // "-o -" is standard output, as "-" among the inputs is standard input (the page and
    // the document read "-" themselves: no -o puts each beside its input).
    options.outputPath = parser.value(output);
    if (parser.isSet(output) && options.outputPath.isEmpty()) {
        error = QStringLiteral("the output file name is empty: name a file, or \"-\" for standard output");
        return std::nullopt;
    }
    if ((options.target == Target::Text || options.target == Target::Rtf) && options.outputPath == QLatin1String("-"))
        options.outputPath.clear();
    options.inputs = parser.positionalArguments();
    return options;
}

QString ConvertOptions::helpText()
{
    return QStringLiteral("Usage: yinyunxing-convert [OPTIONS] [FILE...]\n"
                          "\n"
                          "Writes Simplified Chinese text as Hanyu Pinyin with tone marks, as 音韵星 does.\n"
                          "Reads the FILEs one after another (standard input when none is given; \"-\" names it\n"
                          "among the files), converts each on its own and writes the results one after\n"
                          "another, as UTF-8, each on lines of its own.\n"
                          "Every input line gives one output line (two or more in the above/below layout).\n"
                          "\n"
                          "Options:\n"
                          "  --to text|rtf|html|docx\n"
                          "        text  the pinyin as text, in the layout of --layout (default)\n"
                          "        rtf   the same as an RTF document, in the font of the program's pinyin box\n"
                          "              (a paragraph per line), as its 输出 writes it\n"
                          "        html  a web page (GBK) of cells, each a character under its pinyin, in rows\n"
                          "        docx  a Word document in which every hanzi stands under its pinyin, as\n"
                          "              Word's phonetic guide shows it\n"
                          "        A page or document is made for each input: beside a FILE (lesson.txt gives\n"
                          "        lesson.htm or lesson.docx), into the folder -o names, or for a single input\n"
                          "        into the file -o names; standard input's goes to standard output. Their\n"
                          "        pinyin follows a rule of their own (the word table, then each character's\n"
                          "        default reading, no neutral tones), so --layout, --polyphone and --neutral\n"
                          "        do not apply.\n"
                          "  --layout full|char|word|above\n"
                          "        full  every hanzi replaced by its syllable: wǒ shì zhōnɡ ɡuó rén。 (default)\n"
                          "        char  every hanzi followed by its syllable: 我wǒ 是shì 中zhōnɡ 国ɡuó 人rén 。\n"
                          "        word  every word followed by its syllables: 我wǒ 是shì 中国人zhōnɡɡuórén 。\n"
                          "        above a pinyin line over a line of hanzi centred under their syllables,\n"
                          "              wrapped at 85 columns, for a font where a hanzi is two columns wide\n"
                          "  --polyphone 0|2\n"
                          "        0  characters with several readings are read from the built-in word table\n"
                          "           (银行 yín hánɡ, 行动 xínɡ dònɡ) (default)\n"
                          "        2  every character takes its default reading\n"
                          "        (mode 1, asking for every polyphone, needs the program's window)\n"
                          "  --neutral 0|1\n"
                          "        0  neutral-tone words are recognised (东西 dōnɡ xi) (default)\n"
                          "        1  they are not\n"
                          "  --encoding utf-8|gbk\n"
                          "        the encoding of the input (default utf-8); an input that starts with\n"
                          "        {\\rtf is read as an RTF document, which carries its own; text output is\n"
                          "        always UTF-8\n"
                          "  --jobs N\n"
                          "        convert with N threads (default: one per core; at most 256); the full,\n"
                          "        char and word layouts convert pieces of 5000 characters side by side,\n"
                          "        with the same result as one thread\n")
        + DocumentOptions::helpText()
        + QStringLiteral("  -o, --output FILE\n"
                         "        write to FILE instead of standard output (\"-\" is standard output);\n"
                         "        FILE is replaced only when everything was converted (for html and docx:\n"
                         "        see --to); a device, FIFO or socket is written where it is; FILE may not\n"
                         "        be one of the inputs\n"
                         "  -h, --help      show this help\n"
                         "  --version       show the version\n"
                         "\n"
                         "Input line breaks may be LF or CR LF; output lines end with LF. A line of the full\n"
                         "layout begins with its text, without the space the program's window keeps before a\n"
                         "line's first syllable. The letter g of the syllables is written as U+0261 (ɡ), as in\n"
                         "printed pinyin.\n"
                         "\n"
                         "Exit status: 0 when everything was converted; 1 when an input cannot be read, is\n"
                         "not valid in its encoding or is a broken RTF document, or the output cannot be\n"
                         "written; 2 for a mistake in the options (a size or spacing that cannot be used\n"
                         "among them). Nothing is written when an input or an option is bad.\n");
}
