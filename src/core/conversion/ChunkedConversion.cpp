#include "core/conversion/ChunkedConversion.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "core/WorkerThreads.h"
#include "core/conversion/ConversionHost.h"
#include "core/conversion/Resolver.h"
#include "core/conversion/TrimmedOutput.h"
#include "core/dictionary/Dictionary.h"
#include "core/text/Utf8Text.h"

namespace {

// A thread takes this many chunks at a time (~40,000 characters): few enough hand-overs
// that the threads seldom wait on each other, small enough that they end together.
constexpr std::size_t kChunksPerTask = 8;
// Tasks converted ahead of the one being written, per thread: enough to keep every thread
// busy, few enough that the waiting output stays small.
constexpr std::size_t kTasksAheadPerJob = 4;

using Span = ChunkedConversion::Span;
using Options = ChunkedConversion::Options;
using Cut = TrimmedOutput::Cut<QByteArray>;

// What the chunks are read from: a string, or UTF-8 bytes decoded a stretch at a time.
struct Input
{
    qsizetype size = 0;
    std::function<bool(qsizetype)> insidePair;
    // Units [from, to): a view of the text itself, or of scratch, which it was decoded into.
    std::function<QStringView(qsizetype, qsizetype, QString &)> read;
};

Input stringInput(QStringView text)
{
    return {text.size(),
            [text](qsizetype pos) { return text[pos - 1].isHighSurrogate() && text[pos].isLowSurrogate(); },
            [text](qsizetype from, qsizetype to, QString &) { return text.sliced(from, to - from); }};
}

Input utf8Input(const Utf8Text &text)
{
    return {text.size(), [&text](qsizetype pos) { return text.insidePair(pos); },
            [&text](qsizetype from, qsizetype to, QString &scratch) {
                text.decode(from, to, scratch);
                return QStringView(scratch);
            }};
}

std::vector<Span> chunksOfInput(const Input &input)
{
    std::vector<Span> chunks;
    qsizetype offset = 0;
    do {
        const qsizetype end = ConversionDriver::chunkEnd(input.size, offset, input.insidePair);
        chunks.push_back({offset, end - offset});
        offset = end;
    } while (offset < input.size);
    return chunks;
}

// The text of one chunk, untrimmed, as the window's conversion writes it.
QString convertChunk(const Dictionary &dictionary, QStringView chunk, bool atLineStart, bool endsInput,
                     const Options &options)
{
    ConversionHost quietHost;
    const Resolver resolver(dictionary, options.modes, quietHost, ResolutionRules::forLayout(options.layout));
    const std::unique_ptr<LayoutWriter> writer = LayoutWriter::create(options.layout, dictionary, options.lineStart, options.modes.style);
    writer->beginChunk(atLineStart);
    // A lone half of a surrogate pair reads as U+FFFD, as in the window's conversion. Done
    // chunk by chunk, on the worker: no chunk ends between the two halves of a pair, so
    // this gives what doing it to the whole input gives.
    QString whole;
    if (std::any_of(chunk.begin(), chunk.end(), [](QChar c) { return c.isSurrogate(); })) {
        whole = ConversionDriver::withoutLoneSurrogates(chunk.toString());
        chunk = whole;
    }
    QString scratch;
    const QStringView keys = dictionary.simplified(chunk, scratch);
    for (qsizetype p = 0; p < chunk.size();) {
        const Unit unit = resolver.resolveAt(chunk, keys, p);
        p += unit.consumed();
        writer->write(unit, endsInput && p >= chunk.size());
    }
    return std::move(writer->chunkText());
}

void runOn(const Dictionary &dictionary, const Input &input, const Options &options,
           const ChunkedConversion::Encoder &encode, const ChunkedConversion::Sink &sink)
{
    const std::vector<Span> chunks = chunksOfInput(input);
    const std::size_t tasks = (chunks.size() + kChunksPerTask - 1) / kChunksPerTask;
    // Converting and encoding run on every thread; only the trimming at the seams, which
    // depends on what came before, runs in order.
    const auto convert = [&](std::size_t task, QString &scratch) {
        const std::size_t first = task * kChunksPerTask;
        const std::size_t last = std::min(first + kChunksPerTask, chunks.size());
        const qsizetype from = chunks[first].offset;
        const qsizetype to = chunks[last - 1].offset + chunks[last - 1].length;
        // One character more in front, to know whether the first chunk begins a line.
        const qsizetype before = from > 0 ? 1 : 0;
        const QStringView text = input.read(from - before, to, scratch);
        std::vector<Cut> cuts;
        cuts.reserve(last - first);
        for (std::size_t i = first; i < last; ++i) {
            const qsizetype at = chunks[i].offset - from + before;
            const bool atLineStart = at == 0 || text[at - 1] == QLatin1Char('\r') || text[at - 1] == QLatin1Char('\n');
            const QString converted = convertChunk(dictionary, text.sliced(at, chunks[i].length), atLineStart,
                                                   chunks[i].offset + chunks[i].length >= input.size, options);
            const TrimmedOutput::Cut<QStringView> c = TrimmedOutput::cut(converted);
            cuts.push_back({c.leading, encode(c.body), c.trailing});
        }
        return cuts;
    };
    TrimmedOutput output;
    const auto deliver = [&](const std::vector<Cut> &cuts) {
        for (const Cut &cut : cuts) {
            const QByteArray piece = output.take(cut);
            if (!piece.isEmpty())
                sink(piece);
        }
    };
    const int threadCount = options.threads ? options.threads->count() : options.jobs;
    const std::size_t jobs = std::min<std::size_t>(std::size_t(qMax(threadCount, 1)), tasks);
    if (jobs <= 1) {
        QString scratch;
        for (std::size_t task = 0; task < tasks; ++task)
            deliver(convert(task, scratch));
        return;
    }

    // Every thread, the calling one too, takes tasks in order and leaves their texts; the
    // one that finishes the task next in line writes it and whatever is ready after it,
    // while the others go on converting. A thread waits only while it would run too far
    // ahead of the writing.
    std::mutex mutex;
    std::condition_variable advanced;
    std::vector<std::vector<Cut>> results(tasks);
    std::vector<char> done(tasks, 0);
    std::size_t next = 0;
    std::size_t written = 0;
    bool writing = false;
    const std::size_t ahead = jobs * kTasksAheadPerJob;
    const auto work = [&] {
        QString scratch;
        std::unique_lock lock(mutex);
        for (;;) {
            advanced.wait(lock, [&] { return next >= tasks || next < written + ahead; });
            if (next >= tasks)
                return;
            const std::size_t task = next++;
            lock.unlock();
            std::vector<Cut> cuts = convert(task, scratch);
            lock.lock();
            results[task] = std::move(cuts);
            done[task] = 1;
            if (writing)
                continue;
            writing = true;
            while (written < tasks && done[written]) {
                std::vector<Cut> ready = std::move(results[written]);
                lock.unlock();
                deliver(ready);
                ready = {};
                lock.lock();
                ++written;
                advanced.notify_all();
            }
            writing = false;
        }
    };
    if (options.threads) {
        options.threads->runOnAll(work);
    } else {
        WorkerThreads threads {int(jobs)};
        threads.runOnAll(work);
    }
}

} // namespace

std::vector<ChunkedConversion::Span> ChunkedConversion::chunksOf(QStringView input)
{
    return chunksOfInput(stringInput(input));
}

std::vector<ChunkedConversion::Span> ChunkedConversion::chunksOf(const Utf8Text &input)
{
    return chunksOfInput(utf8Input(input));
}

void ChunkedConversion::run(const Dictionary &dictionary, const QString &text, const Options &options,
                            const Encoder &encode, const Sink &sink)
{
    runOn(dictionary, stringInput(text), options, encode, sink);
}

void ChunkedConversion::run(const Dictionary &dictionary, const Utf8Text &text, const Options &options,
                            const Encoder &encode, const Sink &sink)
{
    runOn(dictionary, utf8Input(text), options, encode, sink);
}
