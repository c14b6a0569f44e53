// yinyunxing-convert: the conversion of 音韵星 on the command line.
#include <cstdio>
#include <deque>
#include <memory>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QBuffer>
#include <QFileInfo>
#include <QThread>

#include "cli/ConvertOptions.h"
#include "cli/DocumentOutput.h"
#include "cli/InputFile.h"
#include "cli/OutputFile.h"
#include "cli/StreamHost.h"
#include "core/ProductInfo.h"
#include "core/WorkerThreads.h"
#include "core/conversion/ChunkedConversion.h"
#include "core/conversion/ConversionDriver.h"
#include "core/dictionary/Dictionary.h"
#include "core/dictionary/UserReadings.h"
#include "core/documents/PinyinContent.h"
#include "core/documents/RtfReader.h"
#include "core/settings/UserReadingsFile.h"
#include "core/study/ToneDigitRule.h"
#include "core/text/TextDecoding.h"
#include "core/text/Utf8Text.h"

namespace {

int fail(const QString &message, int status)
{
    std::fprintf(stderr, "yinyunxing-convert: %s\n", qPrintable(message));
    return status;
}

// Something the user may want to know, on standard error; the conversion goes on.
void note(const QString &message)
{
    std::fprintf(stderr, "yinyunxing-convert: note: %s\n", qPrintable(message));
}

// The converted pinyin as a document of the pinyin box's font, 宋体 12 pt, or for the
// above/below layout the face that keeps the columns, GNU Unifont at 16 pixels (12 pt).
class ConvertedPinyin final : public PinyinContent
{
public:
    ConvertedPinyin(QString text, Layout layout)
        : m_text(std::move(text))
        , m_layout(layout)
    {
    }

    QString plainText() const override { return m_text; }
    RichDocument document() const override
    {
        CharFormat format;
        format.fontFamily = m_layout == Layout::AboveBelow ? QStringLiteral("Unifont") : QStringLiteral("宋体");
        format.pointSize = 12;
        return RichDocument::fromPlainText(m_text, format);
    }
    bool isAboveBelow() const override { return m_layout == Layout::AboveBelow; }

private:
    QString m_text;
    Layout m_layout;
};

// One input as it waits for its conversion: checked UTF-8 bytes, decoded as they are
// converted, or the decoded text.
struct Input
{
    InputFile file;
    std::unique_ptr<Utf8Text> utf8; // reads file's bytes
    QString text;
};

QString rtfProblem(const RtfReader::Result &result)
{
    const QString what = result.error == RtfReader::Error::TooDeep
        ? QStringLiteral("groups nested deeper than %1").arg(RtfReader::kMaxDepth)
        : QStringLiteral("it ends inside a group");
    return QStringLiteral("%1 at byte offset %2").arg(what).arg(result.errorOffset);
}

// Reads and checks every input before anything is written ("-" is standard input).
// Returns 0, or the exit status after the message.
int readInputs(const ConvertOptions &options, const QStringList &inputs, WorkerThreads &threads,
               std::deque<Input> &read)
{
    // The chunked layouts read UTF-8 inputs as bytes, decoding each stretch as they convert
    // it; everything else needs the decoded text whole.
    const bool byChunks = options.layout != Layout::AboveBelow && options.target->source == DocumentSource::Pinyin;
    for (const QString &path : inputs) {
        Input &input = read.emplace_back();
        QString error;
        if (!input.file.read(path, threads, error))
            return fail(error, 1);
        const QString name = path == QLatin1String("-") ? QStringLiteral("standard input") : path;
        const QByteArray bytes = input.file.sharedBytes();
        // An RTF document is known by its start, as the program's import knows it.
        if (RtfReader::looksLikeRtf(bytes)) {
            const RtfReader::Result rtf = RtfReader::read(bytes);
            if (!rtf.ok())
                return fail(QStringLiteral("%1 is a broken RTF document: %2").arg(name, rtfProblem(rtf)), 1);
            input.file.release();
            input.text = TextDecoding::withCrLf(rtf.document.plainText());
            continue;
        }
        using Encoding = ConvertOptions::Encoding;
        const auto badInput = [&name](const QString &what, qsizetype offset, unsigned char byte) {
            return fail(QStringLiteral("%1 is not valid %2: bad byte at offset %3 (0x%4)")
                            .arg(name, what)
                            .arg(offset)
                            .arg(byte, 2, 16, QLatin1Char('0')),
                        1);
        };
        // Read as the program's 导入 reads a file unless --encoding says which: UTF-16 by
        // its byte-order mark, UTF-8 when the bytes are valid UTF-8, else GBK. A note tells
        // which when it is not UTF-8, so that a wrong guess is seen.
        if (options.encoding == Encoding::Detected && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))) {
            const TextDecoding::Result decoded = TextDecoding::utf16(bytes);
            if (!decoded.ok())
                return badInput(QStringLiteral("UTF-16"), decoded.errorOffset, decoded.badByte);
            note(QStringLiteral("%1 read as UTF-16").arg(name));
            input.text = TextDecoding::withCrLf(decoded.text);
            input.file.release();
            continue;
        }
        if (options.encoding != Encoding::Gbk) {
            input.utf8 = std::make_unique<Utf8Text>(input.file.bytes(), threads);
            if (!input.utf8->ok() && options.encoding == Encoding::Utf8)
                return badInput(QStringLiteral("UTF-8"), input.utf8->errorOffset(), input.utf8->badByte());
        }
        if (!input.utf8 || !input.utf8->ok()) {
            const TextDecoding::Result decoded = TextDecoding::gbk(bytes);
            if (!decoded.ok()) {
                if (options.encoding == Encoding::Gbk)
                    return badInput(QStringLiteral("GBK"), decoded.errorOffset, decoded.badByte);
                // Neither: the reading that got further tells where the file goes wrong.
                const bool utf8Further = input.utf8->errorOffset() >= decoded.errorOffset;
                return fail(QStringLiteral("%1 is neither UTF-8 nor GBK: bad byte at offset %2 (0x%3)")
                                .arg(name)
                                .arg(utf8Further ? input.utf8->errorOffset() : decoded.errorOffset)
                                .arg(utf8Further ? input.utf8->badByte() : decoded.badByte, 2, 16, QLatin1Char('0')),
                            1);
            }
            if (options.encoding == Encoding::Detected)
                note(QStringLiteral("%1 is not valid UTF-8, read as GBK").arg(name));
            input.utf8.reset();
            input.text = TextDecoding::withCrLf(decoded.text);
        }
        if (input.utf8 && !byChunks) {
            input.text = input.utf8->toString();
            input.utf8.reset();
        }
        if (!input.utf8)
            input.file.release(); // a large input is held once at a time, not twice
    }
    return 0;
}

