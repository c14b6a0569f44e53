#pragma once

#include <optional>

#include <QByteArray>
#include <QStringView>

#include "core/documents/WordDocumentSettings.h"
#include "core/pinyin/PinyinStyle.h"

class Dictionary;
class ExportHost;
class QIODevice;
class UserReadings;

// The HTML and Word exports of the Chinese text: text in, bytes out (the user's own
// readings, when given, read before the tables). Both walk the text
// with ExportWalk, asking the host before every character whether to go on, and write
// into a device as they go, so that a long text is never held twice.
class DocumentExport final
{
public:
    enum class Outcome {
        Written,
        Stopped, // the host stopped the walk
        Failed, // the device refused some of the bytes
    };

    // The page in GBK (HtmlPageWriter), perRow cells to a row. Stopped half-way, out holds
    // the part of the page walked so far, which the caller throws away.
    static Outcome writeHtmlPage(const Dictionary &dictionary, QStringView text, double perRow, ExportHost &host,
                                 QIODevice &out, PinyinStyle style = {},
                                 const UserReadings *userReadings = nullptr);
    // The same in memory; nothing when the host stopped the walk.
    static std::optional<QByteArray> htmlPage(const Dictionary &dictionary, QStringView text, double perRow,
                                              ExportHost &host, const UserReadings *userReadings = nullptr);

    struct WordDocument
    {
        QByteArray docx; // wordDocument(): the .docx file; empty only when zipping failed
        bool written = false; // the whole file went out (a stopped walk included)
        bool stopped = false; // the host stopped the walk: the document holds the text up to there
        qsizetype fields = 0; // phonetic guides (rubies or fields)
        qint64 documentXmlBytes = 0; // size of word/document.xml
    };
    // The .docx file (WordDocumentWriter, DocxPackage) written into out; stopped half-way
    // it holds the text walked until then, as a whole document.
    static WordDocument writeWordDocument(const Dictionary &dictionary, QStringView text,
                                          const WordDocumentSettings &settings, ExportHost &host, QIODevice &out,
                                          PinyinStyle style = {}, const UserReadings *userReadings = nullptr);
    // The same in memory, in docx.
    static WordDocument wordDocument(const Dictionary &dictionary, QStringView text,
                                     const WordDocumentSettings &settings, ExportHost &host,
                                     const UserReadings *userReadings = nullptr);
};
