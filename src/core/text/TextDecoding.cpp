/*
 * Validates byte buffers as UTF-8, GBK or UTF-16 and decodes only those that pass. Each reader
 * scans for the first invalid offset, records it with the byte there, and decodes only when there
 * is none. detect chains the readers by byte-order mark and then by validity. utf8SequenceLength
 * is the one rule for UTF-8 validity. withCrLf and appendWithLineFeeds normalise line breaks in
 * opposite directions.
 */
#include "core/text/TextDecoding.h"

#include <atomic>
#include <thread>
#include <vector>

#include <QStringDecoder>

namespace {

// Offset of the first byte from start on (before end) that does not start a valid UTF-8
// sequence, or -1.
qsizetype firstInvalidUtf8(const QByteArray &bytes, qsizetype start, qsizetype end = -1)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = end < 0 ? bytes.size() : end;
    qsizetype i = start;
    while (i < n) {
        const int length = TextDecoding::utf8SequenceLength(b + i, n - i);
        // A bad sequence stops the scan at its lead byte, so the offset points where the trouble
        // starts: in "a\xC3(" it is 1, the \xC3.
        if (length == 0)
            return i;
        i += length;
    }
    return -1;
}

qsizetype firstInvalidGbk(const QByteArray &bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        // Bytes up to 0x80 stand alone, 0x80 included, and only 0x81 and above begin a two-byte
        // character.
        if (c <= 0x80)
            continue;
        if (c == 0xFF || i + 1 >= n)
            return i;
        const unsigned char t = b[i + 1];
        // The trail byte must be 0x40..0xFE and not 0x7F. D6 D0 passes, while D6 30 fails at the
        // D6, the offset of the lead byte.
        if (t < 0x40 || t == 0x7F || t == 0xFF)
            return i;
        ++i;
    }
    return -1;
}

} // namespace

TextDecoding::Result TextDecoding::utf8(const QByteArray &bytes)
{
    // The mark is skipped for validation and decoding, but errorOffset still counts from the
    // buffer's first byte.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    Result r;
    r.encoding = start > 0 ? Encoding::Utf8WithBom : Encoding::Utf8;
    r.errorOffset = firstInvalidUtf8(bytes, start);
    if (!r.ok())
        r.badByte = static_cast<unsigned char>(bytes[r.errorOffset]);
    if (r.ok())
        r.text = QString::fromUtf8(bytes.constData() + start, bytes.size() - start);
    return r;
}

TextDecoding::Result TextDecoding::gbk(const QByteArray &bytes)
{
    Result r;
    r.encoding = Encoding::Gbk;
    r.errorOffset = firstInvalidGbk(bytes);
    if (!r.ok())
        r.badByte = static_cast<unsigned char>(bytes[r.errorOffset]);
    if (r.ok()) {
        QStringDecoder decoder("GBK");
        r.text = decoder.decode(bytes);
    }
    return r;
}

TextDecoding::Result TextDecoding::utf16(const QByteArray &bytes)
{
    Result r;
    // FF FE means little-endian. Anything else, including no mark at all, is read big-endian, and
    // start stays 0 without a mark.
    const bool little = bytes.startsWith("\xFF\xFE");
    r.encoding = little ? Encoding::Utf16LittleEndian : Encoding::Utf16BigEndian;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype start = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ? 2 : 0;
    const qsizetype units = (bytes.size() - start) / 2;
    r.text.resize(units);
    char16_t *out = reinterpret_cast<char16_t *>(r.text.data());
    for (qsizetype k = 0; k < units; ++k) {
        const qsizetype at = start + 2 * k;
        out[k] = little ? char16_t(b[at] | (b[at + 1] << 8)) : char16_t((b[at] << 8) | b[at + 1]);
    }
    // A high surrogate followed by a low one is passed over as a pair, and any other surrogate
    // fails at its byte offset: FF FE 00 D8 41 00 fails at 2.
    for (qsizetype k = 0; k < units; ++k) {
        const char16_t u = out[k];
        if (QChar::isHighSurrogate(u) && k + 1 < units && QChar::isLowSurrogate(out[k + 1])) {
            ++k;
        } else if (QChar::isSurrogate(u)) {
            r.errorOffset = start + 2 * k;
            break;
        }
    }
    if (r.ok() && (bytes.size() - start) % 2 != 0)
        r.errorOffset = bytes.size() - 1;
    if (!r.ok())
        r.text.clear();
    return r;
}

TextDecoding::Result TextDecoding::detect(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return utf16(bytes);
    Result asUtf8 = utf8(bytes);
    if (asUtf8.ok() || asUtf8.encoding == Encoding::Utf8WithBom)
        return asUtf8;
    Result asGbk = gbk(bytes);
    if (asGbk.ok())
        return asGbk;
    // When neither reading is valid, the one that failed later wins, and a tie goes to UTF-8.
    // "\xD6\xD0\xFF" fails UTF-8 at 0 and GBK at 2, so the GBK result comes back.
    return asGbk.errorOffset > asUtf8.errorOffset ? asGbk : asUtf8;
}

int TextDecoding::utf8SequenceLength(const unsigned char *b, qsizetype available)
{
    const unsigned char c = b[0];
    if (c < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0; // no overlong forms
        else if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // length is checked against available before any byte past b[0] is read, so a sequence cut off
    // at the end gives 0 rather than a read past it.
    if (length > available || b[1] < low || b[1] > high)
        return 0;
    for (int k = 2; k < length; ++k)
        if (b[k] < 0x80 || b[k] > 0xBF)
            return 0;
    return length;
}

QString TextDecoding::withCrLf(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    // The text between line breaks is copied a run at a time: "a\nb" -> "a", CR LF, "b".
    const QChar *units = text.constData();
    const qsizetype n = text.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = units[i].unicode();
        if (u != u'\r' && u != u'\n')
            continue;
        out.append(units + from, i - from);
        out += QStringLiteral("\r\n");
        // CR LF is one break: its LF is skipped so that it does not make a second CR LF.
        if (u == u'\r' && i + 1 < n && units[i + 1] == QLatin1Char('\n'))
            ++i;
        from = i + 1;
    }
    out.append(units + from, n - from);
    return out;
}

void TextDecoding::appendWithLineFeeds(QString &out, QStringView text, bool &afterCr)
{
    if (text.isEmpty())
        return;
    // A LF that opens this piece after a CR that closed the last one was already written as part
    // of that break.
    qsizetype from = afterCr && text.front() == QLatin1Char('\n') ? 1 : 0;
    afterCr = false;
    // The text between line breaks is copied a run at a time.
    while (from < text.size()) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), from);
        if (cr < 0) {
            out += text.sliced(from);
            break;
        }
        out += text.sliced(from, cr - from);
        out += QLatin1Char('\n');
        from = cr + 1;
        // A CR at the very end may be half of a CR LF whose LF opens the next piece, so the flag
        // carries that over.
        if (from == text.size())
            afterCr = true;
        else if (text[from] == QLatin1Char('\n'))
            ++from;
    }
}
