#pragma once

#include <QByteArray>
#include <QString>

#include "core/text/TextDecoding.h"

// Plain-text files as the import reads them and the text export writes them.
class TextFile final
{
public:
    // Larger files are not imported: a text box holding 64 MB of text is already slow
    // to edit, and a larger file is most likely not meant for it.
    static constexpr qint64 kMaxBytes = qint64(64) * 1024 * 1024;

    enum class Error {
        None,
        TooLarge, // more than kMaxBytes
        Binary, // holds NUL bytes (a NUL character in UTF-16): no text file
        NotText, // neither valid UTF-8 nor valid GBK, at errorOffset
    };

    struct Decoded
    {
        QString text; // line breaks as the file has them
        TextDecoding::Encoding encoding = TextDecoding::Encoding::Utf8;
        Error error = Error::None;
        qsizetype errorOffset = -1;
        bool ok() const { return error == Error::None; }
    };

    // The bytes of a file, read as TextDecoding::detect() reads them, refusing what is
    // no text: "\xFF\xFE" + UTF-16, "\xEF\xBB\xBF" + UTF-8, UTF-8, GBK; "PK\x03\x04\x00..."
    // is Binary.
    static Decoded decode(const QByteArray &bytes);

    // The two encodings the user chooses between when saving a text file.
    enum class Choice {
        Utf8, // as the tools of a Linux system read text: lines end in LF, no byte-order mark
        Gbk, // as the tools of a Chinese Windows read it: lines end in CR LF
    };
    struct Written
    {
        QByteArray bytes;
        qsizetype replaced = 0; // characters GBK lacks, each written as "?"
    };
    // A text box's text in the chosen encoding, one line break after the last line. In GBK
    // a character GBK cannot hold becomes "?" (a surrogate pair is one character):
    //   ("wǒ\nhǎo", Utf8) -> "w\xC7\x92\nh\xC7\x8Eo\n"
    //   ("wǒ\nhǎo", Gbk)  -> "w\xA8\xAF\r\nh\xA8\xA3o\r\n"
    //   ("한😀", Gbk)      -> "??\r\n", 2 replaced
    static Written encode(const QString &text, Choice choice);
    // The choice as option.ini keeps it: Utf8 "UTF-8", Gbk "GBK"; read back without case,
    // and anything else (a missing key too) is UTF-8.
    static QString choiceName(Choice choice);
    static Choice choiceOfName(QStringView name);
};
