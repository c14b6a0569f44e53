#include "core/conversion/ConversionDriver.h"

#include <algorithm>

#include "core/conversion/ConversionHost.h"
#include "core/conversion/LayoutWriter.h"
#include "core/conversion/Resolver.h"
#include "core/dictionary/Dictionary.h"
#include "core/text/TextDecoding.h"

namespace {

using Mark = OutputRecord::Mark;

// Characters a unit may read before its first one, and after it: a unit starting at p
// reads no further than p - 1 and p + 3, and with the tone sandhi (一 and 不 before the
// next unit's first syllable) p + 7. Marks this far from a change are safe on both sides,
// with characters to spare.
constexpr qsizetype kReach = 12;

// Appends the writer's text from `from` on with every line break (CR, CR LF) as LF.
void appendLines(QString &out, QStringView text, qsizetype from)
{
    bool afterCr = false;
    TextDecoding::appendWithLineFeeds(out, text.sliced(from), afterCr);
}

// The chunks' starts: every kChunkSize characters, or the whole input as one piece.
std::vector<qsizetype> chunkStarts(QStringView input, bool whole)
{
    std::vector<qsizetype> starts;
    qsizetype offset = 0;
    do {
        starts.push_back(offset);
        offset = whole ? input.size() : ConversionDriver::chunkEnd(input, offset);
    } while (offset < input.size());
    return starts;
}

// The chunk holding position pos (the last when pos is the input's end): its start and end.
std::pair<qsizetype, qsizetype> chunkAt(const std::vector<qsizetype> &starts, qsizetype size, qsizetype pos)
{
    const auto next = std::upper_bound(starts.begin(), starts.end(), pos);
    const qsizetype end = next == starts.end() ? size : *next;
    return {*(next - 1), end};
}

// A stretch of the old output [from, to) to be replaced by text.
struct Splice
{
    qsizetype from;
    qsizetype to;
    QString text;
};

// How the box changes when the old output becomes the new one by the splices: the box
// shows each output without leading and trailing spaces (when trimmed), so the places
// where old and new agree are the stretches between the splices, as far as both boxes
// show them; everything between two such places is replaced. The edits come last first,
// each at its place in the box before any of them.
struct BoxEdit
{
    qsizetype position;
    qsizetype removed;
    QString text;
};

std::pair<qsizetype, qsizetype> shownPart(QStringView output, bool trimmed)
{
    qsizetype from = 0;
    qsizetype to = output.size();
    if (trimmed) {
        while (from < to && output[from] == QLatin1Char(' '))
            ++from;
        while (to > from && output[to - 1] == QLatin1Char(' '))
            --to;
    }
    return {from, to};
}

std::vector<BoxEdit> boxEdits(QStringView oldOutput, QStringView newOutput, const std::vector<Splice> &splices,
                              bool trimmed)
{
    const auto [oldFrom, oldTo] = shownPart(oldOutput, trimmed);
    const auto [newFrom, newTo] = shownPart(newOutput, trimmed);
    std::vector<BoxEdit> edits;
    qsizetype previousOld = oldFrom;
    qsizetype previousNew = newFrom;
    const auto replaceUpTo = [&](qsizetype oldAt, qsizetype newAt) {
        if (oldAt > previousOld || newAt > previousNew)
            edits.push_back({previousOld - oldFrom, oldAt - previousOld,
                             newOutput.sliced(previousNew, newAt - previousNew).toString()});
    };
    qsizetype shift = 0;
    qsizetype stretchFrom = 0;
    for (std::size_t i = 0; i <= splices.size(); ++i) {
        const qsizetype stretchTo = i < splices.size() ? splices[i].from : oldOutput.size();
        const qsizetype keptFrom = std::max({stretchFrom, oldFrom, newFrom - shift});
        const qsizetype keptTo = std::min({stretchTo, oldTo, newTo - shift});
        if (keptFrom < keptTo) {
            replaceUpTo(keptFrom, keptFrom + shift);
            previousOld = keptTo;
            previousNew = keptTo + shift;
        }
        if (i < splices.size()) {
            shift += splices[i].text.size() - (splices[i].to - splices[i].from);
            stretchFrom = splices[i].to;
        }
    }
    replaceUpTo(oldTo, newTo);
    std::reverse(edits.begin(), edits.end());
    return edits;
}

} // namespace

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
    return start({input, layout, false});
}

ConversionDriver::Outcome ConversionDriver::convertEdited(const QString &input, Layout layout)
{
    return start({input, layout, true});
}

