#include "core/conversion/ConversionDriver.h"

#include "core/conversion/AboveBelowWriter.h"
#include "core/conversion/ConversionHost.h"
#include "core/conversion/FullPinyinWriter.h"
#include "core/conversion/PerCharacterWriter.h"
#include "core/conversion/PerWordWriter.h"
#include "core/conversion/Resolver.h"
#include "core/dictionary/Dictionary.h"

ConversionDriver::ConversionDriver(const Dictionary &dictionary, ConversionSettings &settings, ConversionHost &host)
    : m_dictionary(dictionary)
    , m_settings(settings)
    , m_host(host)
{
}

ConversionDriver::~ConversionDriver() = default;

namespace {

// A half of a surrogate pair without its other half (the clipboard can bring one) becomes
// U+FFFD, so that no output holds half a character. The text is copied only then.
QString withoutLoneSurrogates(const QString &text)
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

} // namespace

qsizetype ConversionDriver::chunkEnd(QStringView input, qsizetype start)
{
    qsizetype end = qMin(start + kChunkSize, input.size());
    if (end < input.size() && end - 1 > start && input[end - 1].isHighSurrogate() && input[end].isLowSurrogate())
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
    const std::unique_ptr<LayoutWriter> writer = writerFor(layout);
    const Resolver resolver(m_dictionary, m_settings, m_host, ResolutionRules::forLayout(layout));
    m_host.clearOutput(layout);
    m_heldSpaces = 0;
    m_shownText = false;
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
        writer->chunkText().clear();
        for (qsizetype p = 0; p < chunk.size();) {
            if (!m_keepConverting)
                return Outcome::Stopped;
            if (!m_keyTyped)
                m_host.yieldToEvents();
            m_host.reportProgress(offset + p + 1, total);
            const Unit unit = resolver.resolveAt(chunk, p);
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

std::unique_ptr<LayoutWriter> ConversionDriver::writerFor(Layout layout) const
{
    switch (layout) {
    case Layout::PerCharacter:
        return std::make_unique<PerCharacterWriter>();
    case Layout::PerWord:
        return std::make_unique<PerWordWriter>(m_dictionary);
    case Layout::AboveBelow:
        return std::make_unique<AboveBelowWriter>();
    case Layout::FullPinyin:
        break;
    }
    return std::make_unique<FullPinyinWriter>();
}

void ConversionDriver::show(LayoutWriter &writer)
{
    QStringView text = writer.chunkText();
    if (!writer.trimsOutput()) {
        if (!text.isEmpty())
            m_host.appendOutput(text);
        return;
    }
    // The box shows the output of all chunks so far without leading and trailing spaces;
    // spaces between two chunks' texts stay.
    if (!m_shownText)
        while (!text.isEmpty() && text.front() == QLatin1Char(' '))
            text = text.sliced(1);
    qsizetype trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == QLatin1Char(' '))
        ++trailing;
    const QStringView body = text.chopped(trailing);
    if (body.isEmpty()) {
        if (m_shownText)
            m_heldSpaces += trailing;
        return;
    }
    if (m_heldSpaces > 0) {
        QString piece(m_heldSpaces, QLatin1Char(' '));
        piece += body;
        m_host.appendOutput(piece);
    } else {
        m_host.appendOutput(body);
    }
    m_heldSpaces = trailing;
    m_shownText = true;
}
