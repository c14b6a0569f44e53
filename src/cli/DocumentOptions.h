#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "core/documents/DocumentFormats.h"
#include "core/documents/WordDocumentSettings.h"

class QCommandLineOption;
class QCommandLineParser;

// The options of the page and the Word document: --per-row for the page, and one for each
// setting of [拼音输出] for the document, with option.ini's defaults.
struct DocumentOptions
{
    double perRow = 17;
    WordDocumentSettings word;

    static QList<QCommandLineOption> options();
    // Reads and checks the options of the settings the format asked for takes; an option
    // of other settings is a mistake. On a mistake returns nothing and sets error to a
    // one-line message that names the option and its setting.
    static std::optional<DocumentOptions> read(const QCommandLineParser &parser, DocumentSettingsKind kind,
                                               QString &error);
    static QString helpText();
};
