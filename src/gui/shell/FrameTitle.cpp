/*
 * Moves only the box's top down to the frame's contents top, leaving its bottom where it was.
 */
#include "gui/shell/FrameTitle.h"

#include <QGroupBox>

QRect FrameTitle::below(const QGroupBox &frame, QRect box)
{
    box.setTop(qMax(box.top(), frame.contentsRect().top()));
    return box;
}
