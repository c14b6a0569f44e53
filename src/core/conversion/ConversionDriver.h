#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "core/conversion/ConversionModes.h"
#include "core/conversion/Layout.h"
#include "core/conversion/OutputRecord.h"
#include "core/conversion/TrimmedOutput.h"

class ConversionHost;
class Dictionary;
class LayoutWriter;

// Runs conversions: walks the input in chunks of 5000 characters (a two-character rule
// never spans two chunks), resolves each position, lets the layout's writer write the
// unit, and shows the output after each chunk. The above/below layout walks the whole
// input as one piece and shows its output once, at the end.
//
// Before every character the run checks whether it should go on (stop() clears that),
// lets pending events run unless a key was typed (keyTyped()), and reports progress.
// A conversion asked for while one runs (typing during a conversion, in automatic mode)
// stops the running one, which then starts over on the new input: outputs never mix.
//
// After an edit of the input (convertEdited()), a host that takes edits has only the part
// of its output replaced that the edit changes, the output being the same as a whole
// conversion's. A unit reads at most one character before it and a few after it (seven
// with the tone sandhi), and never past its chunk: the units from the last mark well before the edit are converted
// again until, after the edit, a mark falls where the last conversion had one with the
// same text around it. From there the old units hold until a chunk seam, old or new,
// comes near; around every such seam the units are converted again the same way. The
// above/below layout has no seams: the first such mark after the edit ends the work.
// 停止 during such a conversion leaves the box as it was.
class ConversionDriver final
{
public:
    static constexpr qsizetype kChunkSize = 5000;
    // The above/below output handed on at a time to a host that takes it in pieces.
    static constexpr qsizetype kOutputPiece = 1 << 16;

    enum class Outcome {
        Finished,
        Stopped, // stop() was called: the output of the finished chunks stays
        Deferred // asked for during a running conversion: that one restarts with this input
    };

    ConversionDriver(const Dictionary &dictionary, ConversionSettings &settings, ConversionHost &host);
    ~ConversionDriver();
    Q_DISABLE_COPY_MOVE(ConversionDriver)

    Outcome convert(const QString &input, Layout layout);
    // The same after an edit of the input: converts only what the edit can change where
    // the last conversion finished in the same layout and modes, the polyphone mode does
    // not ask and the host holds that conversion's output; otherwise the whole input.
    Outcome convertEdited(const QString &input, Layout layout);

    // An edit's replacement of the shown output at most this long is written into the
    // host at once; a longer one that does not reach the output's end makes the
    // conversion whole instead (which the host takes in slices).
    static constexpr qsizetype kLargestReplacement = 1 << 15;
    // An edit that brings more new input than this converts whole, its output shown chunk
    // by chunk as it comes.
    static constexpr qsizetype kLargestEdit = 2 * kChunkSize;

    // Where the chunk that starts at start ends (exclusive): kChunkSize characters later,
    // or one sooner when the cut would fall between the two halves of a character outside
    // the basic plane, which then opens the next chunk. The window and the command line
    // cut the same way, so that chunks converted apart give the same text.
    static qsizetype chunkEnd(QStringView input, qsizetype start);
    // The same cut in a text of size units that is not at hand as one string: insidePair(pos)
    // tells whether pos falls between the two halves of a pair.
    static qsizetype chunkEnd(qsizetype size, qsizetype start, const std::function<bool(qsizetype)> &insidePair);
    // The text a conversion works on: a half of a surrogate pair without its other half
    // (the clipboard can bring one) becomes U+FFFD, so that no output holds half a
    // character. The text is copied only then.
    static QString withoutLoneSurrogates(const QString &text);

    // 停止 and 中止识别: the running conversion ends before its next character.
    void stop();
    // A key was pressed in the input box: no more yielding until the next conversion
    // starts.
    void keyTyped();
    bool isRunning() const { return m_running; }
    bool isKeyTyped() const { return m_keyTyped; }

private:
    struct Request
    {
        QString input;
        Layout layout;
        bool edited;
    };
    Outcome start(const Request &request);
    Outcome run(const QString &input, Layout layout);
    Outcome runEdited(const QString &input, Layout layout);
    void show(LayoutWriter &writer);

    const Dictionary &m_dictionary;
    ConversionSettings &m_settings;
    ConversionHost &m_host;
    bool m_running = false;
    bool m_keepConverting = false;
    bool m_keyTyped = false;
    std::optional<Request> m_next;
    TrimmedOutput m_output;
    OutputRecord m_record;
};
