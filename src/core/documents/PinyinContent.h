#pragma once

#include <QString>

#include "core/documents/RichDocument.h"

// The converted pinyin as a format that saves it reads it: the window's pinyin box with
// its fonts, or the converter's output in the font of that box.
class PinyinContent
{
public:
    virtual ~PinyinContent() = default;

    virtual QString plainText() const = 0;
    virtual RichDocument document() const = 0;
    // Lines of the above/below layout: a pinyin line over its line of hanzi, to be kept
    // together and never wrapped.
    virtual bool isAboveBelow() const { return false; }
};
