/*
 * Lists the four output formats in one table: each has its id, names, file suffix, help text,
 * where its content comes from, where it is saved, its settings kind and the function that writes
 * it. Lookups go through the table in order and return the first match. The writers take a
 * DocumentContent and a device, and report in a WrittenDocument.
 */
#include "core/documents/DocumentFormats.h"

#include <array>

#include <QIODevice>

#include "core/conversion/AboveBelowWriter.h"
#include "core/documents/ExportHost.h"
#include "core/documents/PinyinContent.h"
#include "core/documents/RtfWriter.h"

namespace {

WrittenDocument bytesWritten(const QByteArray &bytes, QIODevice &out)
{
    WrittenDocument written;
    // Any short write counts as a failure; otherwise the outcome stays as WrittenDocument starts
    // it.
    if (out.write(bytes) != bytes.size())
        written.outcome = DocumentExport::Outcome::Failed;
    return written;
}

WrittenDocument writeText(const DocumentContent &content, QIODevice &out)
{
    const TextFile::Written encoded = TextFile::encode(content.pinyin->plainText(), content.textEncoding);
    WrittenDocument written = bytesWritten(encoded.bytes, out);
    // The encoder's report of replaced characters is handed on with the written document.
    written.replaced = encoded.replaced;
    return written;
}

WrittenDocument writeRtf(const DocumentContent &content, QIODevice &out)
{
    const RichDocument document = content.pinyin->document();
    RtfWriter::Options options;
    if (content.pinyin->isAboveBelow()) {
        // Every line pair whole: on one page, and on a page as wide as its longest line.
        const QString text = document.plainText();
        qsizetype widest = 0;
        for (const QStringView line : QStringView(text).split(u'\n'))
            widest = qMax(widest, AboveBelowWriter::columns(line));
        // Columns of the largest font in the document; 12 pt where none is given.
        double pointSize = 0;
        for (const RichParagraph &paragraph : document.paragraphs)
            for (const TextRun &run : paragraph.runs)
                pointSize = qMax(pointSize, run.format.pointSize);
        options.page = RtfWriter::pageHolding(widest, pointSize > 0 ? pointSize : 12);
        options.keepLinePairs = true;
    }
    return bytesWritten(RtfWriter::write(document, options), out);
}

WrittenDocument writeWordDocument(const DocumentContent &content, QIODevice &out)
{
    ExportHost quiet;
    // When the content gives no host, a local ExportHost is used for the walk.
    ExportHost &host = content.host ? *content.host : quiet;
    const DocumentExport::WordDocument document =
        DocumentExport::writeWordDocument(*content.dictionary, content.chinese, content.word, host, out,
                                          content.style, content.userReadings);
    WrittenDocument written;
    // Stopped half-way, the document of the text walked so far is whole and kept.
    written.outcome = document.written ? DocumentExport::Outcome::Written : DocumentExport::Outcome::Failed;
    return written;
}

WrittenDocument writeHtmlPage(const DocumentContent &content, QIODevice &out)
{
    ExportHost quiet;
    ExportHost &host = content.host ? *content.host : quiet;
    WrittenDocument written;
    // The outcome is passed through as it is, so a stopped walk reports Stopped here, unlike the
    // Word document.
    written.outcome = DocumentExport::writeHtmlPage(*content.dictionary, content.chinese, content.perRow, host, out,
                                                     content.style, content.userReadings);
    return written;
}

// The order of these entries is the order of all() and of the names that commandLineNames() lists.
const std::array<DocumentFormat, 4> kFormats = {{
    {DocumentFormatId::Text, "wenben", u"输出为文本文件(*.txt)", "txt", "text",
     "        text  the pinyin as text, in the layout of --layout (default)\n", DocumentSource::Pinyin,
     DocumentPlace::ChosenFile, DocumentSettingsKind::None, &writeText},
    {DocumentFormatId::Rtf, "rtf", u"输出为文本文件(*.rtf)", "rtf", "rtf",
     "        rtf   the same as an RTF document, in the font of the program's pinyin box\n"
     "              (a paragraph per line), as its 输出 writes it\n",
     DocumentSource::Pinyin, DocumentPlace::ChosenFile, DocumentSettingsKind::None, &writeRtf},
    {DocumentFormatId::WordDocument, "doc", u"输出为word文件(*.doc)", "docx", "docx",
     "        docx  a Word document in which every hanzi stands under its pinyin, as\n"
     "              Word's phonetic guide shows it\n",
     DocumentSource::Chinese, DocumentPlace::DocumentsFolder, DocumentSettingsKind::WordDocument, &writeWordDocument},
    {DocumentFormatId::HtmlPage, "htm", u"输出为htm文件(*.htm)", "htm", "html",
     "        html  a web page (GBK) of cells, each a character under its pinyin, in rows\n", DocumentSource::Chinese,
     DocumentPlace::PageDialog, DocumentSettingsKind::CharactersPerRow, &writeHtmlPage},
}};

} // namespace

std::span<const DocumentFormat> DocumentFormats::all()
{
    return kFormats;
}

// An id with no entry in the table reaches Q_UNREACHABLE.
const DocumentFormat &DocumentFormats::of(DocumentFormatId id)
{
    for (const DocumentFormat &format : kFormats)
        if (format.id == id)
            return format;
    Q_UNREACHABLE();
}

const DocumentFormat *DocumentFormats::byCommandLineName(QStringView name)
{
    for (const DocumentFormat &format : kFormats)
        if (name.compare(QLatin1String(format.commandLineName), Qt::CaseInsensitive) == 0)
            return &format;
    return nullptr;
}

const DocumentFormat *DocumentFormats::chosenFileFormatOfSuffix(QStringView suffix)
{
    // Only the text and RTF entries are saved to a chosen file, so only those two can match a
    // suffix.
    for (const DocumentFormat &format : kFormats)
        if (format.place == DocumentPlace::ChosenFile
            && suffix.compare(QLatin1String(format.suffix), Qt::CaseInsensitive) == 0)
            return &format;
    return nullptr;
}

QString DocumentFormats::commandLineNames(const QString &lastJoin)
{
    QString names;
    // Four entries with lastJoin " or " give "A, B, C or D", where each letter is that entry's
    // commandLine().
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        if (i > 0)
            names += i + 1 == kFormats.size() ? lastJoin : QStringLiteral(", ");
        names += kFormats[i].commandLine();
    }
    return names;
}
