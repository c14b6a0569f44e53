#include "core/documents/DocumentExport.h"

#include "core/documents/DocxPackage.h"
#include "core/documents/ExportWalk.h"
#include "core/documents/HtmlPageWriter.h"
#include "core/documents/WordDocumentWriter.h"

std::optional<QByteArray> DocumentExport::htmlPage(const Dictionary &dictionary, QStringView text, double perRow,
                                                   ExportHost &host)
{
    HtmlPageWriter writer(perRow);
    const ExportWalk walk(dictionary, ExportWalk::PairForm::UpToSpaces);
    if (walk.run(text, host, writer) == ExportWalk::Outcome::Stopped)
        return std::nullopt;
    return writer.finish();
}

DocumentExport::WordDocument DocumentExport::wordDocument(const Dictionary &dictionary, QStringView text,
                                                          const WordDocumentSettings &settings, ExportHost &host)
{
    WordDocumentWriter writer(settings);
    const ExportWalk walk(dictionary, ExportWalk::PairForm::Window);
    WordDocument result;
    result.stopped = walk.run(text, host, writer) == ExportWalk::Outcome::Stopped;
    result.fields = writer.fieldCount();
    const QByteArray documentXml = writer.finish();
    result.documentXmlBytes = documentXml.size();
    result.docx = DocxPackage::zip(documentXml, WordDocumentWriter::stylesXml(settings));
    return result;
}
