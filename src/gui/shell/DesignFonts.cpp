#include "gui/shell/DesignFonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// Only families that are installed are asked for: fontconfig answers a request for an
// absent "宋体" with a substitute of its own choice (usually a serif face), before the
// fallbacks would be tried.
QFont fontWithFamilies(const QStringList &wanted)
{
    QStringList families;
    for (const QString &family : wanted) {
        if (QFontDatabase::hasFamily(family))
            families.append(family);
    }
    QFont font;
    if (!families.isEmpty())
        font.setFamilies(families);
    return font;
}

QFont fontWithFamilies(const QStringList &wanted, double pointSize)
{
    QFont font = fontWithFamilies(wanted);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

QFont DesignFonts::song(double pointSize)
{
    // Noto Sans before Noto Serif: at the design's 9 to 10.5 points a serif face without
    // SimSun's hand-tuned bitmaps blurs strokes together ("查" reads as "杳").
    return fontWithFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"),
                             QStringLiteral("Noto Serif CJK SC")},
                            pointSize);
}

QFont DesignFonts::hei(double pointSize)
{
    return fontWithFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC")},
                            pointSize);
}

QFont DesignFonts::mono(int pixelSize)
{
    QFont font = fontWithFamilies({QStringLiteral("Unifont"), QStringLiteral("Noto Sans Mono CJK SC")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}
