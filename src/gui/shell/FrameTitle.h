#pragma once

#include <QRect>

class QGroupBox;

namespace FrameTitle {

// A box never covers the title of its frame. The design leaves the title the height of
// 宋体; where the frame's font or skin needs more (the CJK faces of Linux are taller),
// the box starts below the title and keeps its bottom.
QRect below(const QGroupBox &frame, QRect box);

} // namespace FrameTitle
