#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "cli/DocumentOptions.h"
#include "core/conversion/ConversionModes.h"
#include "core/conversion/Layout.h"
#include "core/documents/DocumentFormats.h"

// What the command line asked for.
struct ConvertOptions
{
    // Whose readings come before the tables: the user's file, the one --user-readings
    // names, or none (--no-user-readings).
    enum class UserReadingsSource { UsersFile, GivenFile, None };

    // Detected: as the program's 导入 reads a file (a byte-order mark, else UTF-8 when the
    // bytes are valid UTF-8, else GBK); --encoding forces one.
    enum class Encoding { Detected, Utf8, Gbk };

    // What --to makes: a row of the table of formats (the pinyin as text by default).
    const DocumentFormat *target = &DocumentFormats::of(DocumentFormatId::Text);
    DocumentOptions document; // the settings of the format (--per-row, --hanzi-font …)
    Layout layout = Layout::FullPinyin;
    ConversionSettings modes;
    Encoding encoding = Encoding::Detected;
    UserReadingsSource userReadings = UserReadingsSource::UsersFile;
    QString userReadingsPath; // GivenFile
    QStringList inputs; // empty: standard input; "-" also names it
    QString outputPath; // empty: standard output
    static constexpr int kMaxJobs = 256;
    int jobs = 0; // threads converting chunks; 0: one per core
    bool help = false;
    bool version = false;

    // Parses the arguments (the program name first). On a mistake returns nothing and
    // sets error to a one-line message.
    static std::optional<ConvertOptions> parse(const QStringList &arguments, QString &error);
    static QString helpText();
};
