#pragma once

#include <QByteArray>
#include <QString>

#include "core/documents/RichDocument.h"
#include "core/documents/RtfReader.h"
#include "core/documents/TextFile.h"

// What the import makes of a file's bytes: an RTF document when they start with "{\rtf",
// whatever the file's name, else a plain text (TextFile::decode). The command-line
// converter reads its inputs the same way.
struct ImportedFile
{
    enum class Kind { Text, Rtf };
    enum class Error {
        None,
        TooLarge, // more than TextFile::kMaxBytes
        Binary, // a text file with NUL bytes
        NotText, // neither UTF-8 nor GBK, at errorOffset
        RtfTruncated, // the RTF ends inside a group, at errorOffset
        RtfTooDeep, // the RTF nests groups deeper than RtfReader::kMaxDepth, at errorOffset
    };

    Kind kind = Kind::Text;
    RichDocument document; // Rtf: the formatted text
    QString text; // Text: the text as the file has it; Rtf: the document's plain text
    TextDecoding::Encoding encoding = TextDecoding::Encoding::Utf8; // Text only
    Error error = Error::None;
    qsizetype errorOffset = -1;

    bool ok() const { return error == Error::None; }

    static ImportedFile fromBytes(const QByteArray &bytes);
};
