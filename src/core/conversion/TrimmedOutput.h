#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The output of a chunked conversion as the output box shows it: the texts of all chunks
// so far, in order, without leading and trailing spaces; spaces between two chunks' texts
// stay. Spaces at the end of a chunk are held back until more text follows.
// Chunks " wǒ", "   ", " shì " give "wǒ", nothing, "    shì" (the trailing space never).
class TrimmedOutput final
{
public:
    // A chunk's text cut into its leading spaces, the rest up to its trailing spaces, and
    // those. The body may be handed on in another form (encoded) where the spaces are
    // still single bytes.
    template <typename Body> struct Cut
    {
        qsizetype leading = 0;
        Body body;
        qsizetype trailing = 0;
    };
    static Cut<QStringView> cut(QStringView chunkText);

    // The piece to append after a chunk's text: empty when nothing is to be shown yet.
    QString take(QStringView chunkText);
    // The same for a cut chunk whose body was encoded in an encoding that writes a space as
    // one byte ' ' (UTF-8, GBK).
    QByteArray take(const Cut<QByteArray> &chunk);

private:
    // The spaces to put before a body with leading spaces before it; updates the state.
    qsizetype spacesBefore(qsizetype leading, bool bodyEmpty, qsizetype trailing);

    qsizetype m_heldSpaces = 0;
    bool m_shownText = false;
};
