#pragma once

#include <QRect>

class QFrame;

// The red fill picFill inside the progress strip picProgress: done of total gives the
// fill that share of the strip's inner width. The strip's area is read once a run
// (measure), and the fill is moved only when its width changes by a pixel: 1 of 4 on a
// strip 400 pixels wide is a fill of 100.
class ProgressFill final
{
public:
    ProgressFill(QFrame *strip, QFrame *fill);

    // Before a run: the strip's inner area (the fill stays where it is).
    void measure();
    // The fill at the strip's start, zero wide.
    void placeAtStart();
    void show(qsizetype done, qsizetype total);
    // The fill's width back to zero.
    void reset();
    // The next show() moves the fill whatever its width (another run may have moved it).
    void forget() { m_width = -1; }

private:
    QFrame *m_strip; // picProgress
    QFrame *m_fill; // picFill
    QRect m_area;
    int m_width = 0;
};
