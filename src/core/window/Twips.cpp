#include "core/window/Twips.h"

#include <cmath>

namespace {

constexpr double twipsPerInch = 1440.0;

} // namespace

Twips::Twips(double logicalDpi)
    : m_dpi(logicalDpi > 0 ? logicalDpi : 96.0)
{
}

int Twips::toPixels(int twips) const
{
    return static_cast<int>(std::lround(twips * m_dpi / twipsPerInch));
}

QRect Twips::toPixels(const QRect &twips) const
{
    // Each edge is rounded, not the size, so that two controls that touch in twips touch
    // in pixels too.
    const int left = toPixels(twips.x());
    const int top = toPixels(twips.y());
    const int right = toPixels(twips.x() + twips.width());
    const int bottom = toPixels(twips.y() + twips.height());
    return QRect(left, top, right - left, bottom - top);
}

int Twips::toTwips(int pixels) const
{
    return static_cast<int>(std::lround(pixels * twipsPerInch / m_dpi));
}

double Twips::toTwips(double pixels) const
{
    return pixels * twipsPerInch / m_dpi;
}

QSize Twips::toTwips(const QSize &pixels) const
{
    return QSize(toTwips(pixels.width()), toTwips(pixels.height()));
}
