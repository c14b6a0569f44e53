#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

class QIODevice;
class QuaZip;
class QuaZipFile;

// The .docx file, zipped into a device as it is made: the parts that tie the document
// together ([Content_Types].xml, _rels/.rels, word/_rels/document.xml.rels), the document
// itself, written by the caller while it is open, and its styles. Every entry carries the
// same fixed time, so that the same document gives the same bytes. A device that cannot
// seek (a pipe) gets each entry's sizes after its data.
//
//   DocxPackage package(file);
//   QIODevice *document = package.beginDocument();   // write word/document.xml into it
//   package.finish(stylesXml);
class DocxPackage final
{
public:
    explicit DocxPackage(QIODevice &out);
    ~DocxPackage();
    DocxPackage(const DocxPackage &) = delete;
    DocxPackage &operator=(const DocxPackage &) = delete;

    // Writes the parts before the document and opens word/document.xml; nothing when the
    // device refused them.
    QIODevice *beginDocument();
    // Closes the document, writes the styles and closes the zip; false when something could
    // not be written.
    bool finish(const QByteArray &stylesXml);

private:
    std::unique_ptr<QuaZip> m_zip;
    std::unique_ptr<QuaZipFile> m_document;
    bool m_ok = true;
};
