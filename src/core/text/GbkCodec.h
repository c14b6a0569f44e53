#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The GBK code page (Windows code page 936) as the program uses it: for the code of a
// character, for option.ini and for the files it writes.
class GbkCodec final
{
public:
    // The character's GBK code as a signed 16-bit value: lead byte * 256 + trail byte for a
    // two-byte code, the byte itself for a one-byte code, and 63 ("?") for a character GBK
    // cannot represent. "A" -> 65, "，" -> 0xA3AC (-23636), "中" -> 0xD6D0 (-10544),
    // a Hangul syllable or either half of a surrogate pair -> 63.
    static qint16 code(char16_t unit);

    // Encodes text as GBK; a character GBK cannot represent becomes one "?" (a surrogate
    // pair, being one character, becomes one "?" too).
    static QByteArray encode(QStringView text);

    // The GBK bytes of the text when GBK holds every character of it, so that decoding
    // gives the text back; nothing otherwise. "中a" -> "\xD6\xD0a"; "가" or "𠀀" -> nothing.
    static std::optional<QByteArray> encodeExactly(QStringView text);

    // Decodes GBK bytes; a byte sequence that is not GBK becomes U+FFFD.
    static QString decode(QByteArrayView bytes);
};
