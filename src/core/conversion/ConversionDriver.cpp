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

QString ConversionDriver::withoutLoneSurrogates(const QString &text)
{
    QString result = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            result[i] = QChar::ReplacementCharacter;
        }
    }
    return result;
}

qsizetype ConversionDriver::chunkEnd(QStringView input, qsizetype start)
{
    return chunkEnd(input.size(), start,
                    [input](qsizetype pos) { return input[pos - 1].isHighSurrogate() && input[pos].isLowSurrogate(); });
}

qsizetype ConversionDriver::chunkEnd(qsizetype size, qsizetype start, const std::function<bool(qsizetype)> &insidePair)
{
    qsizetype end = qMin(start + kChunkSize, size);
    if (end < size && end - 1 > start && insidePair(end))
        --end;
    return end;
}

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

ConversionDriver::Outcome ConversionDriver::run(const QString &text, Layout layout)
{
    const QString input = withoutLoneSurrogates(text);
    const bool aboveBelow = layout == Layout::AboveBelow;
    const std::unique_ptr<LayoutWriter> writer = LayoutWriter::create(layout, m_dictionary, LineStartSpace::Keep, m_settings.style);
    const Resolver resolver(m_dictionary, m_settings, m_host, ResolutionRules::forLayout(layout));
    m_host.clearOutput(layout);
    m_output = TrimmedOutput();
    m_keepConverting = true;
    // Every layout starts letting events run again, the above/below one too: a key that
    // started it (a paste with Ctrl+V) would otherwise hold the window for the whole walk.
    m_keyTyped = false;

    const qsizetype total = input.size();
    // The above/below layout walks the whole input as one piece. The others take chunks;
    // an empty input is one empty chunk.
    const bool piecewise = aboveBelow && m_host.takesOutputAsItCloses();
    qsizetype offset = 0;
    do {
        const qsizetype end = aboveBelow ? total : chunkEnd(input, offset);
        const QStringView chunk = QStringView(input).sliced(offset, end - offset);
        QString scratch;
        const QStringView keys = m_dictionary.simplified(chunk, scratch);
        writer->chunkText().clear();
        for (qsizetype p = 0; p < chunk.size();) {
            if (!m_keepConverting)
                return Outcome::Stopped;
            if (!m_keyTyped)
                m_host.yieldToEvents();
            m_host.reportProgress(offset + p + 1, total);
            const Unit unit = resolver.resolveAt(chunk, keys, p);
            p += unit.consumed();
            writer->write(unit, offset + p >= total);
            if (piecewise && writer->chunkText().size() >= kOutputPiece) {
                show(*writer);
                writer->chunkText().clear();
            }
        }
        show(*writer);
        offset = end;
    } while (offset < total);
    m_keyTyped = false;
    return Outcome::Finished;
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
