/*
 * Builds the Song, Hei and monospace fonts as lists of font families, so Qt falls back to a later
 * family when an earlier one is not installed; Song and Hei are sized in points, the monospace
 * face in pixels.
 */
#include "CjkFonts.h"

namespace {

QFont withFamilies(const QStringList &families, qreal points)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    return font;
}

} // namespace

namespace CjkFonts {

QFont song(qreal points)
{
    return withFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                         QStringLiteral("Noto Sans CJK SC")},
                        points);
}

QFont hei(qreal points)
{
    return withFamilies({QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC")}, points);
}

QFont mono(int pixels)
{
    QFont font;
    font.setFamilies({QStringLiteral("Unifont"), QStringLiteral("Noto Sans Mono CJK SC")});
    // With neither family installed, the hint steers Qt's substitution towards a fixed-pitch face.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixels);
    return font;
}

} // namespace CjkFonts
