#pragma once

#include <QString>

#include "core/conversion/Unit.h"

// Writes the resolved units of one layout. The conversion hands it every unit in order;
// the writer appends the unit's text to the output of the current chunk.
class LayoutWriter
{
public:
    virtual ~LayoutWriter() = default;

    // endOfText: the unit reaches the last character of the whole input.
    virtual void write(const Unit &unit, bool endOfText) = 0;

    // Whether the shown output drops its leading and trailing spaces (every layout but
    // above/below, whose lines stand as written).
    virtual bool trimsOutput() const { return true; }

    QString &chunkText() { return m_text; }

protected:
    QString m_text;
};
