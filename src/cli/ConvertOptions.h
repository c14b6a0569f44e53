#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/conversion/ConversionModes.h"
#include "core/conversion/Layout.h"

// What the command line asked for.
struct ConvertOptions
{
    enum class Encoding { Utf8, Gbk };
    // What is written (--to): the pinyin as text, or as the RTF file the program's RTF
    // export writes.
    enum class Output { Text, Rtf };

    struct OutputFormat
    {
        const char *name; // as --to takes it
        Output output;
        const char *help; // one line for --help
    };
    // Every value of --to, the default first.
    static const QList<OutputFormat> &outputFormats();

    Layout layout = Layout::FullPinyin;
    ConversionSettings modes;
    Encoding encoding = Encoding::Utf8;
    Output output = Output::Text;
    QStringList inputs; // empty: standard input; "-" also names it
    QString outputPath; // empty: standard output
    bool help = false;
    bool version = false;

    // Parses the arguments (the program name first). On a mistake returns nothing and
    // sets error to a one-line message.
    static std::optional<ConvertOptions> parse(const QStringList &arguments, QString &error);
    static QString helpText();
};
