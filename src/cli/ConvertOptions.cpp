/*
 * Parses the command line of yinyunxing-convert into a ConvertOptions and writes its help. A
 * Parser holds the QCommandLineParser, its option objects, the options being filled in and the
 * first error. parse registers the options, runs the parser, then runs the read functions as one
 * && chain that stops at the first false, so error holds the first mistake found. The order
 * matters: readOutput uses options.target, which only readTarget sets. helpText joins fixed text,
 * each document format's lines and DocumentOptions' own help.
 */
#include "cli/ConvertOptions.h"

#include <QCommandLineParser>

#include "core/pinyin/ToneStyles.h"
#include "core/settings/StoredModes.h"

namespace {

// The index of the matched name is cast to Layout, so this list must follow the order of Layout's
// values: "word" is index 2 and becomes Layout value 2.
const QStringList kLayouts = {QStringLiteral("full"), QStringLiteral("char"), QStringLiteral("word"),
                              QStringLiteral("above")};

// The options and their parsed values; each read function checks one group of options
// and stores it in options, or sets error and answers false.
struct Parser
{
    QCommandLineParser parser;
    // The fourth argument is the default value, so parser.value gives "full" when --layout is
    // absent. polyphone and neutral default to "0", to to "text" and style to "marks"; isSet stays
    // false for a default.
    QCommandLineOption layout {QStringLiteral("layout"), QString(), QStringLiteral("layout"), QStringLiteral("full")};
    QCommandLineOption polyphone {QStringLiteral("polyphone"), QString(), QStringLiteral("mode"), QStringLiteral("0")};
    QCommandLineOption neutral {QStringLiteral("neutral"), QString(), QStringLiteral("mode"), QStringLiteral("0")};
    // encoding, output, jobs and user-readings have no default: their value is empty when absent,
    // so the read functions test isSet first.
    QCommandLineOption encoding {QStringLiteral("encoding"), QString(), QStringLiteral("name")};
    QCommandLineOption output {QStringList {QStringLiteral("o"), QStringLiteral("output")}, QString(),
                               QStringLiteral("file")};
    QCommandLineOption jobs {QStringLiteral("jobs"), QString(), QStringLiteral("n")};
    QCommandLineOption userReadings {QStringLiteral("user-readings"), QString(), QStringLiteral("file")};
    QCommandLineOption noUserReadings {QStringLiteral("no-user-readings")};
    QCommandLineOption help {QStringList {QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version {QStringLiteral("version")};
    QCommandLineOption to {QStringLiteral("to"), QString(), QStringLiteral("kind"), QStringLiteral("text")};
    QCommandLineOption style {QStringLiteral("style"), QString(), QStringLiteral("style"), QStringLiteral("marks")};
    QCommandLineOption asciiG {QStringLiteral("ascii-g")};
    QCommandLineOption v {QStringLiteral("v")};
    QCommandLineOption sandhi {QStringLiteral("sandhi")};
    QCommandLineOption allReadings {QStringLiteral("all-readings")};

    ConvertOptions options;
    QString error;

    bool parse(const QStringList &arguments)
    {
        // Single-dash words are read as long options, so "-layout word" means "--layout word";
        // "-o" and "-v" still name the one-letter options.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({layout, polyphone, neutral, encoding, output, jobs, help, version, to, style, asciiG, v,
                           sandhi, allReadings, userReadings, noUserReadings});
        // The document options go on the same parser, so that DocumentOptions::read can query them
        // later.
        parser.addOptions(DocumentOptions::options());
        if (!parser.parse(arguments)) {
            error = parser.errorText();
            return false;
        }
        // help and version are recorded but do not skip the checks, so "--help --layout bad" still
        // fails.
        options.help = parser.isSet(help);
        options.version = parser.isSet(version);
        return readLayout() && readModes() && readStyle() && readEncoding() && readTarget() && readUserReadings()
            && readJobs() && readOutput();
    }

    // Lets each check report and stop in one statement: return mistake(...).
    bool mistake(const QString &message)
    {
        error = message;
        return false;
    }

    bool readLayout()
    {
        // indexOf compares exactly and with case, so "Full" is unknown (-1).
        const qsizetype index = kLayouts.indexOf(parser.value(layout));
        if (index < 0)
            return mistake(
                QStringLiteral("unknown layout \"%1\": use full, char, word or above").arg(parser.value(layout)));
        options.layout = static_cast<Layout>(index);
        return true;
    }

