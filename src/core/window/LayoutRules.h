#pragma once

#include <QRect>

// The window's layout rules set sizes one at a time; a control refuses a negative size
// (on a very small window), and the assignment is then skipped.
namespace LayoutRules {

inline void setWidth(QRect &rect, int width)
{
    if (width >= 0)
        rect.setWidth(width);
}

inline void setHeight(QRect &rect, int height)
{
    if (height >= 0)
        rect.setHeight(height);
}

} // namespace LayoutRules
