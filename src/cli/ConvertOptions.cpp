#include "cli/ConvertOptions.h"

#include <QCommandLineParser>

namespace {

const QStringList kLayouts = {QStringLiteral("full"), QStringLiteral("char"), QStringLiteral("word"),
                              QStringLiteral("above")};

} // namespace

const QList<ConvertOptions::OutputFormat> &ConvertOptions::outputFormats()
{
    static const QList<OutputFormat> formats = {
        {"text", Output::Text, "the pinyin as UTF-8 text (default)"},
        {"rtf", Output::Rtf, "an RTF document of the pinyin in the font of the program's pinyin box"},
    };
    return formats;
}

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
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("format"), QStringLiteral("text"));
    const QCommandLineOption help(QStringList {QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({layout, polyphone, neutral, encoding, to, output, help, version});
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
    options.modes.polyphone = polyphoneModeFromSetting(polyphoneValue);

    const QString neutralValue = parser.value(neutral);
    if (neutralValue != QLatin1String("0") && neutralValue != QLatin1String("1")) {
        error = QStringLiteral("unknown neutral-tone mode \"%1\": use 0 (automatic) or 1 (none)").arg(neutralValue);
        return std::nullopt;
    }
    options.modes.neutralTone = neutralToneModeFromSetting(neutralValue);

    const QString encodingValue = parser.value(encoding).toLower();
    if (encodingValue == QLatin1String("utf-8") || encodingValue == QLatin1String("utf8")) {
        options.encoding = Encoding::Utf8;
    } else if (encodingValue == QLatin1String("gbk")) {
        options.encoding = Encoding::Gbk;
    } else {
        error = QStringLiteral("unknown encoding \"%1\": use utf-8 or gbk").arg(parser.value(encoding));
        return std::nullopt;
    }

    const QString toValue = parser.value(to).toLower();
    QStringList toNames;
    bool known = false;
    for (const OutputFormat &format : outputFormats()) {
        toNames << QLatin1String(format.name);
        if (toValue == QLatin1String(format.name)) {
            options.output = format.output;
            known = true;
        }
    }
    if (!known) {
        error = QStringLiteral("unknown output format \"%1\": use %2").arg(parser.value(to), toNames.join(u", "));
        return std::nullopt;
    }

    options.outputPath = parser.value(output);
    options.inputs = parser.positionalArguments();
    return options;
}

QString ConvertOptions::helpText()
{
    QString formats;
    QStringList names;
    for (const OutputFormat &format : outputFormats()) {
        names << QLatin1String(format.name);
        formats +=
            QStringLiteral("        %1 %2\n").arg(QLatin1String(format.name), -5).arg(QLatin1String(format.help));
    }
    return QStringLiteral("Usage: yinyunxing-convert [OPTIONS] [FILE...]\n"
                          "\n"
                          "Writes Simplified Chinese text as Hanyu Pinyin with tone marks, as 音韵星 does.\n"
                          "Reads the FILEs one after another (standard input when none is given; \"-\" names it\n"
                          "among the files), converts each on its own and writes the results one after\n"
                          "another, as UTF-8, each on lines of its own.\n"
                          "Every input line gives one output line (two or more in the above/below layout).\n"
                          "An input that starts with \"{\\rtf\" is read as an RTF document (as the program's\n"
                          "import reads it, whatever the file is called): its text is converted.\n"
                          "\n"
                          "Options:\n"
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
                          "        the encoding of the input (default utf-8); an RTF input carries its own;\n"
                          "        the output is always UTF-8\n"
                          "  --to %1\n"
                          "%2"
                          "  -o, --output FILE\n"
                          "        write to FILE instead of standard output; FILE is replaced only when\n"
                          "        everything was converted\n"
                          "  -h, --help      show this help\n"
                          "  --version       show the version\n"
                          "\n"
                          "Input line breaks may be LF or CR LF; output lines end with LF (an RTF output has a\n"
                          "paragraph per line). The letter g of the syllables is written as U+0261 (ɡ), as in\n"
                          "printed pinyin.\n"
                          "\n"
                          "Exit status: 0 when everything was converted; 1 when an input cannot be read, is\n"
                          "not valid in its encoding or is a broken RTF document, or the output cannot be\n"
                          "written; 2 for a mistake in the options. Nothing is written when an input is bad.\n")
        .arg(names.join(u'|'), formats);
}
