#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "core/conversion/ConversionDriver.h"
#include "core/conversion/ConversionModes.h"
#include "core/conversion/Layout.h"
#include "core/conversion/LayoutWriter.h"

class Dictionary;
class Utf8Text;
class WorkerThreads;

// Converts a whole input in the full, per-character or per-word layout on several threads,
// for the command line. Every chunk is resolved on its own, exactly as the window's
// conversion resolves it (no rule looks past a chunk's ends), so chunks can run side by
// side; their texts are handed on in input order and trimmed as the output box shows them.
// The output is the same whatever the number of threads. Nothing yields, reports progress
// or asks the user: the manual polyphone mode takes each polyphone's first reading.
class ChunkedConversion final
{
public:
    struct Options
    {
        Layout layout = Layout::FullPinyin; // not AboveBelow, which walks the input as one piece
        ConversionSettings modes;
        LineStartSpace lineStart = LineStartSpace::Keep;
        int jobs = 1; // threads that resolve chunks, the calling one among them
        WorkerThreads *threads = nullptr; // when set, these resolve the chunks instead
    };

    // Turns a chunk's text into the bytes to write (on the thread that converted it). It
    // must write a space as the single byte ' ', as UTF-8 and GBK do.
    using Encoder = std::function<QByteArray(QStringView)>;
    // Receives the encoded output piece by piece, in order and one piece at a time, on
    // whichever of the threads has the next piece ready.
    using Sink = std::function<void(QByteArrayView)>;

    // The input is taken as the window's conversion takes it (a lone surrogate half reads
    // as U+FFFD).
    static void run(const Dictionary &dictionary, const QString &text, const Options &options, const Encoder &encode,
                    const Sink &sink);
    // The same for UTF-8 that was checked (text.ok()): each thread decodes the stretches it
    // converts, so the decoded text is never held whole.
    static void run(const Dictionary &dictionary, const Utf8Text &text, const Options &options, const Encoder &encode,
                    const Sink &sink);

    // A chunk: [offset, offset + length) of the input, as ConversionDriver::chunkEnd cuts it.
    struct Span
    {
        qsizetype offset;
        qsizetype length;
    };
    // The chunks of an input in order (one empty chunk for an empty input).
    static std::vector<Span> chunksOf(QStringView input);
    static std::vector<Span> chunksOf(const Utf8Text &input);
};
