// yinyunxing-convert: the conversion of 音韵星 on the command line.
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QThread>

#include "cli/ConvertOptions.h"
#include "cli/DocumentOutput.h"
#include "cli/StreamHost.h"
#include "core/ProductInfo.h"
#include "core/conversion/ChunkedConversion.h"
#include "core/conversion/ConversionDriver.h"
#include "core/dictionary/Dictionary.h"
#include "core/documents/RtfReader.h"
#include "core/documents/RtfWriter.h"
#include "core/text/TextDecoding.h"

namespace {

int fail(const QString &message, int status)
{
    std::fprintf(stderr, "yinyunxing-convert: %s\n", qPrintable(message));
    return status;
}

// The RTF export's font: the pinyin box's, 宋体 12 pt, or for the above/below layout the
// face that keeps the columns, GNU Unifont at 16 pixels (12 pt).
CharFormat pinyinBoxFormat(Layout layout)
{
    CharFormat format;
    format.fontFamily = layout == Layout::AboveBelow ? QStringLiteral("Unifont") : QStringLiteral("宋体");
    format.pointSize = 12;
    return format;
}

QString rtfProblem(const RtfReader::Result &result)
{
    const QString what = result.error == RtfReader::Error::TooDeep
        ? QStringLiteral("groups nested deeper than %1").arg(RtfReader::kMaxDepth)
        : QStringLiteral("it ends inside a group");
    return QStringLiteral("%1 at byte offset %2").arg(what).arg(result.errorOffset);
}

} // namespace

int main(int argc, char *argv[])
{
#if defined(__GLIBC__)
    // The input, its decoded text and the chunks' buffers are large blocks, which the C
    // library would otherwise map afresh and give back at every turn; every new page
    // costs a fault in the kernel. Kept in the heap, freed blocks serve the next ones.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = ConvertOptions::parse(QCoreApplication::arguments(), error);
    if (!options)
        return fail(error + QStringLiteral(" (see --help)"), 2);
    if (options->help) {
        std::fputs(ConvertOptions::helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("yinyunxing-convert %s\n", qPrintable(ProductInfo::version()));
        return 0;
    }

    // Every input is read and checked before anything is written. "-" is standard input.
    QStringList texts;
    const QStringList inputs = options->inputs.isEmpty() ? QStringList {QStringLiteral("-")} : options->inputs;
    if (inputs.count(QStringLiteral("-")) > 1)
        return fail(QStringLiteral("standard input (\"-\") can be read only once"), 2);
    for (const QString &path : inputs) {
        QFile file;
        const bool standardInput = path == QLatin1String("-");
        const QString name = standardInput ? QStringLiteral("standard input") : path;
        const bool opened = standardInput ? file.open(stdin, QIODevice::ReadOnly)
                                          : (file.setFileName(path), file.open(QIODevice::ReadOnly));
        if (!opened)
            return fail(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()), 1);
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()), 1);
        // An RTF document is known by its start, as the program's import knows it.
        if (RtfReader::looksLikeRtf(bytes)) {
            const RtfReader::Result rtf = RtfReader::read(bytes);
            if (!rtf.ok())
                return fail(QStringLiteral("%1 is a broken RTF document: %2").arg(name, rtfProblem(rtf)), 1);
            bytes = QByteArray();
            texts << TextDecoding::withCrLf(rtf.document.plainText());
            continue;
        }
        const bool utf8 = options->encoding == ConvertOptions::Encoding::Utf8;
        const int jobs = options->jobs > 0 ? options->jobs : QThread::idealThreadCount();
        TextDecoding::Result decoded =
            utf8 ? TextDecoding::utf8WithCrLf(std::move(bytes), jobs) : TextDecoding::gbk(bytes);
        if (!decoded.ok())
            return fail(QStringLiteral("%1 is not valid %2: bad byte at offset %3 (0x%4)")
                            .arg(name, utf8 ? QStringLiteral("UTF-8") : QStringLiteral("GBK"))
                            .arg(decoded.errorOffset)
                            .arg(decoded.badByte, 2, 16, QLatin1Char('0')),
                        1);
        bytes = QByteArray(); // a large input is held once at a time, not twice
        texts << (utf8 ? decoded.text : TextDecoding::withCrLf(decoded.text));
    }

    const Dictionary dictionary(TableTexts::embeddedForConversion());
    if (options->target == ConvertOptions::Target::Html || options->target == ConvertOptions::Target::Docx) {
        const auto kind = options->target == ConvertOptions::Target::Html ? DocumentOptions::Kind::HtmlPage
                                                                          : DocumentOptions::Kind::WordDocument;
        const DocumentOutput::Result result =
            DocumentOutput::write(kind, options->document, inputs, std::move(texts), options->outputPath, dictionary);
        return result.status == 0 ? 0 : fail(result.error, result.status);
    }

    QFile standardOutput;
    QSaveFile outputFile(options->outputPath);
    QIODevice *device = &standardOutput;
    if (options->outputPath.isEmpty()) {
        standardOutput.open(stdout, QIODevice::WriteOnly);
    } else {
        if (!outputFile.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write %1: %2").arg(options->outputPath, outputFile.errorString()), 1);
        device = &outputFile;
    }

    // The RTF document is made of the whole text output once everything is converted.
    QBuffer textOutput;
    const bool rtf = options->target == ConvertOptions::Target::Rtf;
    if (rtf)
        textOutput.open(QIODevice::WriteOnly);

    ConversionSettings modes = options->modes;
    StreamHost host(rtf ? static_cast<QIODevice &>(textOutput) : *device);
    ConversionDriver driver(dictionary, modes, host);
    ChunkedConversion::Options chunked;
    chunked.layout = options->layout;
    chunked.modes = modes;
    chunked.lineStart = LineStartSpace::Drop;
    chunked.jobs = options->jobs > 0 ? options->jobs : QThread::idealThreadCount();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The above/below layout walks the whole input as one piece; the others go by chunks.
        if (options->layout == Layout::AboveBelow)
            driver.convert(texts[i], options->layout);
        else
            ChunkedConversion::run(dictionary, texts[i], chunked, &StreamHost::encode,
                                   [&](QByteArrayView piece) { host.appendEncoded(piece); });
        texts[i].clear();
        if (i + 1 < texts.size())
            host.endLine();
    }
    if (rtf && host.flush()) {
        const QString text = QString::fromUtf8(textOutput.data());
        textOutput.close();
        const QByteArray document =
            RtfWriter::write(RichDocument::fromPlainText(text, pinyinBoxFormat(options->layout)));
        if (device->write(document) != document.size())
            return fail(QStringLiteral("cannot write the output: %1").arg(device->errorString()), 1);
    }
    if (!host.flush() || (device == &standardOutput && !standardOutput.flush()))
        return fail(QStringLiteral("cannot write the output: %1").arg(device->errorString()), 1);
    if (device == &outputFile && !outputFile.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(options->outputPath, outputFile.errorString()), 1);
    return 0;
}