ConversionDriver::Outcome ConversionDriver::start(const Request &request)
{
    if (m_running) {
        // A whole conversion asked for before stays whole.
        const bool edited = request.edited && (!m_next || m_next->edited);
        m_next = Request {request.input, request.layout, edited};
        m_keepConverting = false;
        return Outcome::Deferred;
    }
    m_running = true;
    Outcome outcome =
        request.edited ? runEdited(request.input, request.layout) : run(request.input, request.layout);
    while (m_next) {
        const Request next = std::move(*m_next);
        m_next.reset();
        outcome = next.edited ? runEdited(next.input, next.layout) : run(next.input, next.layout);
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
    // What the box will hold is kept for a conversion after an edit; the asking mode
    // always converts whole.
    m_record = OutputRecord();
    const bool recording = m_host.takesEdits() && m_settings.polyphone != PolyphoneMode::AskUser;
    if (recording) {
        m_record.input = input;
        m_record.layout = layout;
        m_record.modes = m_settings;
        m_record.marks.push_back({0, 0});
    }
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
        qsizetype recorded = 0; // of the chunk's text
        for (qsizetype p = 0; p < chunk.size();) {
            if (!m_keepConverting) {
                m_record = OutputRecord();
                return Outcome::Stopped;
            }
            if (!m_keyTyped)
                m_host.yieldToEvents();
            m_host.reportProgress(offset + p + 1, total);
            const Unit unit = resolver.resolveAt(chunk, keys, p);
            p += unit.consumed();
            writer->write(unit, offset + p >= total);
            if (recording) {
                appendLines(m_record.output, writer->chunkText(), recorded);
                recorded = writer->chunkText().size();
                if (writer->atRest())
                    m_record.marks.push_back({offset + p, m_record.output.size()});
            }
            if (piecewise && writer->chunkText().size() >= kOutputPiece) {
                show(*writer);
                writer->chunkText().clear();
                recorded = 0;
            }
        }
        show(*writer);
        offset = end;
    } while (offset < total);
    m_keyTyped = false;
    // A mode changed during the conversion (the choose dialog's 使用智能识别) leaves an
    // output of two modes.
    m_record.valid = recording && m_record.modes == m_settings;
    if (!m_record.valid)
        m_record = OutputRecord();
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

ConversionDriver::Outcome ConversionDriver::runEdited(const QString &text, Layout layout)
{
    const OutputRecord &old = m_record;
    if (!old.valid || old.layout != layout || !(old.modes == m_settings)
        || m_settings.polyphone == PolyphoneMode::AskUser || !m_host.takesEdits() || !m_host.holdsOutput())
        return run(text, layout);
    const QString input = withoutLoneSurrogates(text);
    const QString &before = old.input;

    // The edit: [changed, before.size() - same) of the old input became
    // [changed, input.size() - same) of the new one.
    const qsizetype shorter = std::min(before.size(), input.size());
    qsizetype changed = 0;
    while (changed < shorter && before[changed] == input[changed])
        ++changed;
    qsizetype same = 0;
    while (same < shorter - changed && before[before.size() - 1 - same] == input[input.size() - 1 - same])
        ++same;
    const qsizetype total = input.size();
    if (changed == before.size() && changed == total)
        return Outcome::Finished;
    const qsizetype editEnd = total - same;
    const qsizetype delta = total - before.size();
    if (editEnd - changed > kLargestEdit)
        return run(text, layout);

    m_keepConverting = true;
    m_keyTyped = false;
    const bool aboveBelow = layout == Layout::AboveBelow;
    const std::vector<qsizetype> oldChunks = chunkStarts(before, aboveBelow);
    const std::vector<qsizetype> newChunks = chunkStarts(input, aboveBelow);
    const std::unique_ptr<LayoutWriter> writer =
        LayoutWriter::create(layout, m_dictionary, LineStartSpace::Keep, m_settings.style);
    const Resolver resolver(m_dictionary, m_settings, m_host, ResolutionRules::forLayout(layout));

    // Start over at the last mark well before the edit: no unit before it reads the edit.
    const auto restart = std::upper_bound(old.marks.begin(), old.marks.end(), changed - kReach,
                                          [](qsizetype at, const Mark &m) { return at < m.input; });
    std::size_t j = std::size_t(std::max<std::ptrdiff_t>(restart - old.marks.begin() - 1, 0));
    std::vector<Mark> marks(old.marks.begin(), old.marks.begin() + std::ptrdiff_t(j) + 1);
    marks.reserve(old.marks.size() + std::size_t(std::max<qsizetype>(delta, 0)));
    std::vector<Splice> splices;

    qsizetype pos = marks.back().input; // in the new input
    qsizetype regionOld = old.marks[j].output; // where the stretch converted again starts in the old output
    qsizetype outputShift = 0; // new output position minus old one, after the splices so far
    QString fresh; // the new text of that stretch
    qsizetype syncFrom = editEnd; // the old units may hold again from here
    // The region converted again ends at the old output's oldEnd: its text replaces that
    // stretch where it differs, trimmed to what differs (but in the above/below layout,
    // which replaces whole line pairs).
    const auto closeRegion = [&](qsizetype oldEnd) {
        qsizetype prefix = 0;
        qsizetype suffix = 0;
        if (!aboveBelow) {
            const qsizetype length = std::min(oldEnd - regionOld, fresh.size());
            while (prefix < length && old.output[regionOld + prefix] == fresh[prefix])
                ++prefix;
            while (suffix < length - prefix && old.output[oldEnd - 1 - suffix] == fresh[fresh.size() - 1 - suffix])
                ++suffix;
            // Never between the two halves of a character.
            while (prefix > 0 && fresh[prefix - 1].isHighSurrogate())
                --prefix;
            while (suffix > 0 && fresh[fresh.size() - suffix].isLowSurrogate())
                --suffix;
        }
        const qsizetype from = regionOld + prefix;
        const qsizetype to = oldEnd - suffix;
        if (from < to || fresh.size() > prefix + suffix)
            splices.push_back({from, to, fresh.sliced(prefix, fresh.size() - prefix - suffix)});
        outputShift += fresh.size() - (oldEnd - regionOld);
        fresh.clear();
    };
    const auto copyOldMarks = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            marks.push_back({old.marks[k].input + delta, old.marks[k].output + outputShift});
    };

    qsizetype chunkStart = -1;
    qsizetype chunkEndAt = -1;
    QStringView chunk;
    QStringView keys;
    QString scratch;
    for (;;) {
        if (pos >= total) {
            closeRegion(old.output.size());
            break;
        }
        if (pos < chunkStart || pos >= chunkEndAt) {
            std::tie(chunkStart, chunkEndAt) = chunkAt(newChunks, total, pos);
            chunk = QStringView(input).sliced(chunkStart, chunkEndAt - chunkStart);
            keys = m_dictionary.simplified(chunk, scratch);
        }
        if (!m_keepConverting)
            return Outcome::Stopped; // the box and the record stay as they were
        if (!m_keyTyped)
            m_host.yieldToEvents();
        m_host.reportProgress(pos + 1, total);
        const Unit unit = resolver.resolveAt(chunk, keys, pos - chunkStart);
        pos += unit.consumed();
        writer->write(unit, pos >= total);
        appendLines(fresh, writer->chunkText(), 0);
        writer->chunkText().clear();
        if (!writer->atRest())
            continue;
        marks.push_back({pos, regionOld + outputShift + fresh.size()});
        if (pos < syncFrom || pos >= total)
            continue;
        // Does the last conversion have a mark here, with the same text before it?
        const qsizetype oldPos = pos - delta;
        while (j < old.marks.size() && old.marks[j].input < oldPos)
            ++j;
        if (j == old.marks.size() || old.marks[j].input != oldPos)
            continue;
        qsizetype agreeUntil = total; // where a seam comes between them
        if (!aboveBelow) {
            const auto [newFrom, newTo] = chunkAt(newChunks, total, pos);
            const auto [oldFrom, oldTo] = chunkAt(oldChunks, before.size(), oldPos);
            const bool newStart = newFrom == pos;
            if (newStart != (oldFrom == oldPos) || (!newStart && input[pos - 1] != before[oldPos - 1]))
                continue;
            agreeUntil = std::min(newTo, oldTo + delta);
        }
        if (agreeUntil >= total) {
            // Old and new agree to the end.
            closeRegion(old.marks[j].output);
            copyOldMarks(j + 1, old.marks.size());
            break;
        }
        // The old units hold up to the last old mark well before the seam.
        const auto seam = std::upper_bound(old.marks.begin() + std::ptrdiff_t(j), old.marks.end(),
                                           agreeUntil - delta - kReach,
                                           [](qsizetype at, const Mark &m) { return at < m.input; });
        const std::ptrdiff_t last = seam - old.marks.begin() - 1;
        syncFrom = agreeUntil;
        if (last <= std::ptrdiff_t(j))
            continue;
        const std::size_t k = std::size_t(last);
        closeRegion(old.marks[j].output);
        marks.pop_back(); // the same mark, copied next
        copyOldMarks(j, k + 1);
        j = k;
        pos = old.marks[k].input + delta;
        regionOld = old.marks[k].output;
    }

    // The new output, and the box's edits.
    QString output;
    output.reserve(old.output.size() + outputShift);
    qsizetype copied = 0;
    for (const Splice &splice : splices) {
        output += QStringView(old.output).sliced(copied, splice.from - copied);
        output += splice.text;
        copied = splice.to;
    }
    output += QStringView(old.output).sliced(copied);
    const std::vector<BoxEdit> edits = boxEdits(old.output, output, splices, !aboveBelow);
    const qsizetype shownEnd = shownPart(old.output, !aboveBelow).second - shownPart(old.output, !aboveBelow).first;
    // The box may have changed while events ran.
    if (!m_host.holdsOutput())
        return run(text, layout);
    for (const BoxEdit &edit : edits)
        if (edit.text.size() > kLargestReplacement && edit.position + edit.removed < shownEnd)
            return run(text, layout);
    for (const BoxEdit &edit : edits)
        m_host.replaceOutput(edit.position, edit.removed, edit.text);

    m_record.input = input;
    m_record.marks = std::move(marks);
    m_record.output = std::move(output);
    m_keyTyped = false;
    return Outcome::Finished;
}
