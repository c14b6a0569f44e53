// Measures how LibreOffice laid out a document with a phonetic guide: for each pair of a
// document (.docx or the above/below .rtf) and the PDF LibreOffice printed of it, one
// line of figures, with the checks of DocumentRenderingTest:
//   document-rendering-bench FILE.docx FILE.pdf [FILE.rtf FILE.pdf ...]
#include <cstdio>

#include <QFile>
#include <QFileInfo>

#include <quazip.h>
#include <quazipfile.h>

#include "core/conversion/AboveBelowWriter.h"
#include "core/documents/RtfReader.h"
#include "support/PdfFonts.h"
#include "support/RenderedLayout.h"

namespace {

GuideStreams streamsOf(const QString &document)
{
    if (document.endsWith(QLatin1String(".docx"))) {
        QuaZip zip(document);
        if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("word/document.xml")))
            return {};
        QuaZipFile file(&zip);
        return file.open(QIODevice::ReadOnly) ? guideStreamsOfDocumentXml(file.readAll()) : GuideStreams();
    }
    QFile file(document);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const RtfReader::Result read = RtfReader::read(file.readAll());
    return guideStreamsOfLinePairs(read.document.plainText().split(u'\n'), &AboveBelowWriter::columns);
}

} // namespace

int main(int argc, char *argv[])
{
    std::printf("%-28s %6s %9s %7s %8s %11s %7s %8s  %s\n", "document", "chars", "offset pt", "share",
                "touching", "off-centre", "broken", "missing", "Japanese faces");
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString document = QString::fromLocal8Bit(argv[i]);
        const QString pdf = QString::fromLocal8Bit(argv[i + 1]);
        QString error;
        const RenderedGeometry geometry = measureLayout(pdfWords(pdf, error), streamsOf(document));
        const PdfFontReport fonts = pdfFontReport(pdf);
        QStringList japanese = fonts.japanese;
        japanese.removeDuplicates();
        std::printf("%-28s %6d %9.2f %7.2f %8d %11d %7d %8d  %s\n", qPrintable(QFileInfo(document).fileName()),
                    geometry.links, geometry.largestOffset, geometry.largestOffsetShare, geometry.touching,
                    geometry.offCentre, geometry.broken, geometry.missing,
                    japanese.isEmpty() ? "none" : qPrintable(QString::number(japanese.size()) + QStringLiteral(" glyphs, e.g. ") + japanese.first()));
        if (!error.isEmpty())
            std::printf("  %s\n", qPrintable(error));
    }
    return 0;
}
