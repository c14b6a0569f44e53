/*
 * Turns the page and Word-document command-line options into a DocumentOptions value. options()
 * declares --per-row and one option per kWordOptions row, each with its setting's default as its
 * default value, so the parser always has a value to hand back. read() first rejects any option
 * the chosen format's settings kind does not take. It then checks --per-row and --arrangement
 * itself and leaves the other word settings to WordDocumentSettings::fromTexts, whose reported
 * problem becomes a message naming both the option and its setting. helpText() fills its defaults
 * from the same setting entries.
 */
#include "cli/DocumentOptions.h"

#include <cmath>

#include <QCommandLineParser>
#include <QLocale>

#include "core/documents/HtmlPageWriter.h"

namespace {

// Ties one command-line option to the setting entry of the same meaning; valueName is the
// placeholder the option shows for its value.
struct WordOption
{
    const char *name;
    const char *valueName;
    const Settings::Entry &entry;
};

// Each option stands for the setting of the same meaning.
const WordOption kWordOptions[] = {
    {"hanzi-font", "name", Settings::outputCharacterFont},   {"pinyin-font", "name", Settings::outputPinyinFont},
    {"hanzi-size", "points", Settings::outputCharacterSize}, {"pinyin-size", "points", Settings::outputPinyinSize},
    {"spacing", "points", Settings::outputSpacing},          {"arrangement", "0|1", Settings::outputArrangement},
};

const char kPerRow[] = "per-row";

// Matches on the setting's key rather than on the entry's address; an entry with no option gives
// an empty string.
QString optionFor(const Settings::Entry &entry)
{
    for (const WordOption &option : kWordOptions)
        if (option.entry.key == entry.key)
            return QStringLiteral("--") + QLatin1String(option.name);
    return {};
}

// "--to html", or "--to a or --to b" when several formats take these settings.
QString formatsTaking(DocumentSettingsKind kind)
{
    // Names follow the order of DocumentFormats::all(); the result is empty if no format takes
    // kind.
    QStringList names;
    for (const DocumentFormat &format : DocumentFormats::all())
        if (format.settings == kind)
            names << QStringLiteral("--to ") + format.commandLine();
    return names.join(QStringLiteral(" or "));
}

} // namespace

QList<QCommandLineOption> DocumentOptions::options()
{
    QList<QCommandLineOption> list;
    // --per-row has no setting entry, so its default 17 is written here, as it is in
    // DocumentOptions::perRow, the help text and the error message.
    list << QCommandLineOption(QLatin1String(kPerRow), QString(), QStringLiteral("number"), QStringLiteral("17"));
    for (const WordOption &option : kWordOptions)
        list << QCommandLineOption(QLatin1String(option.name), QString(), QLatin1String(option.valueName),
                                   option.entry.defaultValue.toString());
    return list;
}

