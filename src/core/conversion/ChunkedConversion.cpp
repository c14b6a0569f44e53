#include "core/conversion/ChunkedConversion.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/conversion/ConversionHost.h"
#include "core/conversion/Resolver.h"
#include "core/conversion/TrimmedOutput.h"

namespace {

// Chunks converted ahead of the one being written, per thread: enough to keep every thread
// busy, few enough that the waiting output stays small (a chunk's text is ~60 KB).
constexpr std::size_t kChunksAheadPerJob = 4;

} // namespace

std::vector<ChunkedConversion::Span> ChunkedConversion::chunksOf(QStringView input)
{
    std::vector<Span> chunks;
    qsizetype offset = 0;
    do {
        const qsizetype end = ConversionDriver::chunkEnd(input, offset);
        chunks.push_back({offset, end - offset});
        offset = end;
    } while (offset < input.size());
    return chunks;
}

QString ChunkedConversion::convertChunk(const Dictionary &dictionary, QStringView input, Span span,
                                        const Options &options)
{
    ConversionHost quietHost;
    const Resolver resolver(dictionary, options.modes, quietHost, ResolutionRules::forLayout(options.layout));
    const std::unique_ptr<LayoutWriter> writer = LayoutWriter::create(options.layout, dictionary, options.lineStart);
    const bool atLineStart =
        span.offset == 0 || input[span.offset - 1] == QLatin1Char('\r') || input[span.offset - 1] == QLatin1Char('\n');
    writer->beginChunk(atLineStart);
    QStringView chunk = input.sliced(span.offset, span.length);
    // A lone half of a surrogate pair reads as U+FFFD, as in the window's conversion. Done
    // chunk by chunk, on the worker: no chunk ends between the two halves of a pair, so
    // this gives what doing it to the whole input gives.
    QString whole;
    if (std::any_of(chunk.begin(), chunk.end(), [](QChar c) { return c.isSurrogate(); })) {
        whole = ConversionDriver::withoutLoneSurrogates(chunk.toString());
        chunk = whole;
    }
    const qsizetype total = input.size();
    for (qsizetype p = 0; p < chunk.size();) {
        const Unit unit = resolver.resolveAt(chunk, p);
        p += unit.consumed();
        writer->write(unit, span.offset + p >= total);
    }
    return std::move(writer->chunkText());
}

void ChunkedConversion::run(const Dictionary &dictionary, const QString &text, const Options &options,
                            const Encoder &encode, const std::function<void(QByteArrayView)> &sink)
{
    using Cut = TrimmedOutput::Cut<QByteArray>;
    const QStringView input(text);
    const std::vector<Span> chunks = chunksOf(input);
    const std::size_t count = chunks.size();
    // Converting and encoding run on the workers; only the trimming at the seams, which
    // depends on what came before, runs in order.
    const auto convert = [&](std::size_t i) {
        const QString text = convertChunk(dictionary, input, chunks[i], options);
        const TrimmedOutput::Cut<QStringView> c = TrimmedOutput::cut(text);
        return Cut {c.leading, encode(c.body), c.trailing};
    };
    TrimmedOutput output;
    const auto deliver = [&](const Cut &chunk) {
        const QByteArray piece = output.take(chunk);
        if (!piece.isEmpty())
            sink(piece);
    };
    const std::size_t jobs = std::min<std::size_t>(std::size_t(qMax(options.jobs, 1)), count);
    if (jobs <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            deliver(convert(i));
        return;
    }

    // Workers take chunks in order and leave their texts; this thread hands them on in
    // order. A worker waits while it would run too far ahead of the writing.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Cut> texts(count);
    std::vector<bool> done(count, false);
    std::size_t next = 0;
    std::size_t written = 0;
    const std::size_t ahead = jobs * kChunksAheadPerJob;
    const auto work = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return next >= count || next < written + ahead; });
                if (next >= count)
                    return;
                i = next++;
            }
            Cut text = convert(i);
            {
                const std::lock_guard lock(mutex);
                texts[i] = std::move(text);
                done[i] = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(jobs);
    for (std::size_t j = 0; j < jobs; ++j)
        workers.emplace_back(work);
    for (std::size_t i = 0; i < count; ++i) {
        Cut text;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return bool(done[i]); });
            text = std::move(texts[i]);
        }
        deliver(text);
        {
            const std::lock_guard lock(mutex);
            written = i + 1;
        }
        changed.notify_all();
    }
    for (std::thread &worker : workers)
        worker.join();
}
