#pragma once

#include <optional>

#include <QByteArray>
#include <QStringView>

#include "core/documents/WordDocumentSettings.h"

class Dictionary;
class ExportHost;

// The HTML and Word exports of the Chinese text: text in, bytes out. Both walk the text
// with ExportWalk, asking the host before every character whether to go on.
class DocumentExport final
{
public:
    // The page in GBK (HtmlPageWriter), perRow cells to a row; nothing when the host
    // stopped the walk.
    static std::optional<QByteArray> htmlPage(const Dictionary &dictionary, QStringView text, double perRow,
                                              ExportHost &host);

    struct WordDocument
    {
        QByteArray docx; // the .docx file; empty only when zipping failed
        bool stopped = false; // the host stopped the walk: the document holds the text up to there
        qsizetype fields = 0;
        qsizetype documentXmlBytes = 0; // size of word/document.xml
    };
    // The .docx file (WordDocumentWriter, DocxPackage); stopped half-way it holds the text
    // walked until then.
    static WordDocument wordDocument(const Dictionary &dictionary, QStringView text,
                                     const WordDocumentSettings &settings, ExportHost &host);
};
