#pragma once

#include <vector>

#include <QByteArrayView>
#include <QString>

class WorkerThreads;

// UTF-8 bytes read as a text box holds text: a leading byte-order mark dropped and every
// line break (LF, CR LF, or a CR alone) as CR LF. The bytes are checked and measured on
// several threads when the object is made, but decoded only a stretch at a time, where a
// reader asks, so that a large file is never held decoded whole. "a\nb" is four units
// long: "a", CR, LF, "b"; decode(1, 3) gives CR LF, decode(2, 4) gives LF "b".
class Utf8Text final
{
public:
    static constexpr qsizetype kPieceBytes = 16 * 1024;

    // The bytes must outlive the object. They are cut into pieces of about pieceBytes, each
    // begun by a character and none between a CR and its LF, which up to jobs threads
    // check side by side.
    Utf8Text(QByteArrayView bytes, int jobs, qsizetype pieceBytes = kPieceBytes);
    // The same with threads that are already running.
    Utf8Text(QByteArrayView bytes, WorkerThreads &threads, qsizetype pieceBytes = kPieceBytes);

    // Whether the bytes are valid UTF-8: overlong forms, surrogates and code points above
    // U+10FFFF are not, as TextDecoding::utf8() judges them.
    bool ok() const { return m_errorOffset < 0; }
    // The byte offset of the first invalid sequence ("a\xC3(" fails at 1), or -1, and
    // the byte there.
    qsizetype errorOffset() const { return m_errorOffset; }
    unsigned char badByte() const;

    // The length of the decoded text in UTF-16 units (0 unless ok()).
    qsizetype size() const { return m_pieces.back().unit; }
    // Units [from, to) of the decoded text into out, which is resized to to - from.
    void decode(qsizetype from, qsizetype to, QString &out) const;
    QString toString() const;
    // Whether pos falls between the two halves of a surrogate pair: the decoded text's
    // units pos - 1 and pos are one character outside the basic plane (😀 is two units).
    bool insidePair(qsizetype pos) const;

private:
    struct Piece
    {
        qsizetype byte; // where the piece begins in the bytes
        qsizetype unit; // and in the decoded text
        bool outsideBasicPlane; // whether it holds a four-byte character
    };
    // The piece that holds unit pos (the last one when pos is the end).
    const Piece &pieceAt(qsizetype pos) const;

    QByteArrayView m_bytes;
    std::vector<Piece> m_pieces; // in order, then {bytes' end, decoded size}
    qsizetype m_errorOffset = -1;
};
