#include "core/conversion/ConversionDriver.h"

#include "core/conversion/ConversionHost.h"
#include "core/conversion/LayoutWriter.h"
#include "core/conversion/Resolver.h"
#include "core/dictionary/Dictionary.h"

ConversionDriver::ConversionDriver(const Dictionary &dictionary, ConversionSettings &settings, ConversionHost &host)
    : m_dictionary(dictionary)
    , m_settings(settings)
    , m_host(host)
{
}

ConversionDriver::~ConversionDriver() = default;

ConversionDriver::Outcome ConversionDriver::convert(const QString &input, Layout layout)
{
    if (m_running) {
        m_next = Request {input, layout};
        m_keepConverting = false;
        return Outcome::Deferred;
    }
    m_running = true;
    Outcome outcome = run(input, layout);
    while (m_next) {
        const Request next = std::move(*m_next);
        m_next.reset();
        outcome = run(next.input, next.layout);
    }
    m_running = false;
    return outcome;
}

void ConversionDriver::stop()
{
    m_keepConverting = false;
    m_next.reset();
}

void ConversionDriver::keyTyped()
{
    m_keyTyped = true;
}

ConversionDriver::Outcome ConversionDriver::run(const QString &input, Layout layout)
{
    const bool aboveBelow = layout == Layout::AboveBelow;
    const std::unique_ptr<LayoutWriter> writer = LayoutWriter::create(layout, m_dictionary);
    const Resolver resolver(m_dictionary, m_settings, m_host);
    m_host.clearOutput(layout);
    m_output = TrimmedOutput();
    m_keepConverting = true;
    if (!aboveBelow)
        m_keyTyped = false;

    const qsizetype total = input.size();
    const std::vector<ChunkSpan> chunks = aboveBelow ? std::vector<ChunkSpan> {{0, total}} : chunksOf(input);
    for (const ChunkSpan &span : chunks) {
        const QStringView chunk = QStringView(input).sliced(span.offset, span.length);
        writer->chunkText().clear();
        for (qsizetype p = 0; p < chunk.size();) {
            if (!m_keepConverting)
                return Outcome::Stopped;
            if (!m_keyTyped)
                m_host.yieldToEvents();
            m_host.reportProgress(span.offset + p + 1, total);
            const Unit unit = resolver.resolveAt(chunk, p, layout);
            p += unit.consumed();
            writer->write(unit, span.offset + p >= total);
        }
        show(*writer);
    }
    m_keyTyped = false;
    return Outcome::Finished;
}

std::vector<ConversionDriver::ChunkSpan> ConversionDriver::chunksOf(QStringView input)
{
    std::vector<ChunkSpan> chunks;
    const qsizetype total = input.size();
    for (qsizetype offset = 0;; offset += kChunkSize) {
        chunks.push_back({offset, qMin(kChunkSize, total - offset)});
        if (offset + kChunkSize > total)
            break;
    }
    return chunks;
}

void ConversionDriver::show(LayoutWriter &writer)
{
    const QStringView text = writer.chunkText();
    if (!writer.trimsOutput()) {
        if (!text.isEmpty())
            m_host.appendOutput(text);
        return;
    }
    const QString piece = m_output.take(text);
    if (!piece.isEmpty())
        m_host.appendOutput(piece);
}