// Why a line of the user's readings was left out.
QString problemText(const UserReadingsText::BadLine &bad)
{
    switch (bad.problem) {
    case UserReadingsText::Problem::NoSyllables:
        return QStringLiteral("no syllables after the word");
    case UserReadingsText::Problem::NotHanzi:
        return QStringLiteral("the word holds a character that is not looked up as a hanzi");
    case UserReadingsText::Problem::SyllableCount:
        return QStringLiteral("not one syllable for each character of the word");
    case UserReadingsText::Problem::BadSyllable:
        return QStringLiteral("\"%1\" is not a syllable").arg(bad.detail);
    }
    return QString();
}

// The user's own readings as the options choose them; a line that cannot be read is told on
// standard error and left out. Fails when a file named with --user-readings cannot be read.
int loadUserReadings(ConvertOptions &options)
{
    if (options.userReadings == ConvertOptions::UserReadingsSource::None)
        return 0;
    const bool given = options.userReadings == ConvertOptions::UserReadingsSource::GivenFile;
    const QString path = given ? options.userReadingsPath : UserReadingsFile::defaultPath();
    if (given && !QFileInfo(path).isFile())
        return fail(QStringLiteral("cannot read the user readings %1: no such file").arg(path), 1);
    const ToneDigitRule rule(TableTexts::embeddedToneTable());
    const UserReadingsFile::Loaded loaded = UserReadingsFile::load(path, rule);
    if (!loaded.error.isEmpty())
        return fail(QStringLiteral("cannot read the user readings %1: %2").arg(path, loaded.error), 1);
    for (const UserReadingsText::BadLine &bad : loaded.text.badLines())
        std::fprintf(stderr, "%s:%lld: %s, line left out\n", qPrintable(path), static_cast<long long>(bad.lineNumber),
                     qPrintable(problemText(bad)));
    if (loaded.text.entryCount() > 0)
        options.modes.userReadings = std::make_shared<const UserReadings>(loaded.text.entries());
    return 0;
}

