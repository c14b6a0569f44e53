#pragma once

#include <memory>

#include <QString>

#include "core/conversion/Layout.h"
#include "core/conversion/SyllableOutput.h"
#include "core/conversion/Unit.h"

class Dictionary;

// Whether a line's first syllable keeps the space the full-pinyin layout writes before
// every syllable. The window keeps it (its lines after the first begin with that space);
// the command line drops it, so that its lines begin with the text.
enum class LineStartSpace { Keep, Drop };

// Writes the resolved units of one layout. The conversion hands it every unit in order;
// the writer appends the unit's text to the output of the current chunk.
class LayoutWriter
{
public:
    virtual ~LayoutWriter() = default;

    // The writer of a layout, writing syllables in the style. lineStart matters to the
    // full-pinyin layout only.
    static std::unique_ptr<LayoutWriter> create(Layout layout, const Dictionary &dictionary,
                                                LineStartSpace lineStart = LineStartSpace::Keep,
                                                PinyinStyle style = {});

    // A chunk starts; atLineStart: it begins the input or follows a line break.
    virtual void beginChunk(bool atLineStart) { Q_UNUSED(atLineStart); }

    // endOfText: the unit reaches the last character of the whole input.
    virtual void write(const Unit &unit, bool endOfText) = 0;

    // Whether the shown output drops its leading and trailing spaces (every layout but
    // above/below, whose lines stand as written).
    virtual bool trimsOutput() const { return true; }

    // Whether everything written so far is in chunkText() and the next unit is written as
    // by a new writer: after every unit, but in the above/below layout only once a line
    // pair is closed.
    virtual bool atRest() const { return true; }

    QString &chunkText() { return m_text; }

protected:
    QString m_text;
    SyllableOutput m_syllables; // writes each syllable in the style
};
