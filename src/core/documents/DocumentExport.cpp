/*
 * Runs the HTML and Word exports over a device or an in-memory buffer. Each export sets up its
 * writer, lets an ExportWalk feed the text into it, and then finishes the writer. The Word export
 * wraps the document part in a DocxPackage, which must be finished after the writer so that the
 * package closes around a finished document.
 */
#include "core/documents/DocumentExport.h"

#include <QBuffer>

#include "core/documents/DocxPackage.h"
#include "core/documents/ExportWalk.h"
#include "core/documents/HtmlPageWriter.h"
#include "core/documents/WordDocumentWriter.h"

DocumentExport::Outcome DocumentExport::writeHtmlPage(const Dictionary &dictionary, QStringView text, double perRow,
                                                      ExportHost &host, QIODevice &out, PinyinStyle style,
                                                      const UserReadings *userReadings)
{
    HtmlPageWriter writer(perRow, out);
    const ExportWalk walk(dictionary, ExportWalk::PairForm::UpToSpaces, style, userReadings);
    // Once the walk has stopped, finish() is not called, and the page is left as far as it was
    // walked.
    if (walk.run(text, host, writer) == ExportWalk::Outcome::Stopped)
        return Outcome::Stopped;
    return writer.finish() ? Outcome::Written : Outcome::Failed;
}

std::optional<QByteArray> DocumentExport::htmlPage(const Dictionary &dictionary, QStringView text, double perRow,
                                                   ExportHost &host, const UserReadings *userReadings)
{
    QByteArray page;
    QBuffer buffer(&page);
    buffer.open(QIODevice::WriteOnly);
    // Both Stopped and Failed give nothing here.
    if (writeHtmlPage(dictionary, text, perRow, host, buffer, {}, userReadings) != Outcome::Written)
        return std::nullopt;
    buffer.close();
    return page;
}

DocumentExport::WordDocument DocumentExport::writeWordDocument(const Dictionary &dictionary, QStringView text,
                                                               const WordDocumentSettings &settings,
                                                               ExportHost &host, QIODevice &out,
                                                               PinyinStyle style, const UserReadings *userReadings)
{
    WordDocument result;
    DocxPackage package(out);
    QIODevice *documentXml = package.beginDocument();
    // Without a document part nothing is walked, and the result stays not written with an empty
    // docx.
    if (!documentXml)
        return result;
    WordDocumentWriter writer(settings, *documentXml);
    const ExportWalk walk(dictionary, ExportWalk::PairForm::Window, style, userReadings);
    result.stopped = walk.run(text, host, writer) == ExportWalk::Outcome::Stopped;
    // finish() is called after a stopped walk too, so the text walked so far ends as a whole
    // document.
    const bool documentWritten = writer.finish();
    result.fields = writer.guideCount();
    result.documentXmlBytes = writer.bytesWritten();
    // package.finish() runs first, so the package is closed even when the document part failed.
    result.written = package.finish(WordDocumentWriter::stylesXml(settings)) && documentWritten;
    return result;
}

DocumentExport::WordDocument DocumentExport::wordDocument(const Dictionary &dictionary, QStringView text,
                                                          const WordDocumentSettings &settings, ExportHost &host,
                                                          const UserReadings *userReadings)
{
    QByteArray docx;
    WordDocument result;
    {
        QBuffer buffer(&docx);
        buffer.open(QIODevice::WriteOnly);
        result = writeWordDocument(dictionary, text, settings, host, buffer, {}, userReadings);
    }
    if (result.written)
        result.docx = std::move(docx);
    return result;
}