// Converts the inputs one after another into host, each freed once converted.
void convertInputs(const ConvertOptions &options, const Dictionary &dictionary, WorkerThreads &threads, int jobs,
                   std::deque<Input> &read, StreamHost &host)
{
    ConversionSettings modes = options.modes;
    ConversionDriver driver(dictionary, modes, host);
    ChunkedConversion::Options chunked;
    chunked.layout = options.layout;
    chunked.modes = modes;
    chunked.lineStart = LineStartSpace::Drop;
    chunked.jobs = jobs;
    chunked.threads = &threads;
    const auto sink = [&](QByteArrayView piece) { host.appendEncoded(piece); };
    for (std::size_t i = 0; i < read.size(); ++i) {
        // The above/below layout walks the whole input as one piece; the others go by chunks.
        Input &input = read[i];
        if (options.layout == Layout::AboveBelow)
            driver.convert(input.text, options.layout);
        else if (input.utf8)
            ChunkedConversion::run(dictionary, *input.utf8, chunked, &StreamHost::encode, sink);
        else
            ChunkedConversion::run(dictionary, input.text, chunked, &StreamHost::encode, sink);
        input.utf8.reset();
        input.file.release();
        input.text = QString();
        if (i + 1 < read.size())
            host.endLine();
    }
}

// The documents of the Chinese text: one for each input.
int writeDocuments(const ConvertOptions &options, const QStringList &inputs, std::deque<Input> &read,
                   const Dictionary &dictionary)
{
    QStringList texts;
    for (Input &input : read)
        texts << std::exchange(input.text, QString());
    const DocumentOutput::Result result = DocumentOutput::write(*options.target, options.document, inputs,
                                                                std::move(texts), options.outputPath, dictionary,
                                                                options.modes.style, options.modes.userReadings.get());
    return result.status == 0 ? 0 : fail(result.error, result.status);
}

// The pinyin of every input, one after another, into standard output or -o's file: as
// text streamed while it is converted, or in another format made of the whole text.
int writePinyin(const ConvertOptions &options, const Dictionary &dictionary, WorkerThreads &threads, int jobs,
                std::deque<Input> &read)
{
    OutputFile outputFile;
    if (!outputFile.start(options.outputPath))
        return fail(outputFile.errorText(), 1);

    // Only the text goes out as it is converted; another format is made of the whole text.
    const bool streamed = options.target->id == DocumentFormatId::Text;
    QBuffer textOutput;
    if (!streamed)
        textOutput.open(QIODevice::WriteOnly);
    StreamHost host(streamed ? static_cast<QIODevice &>(outputFile) : textOutput);
    convertInputs(options, dictionary, threads, jobs, read, host);
    if (!streamed && host.flush()) {
        const ConvertedPinyin pinyin(QString::fromUtf8(textOutput.data()), options.layout);
        textOutput.close();
        DocumentContent content;
        content.pinyin = &pinyin;
        content.dictionary = &dictionary;
        content.userReadings = options.modes.userReadings.get();
        options.target->write(content, outputFile);
    }
    // A write that failed on the way is told here, with its cause.
    host.flush();
    if (!outputFile.commit())
        return fail(outputFile.errorText(), 1);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
#if defined(__GLIBC__)
    // Decoded texts and the chunks' buffers are large blocks, which the C library would
    // otherwise map afresh and give back at every turn; every new page costs a fault in
    // the kernel. Kept in the heap, freed blocks serve the next ones.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
    // No application object: the converter needs no event loop, and starts sooner without.
    // Arguments are UTF-8, as Qt reads the local 8-bit encoding.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    auto options = ConvertOptions::parse(arguments, error);
    if (!options)
        return fail(error + QStringLiteral(" (see --help)"), 2);
    if (options->help) {
        std::fputs(ConvertOptions::helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(ProductInfo::versionText(QStringLiteral("yinyunxing-convert")).toUtf8().constData(), stdout);
        return 0;
    }

    const QStringList inputs = options->inputs.isEmpty() ? QStringList {QStringLiteral("-")} : options->inputs;
    if (inputs.count(QStringLiteral("-")) > 1)
        return fail(QStringLiteral("standard input (\"-\") can be read only once"), 2);
    const QString overwritten = OutputFile::inputItWouldOverwrite(options->outputPath, inputs);
    if (!overwritten.isEmpty())
        return fail(QStringLiteral("the output %1 would replace the input %2: write it elsewhere")
                        .arg(options->outputPath,
                             overwritten == QLatin1String("-") ? QStringLiteral("standard input") : overwritten),
                    2);
    const int jobs = options->jobs > 0 ? options->jobs : QThread::idealThreadCount();
    // The same threads read, check and convert, started once.
    WorkerThreads threads(jobs);
    std::deque<Input> read;
    if (const int status = readInputs(*options, inputs, threads, read))
        return status;
    if (const int status = loadUserReadings(*options))
        return status;

    const Dictionary dictionary(TableTexts::embedded());
    if (options->target->source == DocumentSource::Chinese)
        return writeDocuments(*options, inputs, read, dictionary);
    return writePinyin(*options, dictionary, threads, jobs, read);
}
