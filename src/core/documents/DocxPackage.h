#pragma once

#include <QByteArray>

// The .docx file: the document and its styles zipped with the parts that tie them
// together ([Content_Types].xml, _rels/.rels, word/_rels/document.xml.rels).
class DocxPackage final
{
public:
    // The whole file. Every entry carries the same fixed time, so that the same document
    // gives the same bytes. Empty only when zipping failed (out of memory).
    static QByteArray zip(const QByteArray &documentXml, const QByteArray &stylesXml);
};
