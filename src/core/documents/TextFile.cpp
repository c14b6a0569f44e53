/*
 * Turns a file's bytes into text and text back into bytes: decode() refuses oversized, binary or
 * undecodable files around TextDecoding::detect(), and encode() writes UTF-8 with LF or GBK with
 * CR LF, counting what GBK replaced.
 */
#include "core/documents/TextFile.h"

#include "core/text/GbkCodec.h"

TextFile::Decoded TextFile::decode(const QByteArray &bytes)
{
    Decoded decoded;
    if (bytes.size() > kMaxBytes) {
        decoded.error = Error::TooLarge;
        return decoded;
    }
    // A UTF-16 file starts with a byte-order mark and its ASCII text holds zero bytes, so the raw
    // NUL test applies to other files only.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!utf16) {
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0) {
            decoded.error = Error::Binary;
            decoded.errorOffset = nul;
            return decoded;
        }
    }
    TextDecoding::Result result = TextDecoding::detect(bytes);
    decoded.encoding = result.encoding;
    if (!result.ok()) {
        decoded.error = Error::NotText;
        decoded.errorOffset = result.errorOffset;
        return decoded;
    }
    if (utf16) {
        // In UTF-16 a NUL shows only after decoding; its offset counts the two mark bytes and two
        // bytes per unit before it: a NUL at index 3 is at offset 8.
        const qsizetype nul = result.text.indexOf(QChar(0));
        if (nul >= 0) {
            decoded.error = Error::Binary;
            decoded.errorOffset = 2 + 2 * nul;
            return decoded;
        }
    }
    decoded.text = std::move(result.text);
    return decoded;
}

TextFile::Written TextFile::encode(const QString &text, Choice choice)
{
    Written written;
    if (choice == Choice::Utf8) {
        QString lines = text;
        // CR LF becomes LF first, so that the lone-CR pass after it does not turn one break into
        // two.
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        written.bytes = (lines + QLatin1Char('\n')).toUtf8();
        return written;
    }
    const QString lines = TextDecoding::withCrLf(text) + QStringLiteral("\r\n");
    written.bytes = GbkCodec::encode(lines);
    // A unit other than "?" whose GBK code is 63, the code of "?", was replaced; the low half
    // after a high surrogate is skipped, so a pair counts once.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const char16_t unit = lines[i].unicode();
        if (unit == u'?' || GbkCodec::code(unit) != 63)
            continue;
        ++written.replaced;
        if (QChar::isHighSurrogate(unit) && i + 1 < lines.size() && lines[i + 1].isLowSurrogate())
            ++i;
    }
    return written;
}

QString TextFile::choiceName(Choice choice)
{
    return choice == Choice::Gbk ? QStringLiteral("GBK") : QStringLiteral("UTF-8");
}

TextFile::Choice TextFile::choiceOfName(QStringView name)
{
    return name.trimmed().compare(QLatin1String("GBK"), Qt::CaseInsensitive) == 0 ? Choice::Gbk : Choice::Utf8;
}
