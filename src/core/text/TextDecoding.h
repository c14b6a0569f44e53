#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// Decoding of text files that refuses broken input instead of guessing.
class TextDecoding final
{
public:
    enum class Encoding { Utf8, Utf8WithBom, Utf16LittleEndian, Utf16BigEndian, Gbk };

    struct Result
    {
        QString text;
        qsizetype errorOffset = -1; // byte offset of the first invalid sequence, or -1
        unsigned char badByte = 0; // the byte there
        Encoding encoding = Encoding::Utf8; // what the bytes were read as
        bool ok() const { return errorOffset < 0; }
    };

    // UTF-8, a leading byte-order mark dropped. Overlong forms, surrogates and code points
    // above U+10FFFF are invalid: "a\xC3(" fails at offset 1.
    static Result utf8(const QByteArray &bytes);
    // GBK (code page 936): ASCII, 0x80 (€), or a lead byte 0x81..0xFE with a trail byte
    // 0x40..0xFE other than 0x7F.
    static Result gbk(const QByteArray &bytes);

    // UTF-16 after its byte-order mark (FF FE little-endian, FE FF big-endian); a half of a
    // surrogate pair without its other half and an odd last byte are invalid.
    static Result utf16(const QByteArray &bytes);

    // A text file as it comes: UTF-16 or UTF-8 by its byte-order mark, else UTF-8 when the
    // bytes are valid UTF-8, else GBK when they are valid GBK ("\xD6\xD0" is 中 in GBK but
    // no UTF-8). Bytes that are neither fail at the offset of the one of the two readings
    // that got further, the likelier encoding of the file.
    static Result detect(const QByteArray &bytes);

    // The length of the valid UTF-8 sequence that begins at b, of which available bytes
    // are there, or 0 when none begins there: "中" gives 3, "\xC0\xAF" (overlong) 0.
    static int utf8SequenceLength(const unsigned char *b, qsizetype available);

    // Every line break (LF, CR LF, or a CR alone) as CR LF, as the text boxes hold them.
    static QString withCrLf(const QString &text);
    // Appends text with every CR LF and every CR alone as LF: "a\r\nb\rc" -> "a\nb\nc".
    // Text that comes in pieces keeps afterCr between them, so that a LF starting a piece
    // after a CR that ended the last one is dropped (start with it false).
    static void appendWithLineFeeds(QString &out, QStringView text, bool &afterCr);
};
