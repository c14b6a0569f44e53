#pragma once

#include <QByteArrayView>
#include <QString>

#include "core/documents/RichDocument.h"

// Reads an RTF document into paragraphs and formatted runs, in one pass over the bytes
// without recursion: groups are kept on a stack of their own, so that a hostile file
// cannot exhaust the call stack, and that stack is bounded by kMaxDepth.
//
// What it understands, with examples:
//   \uN          a UTF-16 unit, N signed: \u-10179 is U+D83D; a pair of them is one
//                character beyond the BMP; then \ucN (default 1, kept per group) units of
//                fallback are skipped, where a \'hh, a control word or a text byte
//                counts as one and a brace ends the skipping early
//   \'hh         a byte of the code page of the font (\fcharset134 or \cpg936: GBK, so
//                \'d6\'d0 is 中) or else of the document (\ansicpg)
//   \{ \} \\     the characters themselves; \~ a no-break space, \_ a no-break hyphen,
//                \tab a tab, \par \line \page \sect \row (and a backslash before a line
//                break) end a paragraph, \cell a tab
//   \binN        N raw bytes, skipped even when they hold braces
//   fields       only the result {\fldrslt ...} is text, the instruction is skipped
//   skipped      {\*...} and the font, colour and style tables, \info, \pict, headers and
//                footers, footnotes, objects: none of their text reaches the document
//   formatting   \f \fs \b \i \ul (and its variants) \ulnone \cf \plain, from the font
//                and colour tables; after \dbch the East Asian \af \afs \ab \ai where
//                given, as LibreOffice writes Chinese text: {\dbch\af5\afs28 ...}
// A \par just before the end closes the last paragraph: "a\par}" is one paragraph, "a".
// \line is read as a paragraph break too. Control characters other than the tab are
// dropped, and half a surrogate pair without its other half becomes U+FFFD.
// Braces that close more groups than were opened end the document early; the rest is
// not read.
class RtfReader final
{
public:
    // Deeper group nesting than this is refused; real documents stay well under 50.
    static constexpr int kMaxDepth = 500;

    enum class Error {
        None,
        NotRtf, // the bytes do not start with "{\rtf"
        Truncated, // the data ends inside a group or inside \bin data
        TooDeep, // groups nested deeper than kMaxDepth
    };

    struct Result
    {
        RichDocument document; // what was read up to an error
        Error error = Error::None;
        qsizetype errorOffset = -1; // byte offset where the error was found
        bool ok() const { return error == Error::None; }
    };

    // True when the bytes start with "{\rtf", as the import tells RTF from plain text.
    static bool looksLikeRtf(QByteArrayView bytes);

    static Result read(QByteArrayView bytes);
};