std::optional<DocumentOptions> DocumentOptions::read(const QCommandLineParser &parser, DocumentSettingsKind kind,
                                                     QString &error)
{
    const QString perRowName = QLatin1String(kPerRow);
    // isSet counts only options given on the command line, so the defaults from options() never
    // trip this check.
    if (kind != DocumentSettingsKind::CharactersPerRow && parser.isSet(perRowName)) {
        error =
            QStringLiteral("--per-row applies to %1 only").arg(formatsTaking(DocumentSettingsKind::CharactersPerRow));
        return std::nullopt;
    }
    for (const WordOption &option : kWordOptions) {
        // The first misplaced option in table order is the one reported.
        if (kind != DocumentSettingsKind::WordDocument && parser.isSet(QLatin1String(option.name))) {
            error = QStringLiteral("--%1 applies to %2 only")
                        .arg(QLatin1String(option.name), formatsTaking(DocumentSettingsKind::WordDocument));
            return std::nullopt;
        }
    }

    DocumentOptions options;
    bool ok = false;
    // Unset, this is the default "17" from options(), which passes the checks below.
    const QString perRow = parser.value(perRowName);
    // The C locale makes "12.5" parse the same under any user locale, and trimming accepts " 12.5
    // ". "0", a negative number or a non-finite result is rejected below, as is anything above
    // HtmlPageWriter::kMaxPerRow.
    options.perRow = QLocale::c().toDouble(perRow.trimmed(), &ok);
    if (!ok || !std::isfinite(options.perRow) || options.perRow <= 0 || options.perRow > HtmlPageWriter::kMaxPerRow) {
        error = QStringLiteral("--per-row \"%1\": use a number of characters above 0, at most %2 (default 17)")
                    .arg(perRow)
                    .arg(HtmlPageWriter::kMaxPerRow);
        return std::nullopt;
    }

    // Compared exactly, without trimming: "1 " is rejected, unlike a padded --per-row.
    const QString arrangement = parser.value(QStringLiteral("arrangement"));
    if (arrangement != QLatin1String("0") && arrangement != QLatin1String("1")) {
        error = QStringLiteral("unknown arrangement \"%1\": use 0 (pinyin above the characters) or 1 "
                               "(characters above the pinyin)")
                    .arg(arrangement);
        return std::nullopt;
    }
    WordDocumentSettings::Texts texts;
    texts.characterFont = parser.value(QStringLiteral("hanzi-font"));
    texts.pinyinFont = parser.value(QStringLiteral("pinyin-font"));
    texts.characterSize = parser.value(QStringLiteral("hanzi-size"));
    texts.pinyinSize = parser.value(QStringLiteral("pinyin-size"));
    texts.spacing = parser.value(QStringLiteral("spacing"));
    texts.arrangement = arrangement;
    // The code reads problem.entry and problem.value only after fromTexts fails; spacing with an
    // empty value is just the starting value.
    WordDocumentSettings::Problem problem {Settings::outputSpacing, {}};
    const std::optional<WordDocumentSettings> word = WordDocumentSettings::fromTexts(texts, problem);
    if (!word) {
        // Spacing has its own range, from -kMaxSpacing to kMaxSpacing and not only whole points;
        // any other failing entry gets the whole-point size range.
        const QString wanted = problem.entry.key == Settings::outputSpacing.key
            ? QStringLiteral("use a number of points from %1 to %2")
                  .arg(-WordDocumentSettings::kMaxSpacing)
                  .arg(WordDocumentSettings::kMaxSpacing)
            : QStringLiteral("use a whole number of points from %1 to %2")
                  .arg(WordDocumentSettings::kMinSize)
                  .arg(WordDocumentSettings::kMaxSize);
        // For example, --hanzi-size x gives: --hanzi-size "x": use a whole number of points from
        // kMinSize to kMaxSize, followed by the setting's section and key in brackets.
        error = QStringLiteral("%1 \"%2\": %3 (the setting [%4] %5)")
                    .arg(optionFor(problem.entry), problem.value, wanted, problem.entry.section.toString(),
                         problem.entry.key.toString());
        return std::nullopt;
    }
    options.word = *word;
    return options;
}

QString DocumentOptions::helpText()
{
    // Each default is shown as its setting's default value turned to text, so the help follows the
    // same entries that options() uses.
    const auto fallback = [](const Settings::Entry &entry) { return entry.defaultValue.toString(); };
    return QStringLiteral("  --per-row N\n"
                          "        html: characters to a row of the page (default 17)\n"
                          "  --hanzi-font NAME, --pinyin-font NAME\n"
                          "        docx: the fonts of the characters and of the pinyin (default %1, %2)\n"
                          "  --hanzi-size N, --pinyin-size N\n"
                          "        docx: their sizes, whole points from 1 to 1638 (default %3, %4)\n"
                          "  --spacing N\n"
                          "        docx: the upper line is raised by N + 18 points (default %5)\n"
                          "  --arrangement 0|1\n"
                          "        docx: 0 pinyin above the characters (default), 1 characters above the pinyin\n"
                          "        (these six are the settings [拼音输出] 汉字字体, 拼音字体, 汉字字号, 拼音字号,\n"
                          "        汉拼间距 and 输出方式 of the program's option.ini)\n")
        .arg(fallback(Settings::outputCharacterFont), fallback(Settings::outputPinyinFont),
             fallback(Settings::outputCharacterSize), fallback(Settings::outputPinyinSize),
             fallback(Settings::outputSpacing));
}
