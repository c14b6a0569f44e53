#include "core/documents/DocxPackage.h"

#include <utility>

#include <QBuffer>
#include <QDateTime>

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

bool add(QuaZip &zip, const char *name, const QByteArray &content)
{
    QuaZipNewInfo info(QString::fromLatin1(name));
    info.dateTime = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    info.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QuaZipFile file(&zip);
    // The fastest deflate: the document XML repeats itself so much that it still shrinks
    // to about a twentieth of its size (a quarter larger than at the default level), several
    // times faster. After 停止 the part walked is zipped before the document opens, and
    // this is the time waited for.
    if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_BEST_SPEED))
        return false;
    const bool written = file.write(content) == content.size();
    file.close();
    return written && file.getZipError() == 0;
}

} // namespace

QByteArray DocxPackage::zip(const QByteArray &documentXml, const QByteArray &stylesXml)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate))
            return {};
        const bool ok = add(zip, "[Content_Types].xml", kContentTypes) && add(zip, "_rels/.rels", kPackageRelationships)
            && add(zip, "word/document.xml", documentXml)
            && add(zip, "word/_rels/document.xml.rels", kDocumentRelationships)
            && add(zip, "word/styles.xml", stylesXml);
        zip.close();
        if (!ok || zip.getZipError() != 0)
            return {};
    }
    return bytes;
}
