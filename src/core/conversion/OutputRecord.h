#pragma once

#include <vector>

#include <QString>

#include "core/conversion/ConversionModes.h"
#include "core/conversion/Layout.h"

// What the last finished conversion made of its input, kept so that a conversion after an
// edit converts again only what the edit can change. A mark is a place where the input's
// units and the output agree to start over: every unit before it is written, and the
// writer is at rest (after any unit; in the above/below layout after a line pair).
struct OutputRecord
{
    struct Mark
    {
        qsizetype input; // units before it end here
        qsizetype output; // and their text here
    };

    bool valid = false;
    QString input; // as converted (no lone surrogate halves)
    Layout layout = Layout::FullPinyin;
    ConversionSettings modes;
    std::vector<Mark> marks; // in order, the first at 0, the last at the input's end
    // The output with every line break as LF, leading and trailing spaces kept (the box
    // shows it without them, but in the above/below layout).
    QString output;
};
