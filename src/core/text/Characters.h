#pragma once

#include <QStringView>

// Characters as a reader counts them: a surrogate pair (𠀀, a hanzi beyond the basic plane)
// is one character of two UTF-16 units.

// The character of text that starts at i.
inline QStringView characterAt(QStringView text, qsizetype i)
{
    const bool pair = i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
    return text.sliced(i, pair ? 2 : 1);
}

// How many characters text holds.
inline qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += characterAt(text, i).size())
        ++count;
    return count;
}
