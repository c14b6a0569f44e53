#pragma once

#include <QRect>
#include <QSize>

// The windows are designed in twips (1/1440 inch). At 96 dots per inch a pixel is 15
// twips; on a screen with another logical resolution the twips scale with it, so that a
// window keeps its proportions: at 144 dpi, 1500 twips are 150 pixels instead of 100.
class Twips final
{
public:
    // The conversion for a screen of the given logical resolution (dots per inch); a
    // resolution that is not positive counts as 96.
    explicit Twips(double logicalDpi = 96.0);

    double logicalDpi() const { return m_dpi; }

    // Twips to pixels, rounded to the nearest pixel: 1335 twips -> 89 pixels at 96 dpi.
    int toPixels(int twips) const;
    QRect toPixels(const QRect &twips) const;

    // Pixels to twips, rounded to the nearest twip: 800 pixels -> 12000 twips at 96 dpi.
    int toTwips(int pixels) const;
    double toTwips(double pixels) const;
    QSize toTwips(const QSize &pixels) const;

private:
    double m_dpi;
};