    bool readModes()
    {
        const QString polyphoneValue = parser.value(polyphone);
        // Mode 1 gets its own message before the general check, which accepts only "0" and "2".
        if (polyphoneValue == QLatin1String("1"))
            return mistake(QStringLiteral("--polyphone 1 asks a person to choose the reading of every polyphone; "
                                          "that needs the program's window: use 0 (automatic) or 2 (none) here"));
        if (polyphoneValue != QLatin1String("0") && polyphoneValue != QLatin1String("2"))
            return mistake(
                QStringLiteral("unknown polyphone mode \"%1\": use 0 (automatic) or 2 (none)").arg(polyphoneValue));
        options.modes.polyphone = StoredModes::polyphoneModeFromText(polyphoneValue);

        const QString neutralValue = parser.value(neutral);
        if (neutralValue != QLatin1String("0") && neutralValue != QLatin1String("1"))
            return mistake(
                QStringLiteral("unknown neutral-tone mode \"%1\": use 0 (automatic) or 1 (none)").arg(neutralValue));
        options.modes.neutralTone = StoredModes::neutralToneModeFromText(neutralValue);
        return true;
    }

    bool readStyle()
    {
        // byName gives null for an unknown name; the message lists the valid names, joined by ",
        // ".
        const ToneStyleRow *row = ToneStyles::byName(parser.value(style));
        if (!row)
            return mistake(QStringLiteral("unknown style \"%1\": use %2")
                               .arg(parser.value(style), ToneStyles::names(u", ")));
        PinyinStyle &chosen = options.modes.style;
        chosen.tones = row->style;
        // The g check comes after tones is set, since it depends on the style: "--style zhuyin
        // --ascii-g" fails, any other style with it gives LetterG::Ascii.
        if (parser.isSet(asciiG) && chosen.tones == ToneStyle::Zhuyin)
            return mistake(QStringLiteral("--ascii-g does not apply to --style zhuyin, which has no letter g"));
        chosen.g = parser.isSet(asciiG) ? LetterG::Ascii : LetterG::Script;
        // "--style marks --v" fails; v is allowed only with numbers or none.
        if (parser.isSet(v) && chosen.tones != ToneStyle::Numbers && chosen.tones != ToneStyle::None)
            return mistake(QStringLiteral("--v writes ü as v where no tone mark sits on it: use it with --style "
                                          "numbers or none"));
        chosen.u = parser.isSet(v) ? LetterU::V : LetterU::Umlaut;
        // The readings choice goes in the style, but sandhi goes in the modes.
        chosen.readings = parser.isSet(allReadings) ? PolyphoneReadings::All : PolyphoneReadings::Chosen;
        options.modes.sandhi = parser.isSet(sandhi) ? ToneSandhi::Spoken : ToneSandhi::Off;
        return true;
    }

    bool readEncoding()
    {
        // Lowered so that "UTF-8", "Utf8" and "GBK" are accepted. An empty value given explicitly
        // ("--encoding=") is set but matches nothing, so it is an error, while no --encoding means
        // Detected.
        const QString value = parser.value(encoding).toLower();
        if (!parser.isSet(encoding))
            options.encoding = Encoding::Detected;
        else if (value == QLatin1String("utf-8") || value == QLatin1String("utf8"))
            options.encoding = Encoding::Utf8;
        else if (value == QLatin1String("gbk"))
            options.encoding = Encoding::Gbk;
        else
            return mistake(QStringLiteral("unknown encoding \"%1\": use utf-8 or gbk").arg(parser.value(encoding)));
        return true;
    }

    using Encoding = ConvertOptions::Encoding;

