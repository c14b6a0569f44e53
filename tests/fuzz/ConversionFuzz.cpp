// Fuzz target: decoding a text and converting it in every layout and mode. The first byte
// chooses the encoding (UTF-8 or GBK), the layout and the two recognition modes; the rest
// is the text, which is converted only when it decodes. Besides not crashing or hanging:
//   - the full, per-character and per-word layouts show one line break for every line
//     break of the input, and the command line's chunked conversion (one thread, line
//     starts kept) gives exactly the text the window's conversion shows, also when it
//     reads the UTF-8 bytes a stretch at a time on two threads;
//   - the above/below layout shows whole line pairs, each pinyin line as wide as the line
//     of characters under it;
//   - no output holds half a surrogate pair.
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "FuzzCheck.h"
#include "core/conversion/ChunkedConversion.h"
#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ConversionHost.h"
#include "core/dictionary/Dictionary.h"
#include "core/text/GbkCodec.h"
#include "core/text/TextDecoding.h"
#include "core/text/Utf8Text.h"

namespace {

class ShownText final : public ConversionHost
{
public:
    void clearOutput(Layout) override { text.clear(); }
    void appendOutput(QStringView piece) override { text += piece; }
    QString text;
};

const Dictionary &dictionary()
{
    static const Dictionary tables(TableTexts::embedded());
    return tables;
}

// Columns a character takes in the above/below layout's font: one for ASCII and the
// pinyin letters of GBK row A8, two for the other two-byte characters and for the hanzi
// GBK cannot hold (a surrogate pair counts once, as two); any other character outside
// GBK takes what it takes on both lines alike.
qsizetype columns(QStringView line)
{
    qsizetype width = 0;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        const auto code = static_cast<quint16>(GbkCodec::code(u));
        if (c.isLowSurrogate())
            continue;
        if (c.isHighSurrogate() || (code == 63 && ((u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF)
                                                     || (u >= 0xF900 && u <= 0xFAFF))))
            width += 2;
        else
            width += code >= 0x8000 && (code < 0xA8A1 || code > 0xA8C0) ? 2 : 1;
    }
    return width;
}

void checkWholeCharacters(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            YYX_FUZZ_CHECK(i + 1 < text.size() && text[i + 1].isLowSurrogate());
            ++i;
        } else {
            YYX_FUZZ_CHECK(!text[i].isLowSurrogate());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const bool gbk = choice & 1;
    const auto layout = static_cast<Layout>((choice >> 1) & 3);
    ConversionSettings modes;
    modes.polyphone = static_cast<PolyphoneMode>(((choice >> 3) & 3) % 3);
    modes.neutralTone = (choice >> 5) & 1 ? NeutralToneMode::None : NeutralToneMode::Automatic;

    const TextDecoding::Result decoded = gbk ? TextDecoding::gbk(bytes) : TextDecoding::utf8(bytes);
    if (!decoded.ok())
        return 0;
    const QString input = TextDecoding::withCrLf(decoded.text);

    ShownText shown;
    ConversionDriver driver(dictionary(), modes, shown);
    YYX_FUZZ_CHECK(driver.convert(input, layout) == ConversionDriver::Outcome::Finished);
    checkWholeCharacters(shown.text);

    if (layout == Layout::AboveBelow) {
        if (input.isEmpty()) {
            YYX_FUZZ_CHECK(shown.text.isEmpty());
            return 0;
        }
        YYX_FUZZ_CHECK(shown.text.endsWith(QStringLiteral("\r\n")));
        const QList<QStringView> lines = QStringView(shown.text).chopped(2).split(QStringLiteral("\r\n"));
        YYX_FUZZ_CHECK(lines.size() % 2 == 0);
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
            YYX_FUZZ_CHECK(columns(lines[i]) == columns(lines[i + 1]));
        return 0;
    }

    YYX_FUZZ_CHECK(shown.text.count(QLatin1Char('\r')) == input.count(QLatin1Char('\r')));
    ChunkedConversion::Options options;
    options.layout = layout;
    options.modes = modes;
    QByteArray chunked;
    ChunkedConversion::run(
        dictionary(), input, options, [](QStringView text) { return text.toUtf8(); },
        [&chunked](QByteArrayView piece) { chunked += piece; });
    YYX_FUZZ_CHECK(chunked == shown.text.toUtf8());
    if (!gbk) {
        // The same from the bytes, checked in small pieces and decoded a stretch at a time
        // on two threads.
        const Utf8Text text(bytes, 2, 5);
        YYX_FUZZ_CHECK(text.ok() && text.size() == input.size());
        options.jobs = 2;
        QByteArray fromBytes;
        ChunkedConversion::run(
            dictionary(), text, options, [](QStringView piece) { return piece.toUtf8(); },
            [&fromBytes](QByteArrayView piece) { fromBytes += piece; });
        YYX_FUZZ_CHECK(fromBytes == chunked);
    }
    return 0;
}
