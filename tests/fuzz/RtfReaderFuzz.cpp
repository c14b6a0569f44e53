// Fuzz target: the RTF reader. Besides not crashing, hanging or reading out of bounds,
// what it reads has the document model's properties, and the RTF writer's output of it
// reads back as the same document.
#include <cstdint>

#include <QByteArray>

#include "FuzzCheck.h"
#include "core/documents/RtfReader.h"
#include "core/documents/RtfWriter.h"

namespace {

void checkModel(const RichDocument &document)
{
    YYX_FUZZ_CHECK(!document.paragraphs.isEmpty());
    for (const RichParagraph &paragraph : document.paragraphs) {
        for (qsizetype r = 0; r < paragraph.runs.size(); ++r) {
            const TextRun &run = paragraph.runs[r];
            YYX_FUZZ_CHECK(!run.text.isEmpty());
            // A run starts where the format changes.
            YYX_FUZZ_CHECK(r == 0 || !(paragraph.runs[r - 1].format == run.format));
            YYX_FUZZ_CHECK(run.format.pointSize >= 0 && run.format.pointSize <= 1638);
            const QString &text = run.text;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text[i];
                YYX_FUZZ_CHECK(c.unicode() >= 0x20 || c == QLatin1Char('\t'));
                if (c.isHighSurrogate()) {
                    YYX_FUZZ_CHECK(i + 1 < text.size() && text[i + 1].isLowSurrogate());
                    ++i;
                } else {
                    YYX_FUZZ_CHECK(!c.isLowSurrogate());
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Inputs that lost the header still exercise the body.
    if (!RtfReader::looksLikeRtf(bytes))
        bytes.prepend("{\\rtf1 ");
    const RtfReader::Result result = RtfReader::read(bytes);
    YYX_FUZZ_CHECK(result.ok() == (result.errorOffset < 0));
    YYX_FUZZ_CHECK(result.errorOffset <= bytes.size());
    if (!result.ok())
        return 0;
    checkModel(result.document);

    const RtfReader::Result again = RtfReader::read(RtfWriter::write(result.document));
    YYX_FUZZ_CHECK(again.ok());
    YYX_FUZZ_CHECK(again.document == result.document);
    return 0;
}
