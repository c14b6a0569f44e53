#pragma once

#include <span>

#include <QStringView>

#include "core/documents/DocumentExport.h"
#include "core/documents/TextFile.h"
#include "core/documents/WordDocumentSettings.h"

class Dictionary;
class ExportHost;
class PinyinContent;
class QIODevice;

// The kinds of document the program writes, in the order of the 输出 menu.
enum class DocumentFormatId { Text, Rtf, WordDocument, HtmlPage };

// What a format is made of: the pinyin as converted (the pinyin box, the converter's
// output), or the Chinese text walked afresh by the exports' own rule.
enum class DocumentSource { Pinyin, Chinese };

// Where the window writes it: into a file the user names in the save dialog, through the
// page dialog Form15 (name and characters per row), or as a new file in the user's
// documents folder, opened at once.
enum class DocumentPlace { ChosenFile, PageDialog, DocumentsFolder };

// The settings a format takes beyond its content.
enum class DocumentSettingsKind {
    None,
    CharactersPerRow, // --per-row, the page dialog's 每行字数
    WordDocument, // [拼音输出]: fonts, sizes, spacing, arrangement
};

// Everything a writer may read. A format reads pinyin or chinese as its source says.
struct DocumentContent
{
    const PinyinContent *pinyin = nullptr;
    QStringView chinese; // line breaks as CR LF
    const Dictionary *dictionary = nullptr;
    const UserReadings *userReadings = nullptr; // read before the tables; none: the tables only
    double perRow = 17;
    WordDocumentSettings word;
    TextFile::Choice textEncoding = TextFile::Choice::Utf8; // of the text file
    ExportHost *host = nullptr; // progress and 停止 of a walk; none: a quiet one
    PinyinStyle style {}; // of the page's and the document's syllables
};

struct WrittenDocument
{
    DocumentExport::Outcome outcome = DocumentExport::Outcome::Written;
    // Characters of the text file that GBK lacks, each written as "?".
    qsizetype replaced = 0;
    bool ok() const { return outcome == DocumentExport::Outcome::Written; }
};

// One row of the table of formats. A new format is a row here and its writer; the
// 输出 menu, the window's save commands and the converter's --to read the table.
struct DocumentFormat
{
    DocumentFormatId id;
    const char *menuObjectName; // the menu entry's object name
    const char16_t *menuEntry; // its caption
    const char *suffix; // of the file, without the dot
    const char *commandLineName; // --to NAME
    const char *commandLineHelp; // lines under --to in --help, each indented by 8 spaces
    DocumentSource source;
    DocumentPlace place;
    DocumentSettingsKind settings;
    WrittenDocument (*write)(const DocumentContent &content, QIODevice &out);

    QString caption() const { return QString::fromUtf16(menuEntry); }
    QString fileSuffix() const { return QString::fromLatin1(suffix); }
    QString commandLine() const { return QString::fromLatin1(commandLineName); }
};

class DocumentFormats final
{
public:
    static std::span<const DocumentFormat> all();
    static const DocumentFormat &of(DocumentFormatId id);
    // --to NAME, without case; null for an unknown name.
    static const DocumentFormat *byCommandLineName(QStringView name);
    // The format a file of the save dialog is written in by its suffix (without case);
    // null when no format saved there has it.
    static const DocumentFormat *chosenFileFormatOfSuffix(QStringView suffix);
    // "text, rtf, docx or html": the names of --to for messages and help.
    static QString commandLineNames(const QString &lastJoin = QStringLiteral(" or "));
};
