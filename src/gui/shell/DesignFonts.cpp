#include "DesignFonts.h"

#include <QStringList>

namespace {

QFont fontWithFamilies(const QStringList &families, double pointSize)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

QFont DesignFonts::song(double pointSize)
{
    // Noto Sans before Noto Serif: at the design's 9 to 10.5 points a serif face without
    // SimSun's hand-made bitmaps blurs strokes together ("查" reads as "杳").
    return fontWithFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"),
                             QStringLiteral("Noto Serif CJK SC")},
                            pointSize);
}

QFont DesignFonts::hei(double pointSize)
{
    return fontWithFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC")},
                            pointSize);
}
