/*
 * Builds a .docx archive on a QuaZip over the caller's device in two stages. beginDocument opens
 * the zip, writes the three fixed content-type and relationship parts, and leaves
 * word/document.xml open for the caller to stream into. finish closes that entry, adds
 * word/styles.xml and closes the archive. The helpers open and add give every entry the same time,
 * permissions and compression level. m_ok carries the first failure from beginDocument to finish,
 * and m_document is the single entry held open between the two calls.
 */
#include "core/documents/DocxPackage.h"

#include <QDateTime>
#include <QIODevice>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {

const char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>";

const char kPackageRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

const char kDocumentRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/>"
    "</Relationships>";

// Opens a new entry for writing, with no password, a fixed timestamp, read-write for the owner and
// read-only for group and others.
bool open(QuaZipFile &file, const char *name)
{
    QuaZipNewInfo info(QString::fromLatin1(name));
    info.dateTime = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The fastest deflate: the document XML repeats itself so much that it still shrinks
    // to about a twentieth of its size (a quarter larger than at the default level), several
    // times faster. After 停止 the part walked is zipped before the document opens, and
    // this is the time waited for.
    return file.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_BEST_SPEED);
}

// Writes one whole entry. It fails if the entry cannot be opened, if fewer bytes than the content
// were taken, or if closing leaves a zip error; once opened, the entry is closed in every case.
bool add(QuaZip &zip, const char *name, const QByteArray &content)
{
    QuaZipFile file(&zip);
    if (!open(file, name))
        return false;
    const bool written = file.write(content) == content.size();
    file.close();
    return written && file.getZipError() == 0;
}

} // namespace

DocxPackage::DocxPackage(QIODevice &out)
    : m_zip(std::make_unique<QuaZip>(&out))
{
}

// Drops the document entry before the archive closes, so an entry left open by a caller that never
// reached finish is closed first; after finish, both steps do nothing.
DocxPackage::~DocxPackage()
{
    m_document.reset();
    if (m_zip->isOpen())
        m_zip->close();
}

QIODevice *DocxPackage::beginDocument()
{
    // The stages short-circuit: a refused open, or the first part that fails, stops the rest, and
    // m_ok stays false so that finish later returns false.
    m_ok = m_zip->open(QuaZip::mdCreate) && add(*m_zip, "[Content_Types].xml", kContentTypes)
        && add(*m_zip, "_rels/.rels", kPackageRelationships)
        && add(*m_zip, "word/_rels/document.xml.rels", kDocumentRelationships);
    if (!m_ok)
        return nullptr;
    m_document = std::make_unique<QuaZipFile>(m_zip.get());
    if (!open(*m_document, "word/document.xml")) {
        m_ok = false;
        return nullptr;
    }
    return m_document.get();
}

bool DocxPackage::finish(const QByteArray &stylesXml)
{
    // Nothing is written when beginDocument failed or was never called, or when finish already ran
    // (it resets m_document).
    if (!m_ok || !m_document)
        return false;
    // The document entry is closed and its error checked before the styles are added as the last
    // entry; the final close of the archive also has its error checked for the result.
    m_document->close();
    m_ok = m_document->getZipError() == 0 && add(*m_zip, "word/styles.xml", stylesXml);
    m_document.reset();
    m_zip->close();
    return m_ok && m_zip->getZipError() == 0;
}