    bool readTarget()
    {
        // byCommandLineName gives null for an unknown kind; the message lists the accepted names.
        options.target = DocumentFormats::byCommandLineName(parser.value(to));
        if (!options.target)
            return mistake(QStringLiteral("unknown kind of output \"%1\": use %2")
                               .arg(parser.value(to), DocumentFormats::commandLineNames()));
        // A format made of the Chinese text reads the characters by a rule of its own.
        if (options.target->source == DocumentSource::Chinese) {
            // Only options given explicitly are refused, since their defaults leave isSet false:
            // "--to html" passes, "--to html --layout full" fails. The message names each option
            // by its first name.
            for (const QCommandLineOption *textOnly :
                 {&layout, &polyphone, &neutral, &sandhi, &allReadings})
                if (parser.isSet(*textOnly))
                    return mistake(QStringLiteral("--%1 does not apply to --to %2")
                                       .arg(textOnly->names().front(), parser.value(to)));
        }
        // DocumentOptions::read checks the document options against the chosen format's settings
        // and writes error itself, so a failure only returns false.
        const std::optional<DocumentOptions> document = DocumentOptions::read(parser, options.target->settings, error);
        if (!document)
            return false;
        options.document = *document;
        return true;
    }

    bool readUserReadings()
    {
        // Giving both is refused; giving neither leaves userReadings as ConvertOptions starts it.
        if (parser.isSet(userReadings) && parser.isSet(noUserReadings))
            return mistake(QStringLiteral("--user-readings and --no-user-readings exclude each other"));
        if (parser.isSet(noUserReadings)) {
            options.userReadings = ConvertOptions::UserReadingsSource::None;
        } else if (parser.isSet(userReadings)) {
            options.userReadingsPath = parser.value(userReadings);
            // "--user-readings=" with an empty value is refused rather than read as no file.
            if (options.userReadingsPath.isEmpty())
                return mistake(QStringLiteral("--user-readings needs a file name"));
            options.userReadings = ConvertOptions::UserReadingsSource::GivenFile;
        }
        return true;
    }

    bool readJobs()
    {
        // Without --jobs, options.jobs keeps its default.
        if (!parser.isSet(jobs))
            return true;
        bool ok = false;
        // toInt fails on "abc", on "4x" and on numbers beyond int, leaving ok false; "0" and "-3"
        // parse but are below 1.
        options.jobs = parser.value(jobs).toInt(&ok);
        if (!ok || options.jobs < 1)
            return mistake(
                QStringLiteral("--jobs takes a number of threads, 1 or more, not \"%1\"").arg(parser.value(jobs)));
        // More threads than this only cost their start: a file has no more pieces at once.
        options.jobs = qMin(options.jobs, ConvertOptions::kMaxJobs);
        return true;
    }

    bool readOutput()
    {
        // "-o -" is standard output, as "-" among the inputs is standard input (a format of
        // the Chinese text reads "-" itself: no -o puts each document beside its input).
        options.outputPath = parser.value(output);
        // "-o ''" is refused, unlike leaving out -o.
        if (parser.isSet(output) && options.outputPath.isEmpty())
            return mistake(QStringLiteral("the output file name is empty: name a file, or \"-\" for standard output"));
        // For pinyin formats "-" is cleared, so an empty outputPath stands for standard output
        // whether -o was "-" or missing; a Chinese-text format keeps the "-".
        if (options.target->source == DocumentSource::Pinyin && options.outputPath == QLatin1String("-"))
            options.outputPath.clear();
        // The positional arguments are the inputs; an empty list means standard input, as the help
        // says.
        options.inputs = parser.positionalArguments();
        return true;
    }
};

} // namespace

std::optional<ConvertOptions> ConvertOptions::parse(const QStringList &arguments, QString &error)
{
    // A fresh Parser each call, so no options or error carry over between calls.
    Parser parser;
    if (!parser.parse(arguments)) {
        error = parser.error;
        return std::nullopt;
    }
    // On success only the filled options leave the Parser; error stays untouched.
    return parser.options;
}

namespace {

// "text|rtf|docx|html" and the table's lines for each.
QString commandLineFormats()
{
    // Each format's command-line name, in DocumentFormats::all() order, joined by "|": formats
    // "text" and "rtf" give "text|rtf".
    QStringList names;
    for (const DocumentFormat &format : DocumentFormats::all())
        names << format.commandLine();
    return names.join(QLatin1Char('|'));
}

QString commandLineFormatHelp()
{
    QString help;
    // Each format's help lines are decoded as UTF-8 and concatenated with nothing between them.
    for (const DocumentFormat &format : DocumentFormats::all())
        help += QString::fromUtf8(format.commandLineHelp);
    return help;
}

} // namespace

