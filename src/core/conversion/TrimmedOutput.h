#pragma once

#include <QString>
#include <QStringView>

// The output of a chunked conversion as the output box shows it: the texts of all chunks
// so far, in order, without leading and trailing spaces; spaces between two chunks' texts
// stay. Spaces at the end of a chunk are held back until more text follows.
// Chunks " wǒ", "   ", " shì " give "wǒ", nothing, "    shì" (the trailing space never).
class TrimmedOutput final
{
public:
    // The piece to append after a chunk's text: empty when nothing is to be shown yet.
    QString take(QStringView chunkText);

private:
    qsizetype m_heldSpaces = 0;
    bool m_shownText = false;
};