QString ConvertOptions::helpText()
{
    // The .arg calls fill %1 and %2 of this first literal only, before the other parts are
    // appended. DocumentOptions' help goes between the --jobs entry and the -o entry.
    return QStringLiteral("Usage: yinyunxing-convert [OPTIONS] [FILE...]\n"
                          "\n"
                          "Writes Simplified Chinese text as Hanyu Pinyin with tone marks, as 音韵星 does.\n"
                          "Reads the FILEs one after another (standard input when none is given; \"-\" names it\n"
                          "among the files), converts each on its own and writes the results one after\n"
                          "another, as UTF-8, each on lines of its own.\n"
                          "Every input line gives one output line (two or more in the above/below layout).\n"
                          "\n"
                          "Options:\n"
                          "  --to %1\n"
                          "%2"
                          "        A page or document is made for each input: beside a FILE (lesson.txt gives\n"
                          "        lesson.htm or lesson.docx), into the folder -o names, or for a single input\n"
                          "        into the file -o names; standard input's goes to standard output. Their\n"
                          "        pinyin follows a rule of their own (the word table, then each character's\n"
                          "        default reading, no neutral tones), so --layout, --polyphone, --neutral,\n"
                          "        --sandhi and --all-readings do not apply; --style, --ascii-g and --v do.\n"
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
                          "  --style marks|numbers|none|zhuyin\n"
                          "        marks    tone marks: zhōnɡ ɡuó (default)\n"
                          "        numbers  tone numbers after the letters, 5 for the neutral tone:\n"
                          "                 zhonɡ1 ɡuo2 de5\n"
                          "        none     the letters alone: zhonɡ ɡuo\n"
                          "        zhuyin   Bopomofo with its tone marks, the neutral tone's dot first:\n"
                          "                 ㄓㄨㄥ ㄍㄨㄛˊ ˙ㄉㄜ\n"
                          "  --ascii-g\n"
                          "        write the letter g as ASCII g (zhong) instead of U+0261 (zhonɡ)\n"
                          "  --v\n"
                          "        write ü as v (lv4, nv); with --style numbers or none\n"
                          "  --sandhi\n"
                          "        read 一 and 不 as spoken: 一 before a fourth tone yí (一样 yí yànɡ), before\n"
                          "        the other tones yì (一天 yì tiān), alone, at the end of a word and in\n"
                          "        numbers yī (统一, 第一, 十一); 不 before a fourth tone bú (不是 bú shì)\n"
                          "  --all-readings\n"
                          "        write every reading of a character with several, joined by \"/\", the\n"
                          "        one chosen first: 银行 yín hánɡ/xínɡ\n"
                          "  --encoding utf-8|gbk\n"
                          "        the encoding of the input; without it, as the program's 导入 reads a\n"
                          "        file: by its byte-order mark, else UTF-8 when it is valid UTF-8, else\n"
                          "        GBK (a note on standard error names an input not read as UTF-8); an\n"
                          "        input that starts with {\\rtf is read as an RTF document, which carries\n"
                          "        its own; text output is always UTF-8\n"
                          "  --user-readings FILE\n"
                          "        read your own readings from FILE instead of the program's file\n"
                          "        (user-readings.txt in $XDG_DATA_HOME/yinyunxing, by default\n"
                          "        ~/.local/share/yinyunxing), which is read when it exists; its words come\n"
                          "        before the built-in tables in every mode and format. One entry a line,\n"
                          "        the word and a syllable for each of its characters: \"银行 yín hánɡ\" or\n"
                          "        \"银行 yin2 hang2\"; \"#\" starts a comment. A line that cannot be read is\n"
                          "        reported on standard error as FILE:LINE and left out\n"
                          "  --no-user-readings\n"
                          "        use the built-in tables only\n"
                          "  --jobs N\n"
                          "        convert with N threads (default: one per core; at most 256); the full,\n"
                          "        char and word layouts convert pieces of 5000 characters side by side,\n"
                          "        with the same result as one thread\n")
               .arg(commandLineFormats(), commandLineFormatHelp())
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
                         "printed pinyin, unless --ascii-g is given.\n"
                         "\n"
                         "Exit status: 0 when everything was converted; 1 when an input cannot be read, is\n"
                         "not valid in its encoding or is a broken RTF document, or the output cannot be\n"
                         "written; 2 for a mistake in the options (a size or spacing that cannot be used\n"
                         "among them). Nothing is written when an input or an option is bad.\n");
}
