/*
 * Computes the conversion page's rectangles in twips. design gives the designed places. resize
 * fits heights and then widths to the window's page area. splitterPosition and moveSplitter turn a
 * drag of the strip into new heights for the two boxes. Each works on a ConversionPageGeometry the
 * caller holds, and every size goes through LayoutRules, so a negative one is skipped.
 */
#include "core/window/ConversionPageLayout.h"

#include <cmath>
#include <limits>

#include "core/window/LayoutRules.h"
#include "core/window/MainWindowLayout.h"

using LayoutRules::setHeight;
using LayoutRules::setWidth;

ConversionPageGeometry ConversionPageGeometry::design()
{
    ConversionPageGeometry g;
    // The page starts as the window's designed page area, so the two design() results agree.
    g.page = MainWindowGeometry::design().pageArea;
    g.chineseFrame = QRect(0, 0, 11265, 2040);
    g.chineseBox = QRect(75, 195, 11070, 1725);
    g.pinyinFrame = QRect(0, 2100, 11250, 3435);
    g.pinyinBox = QRect(75, 210, 11070, 3150);
    g.splitter = QRect(105, 1950, 10665, 330);
    return g;
}

void ConversionPageLayout::resize(ConversionPageGeometry &g, int windowWidth, const MainWindowGeometry &window)
{
    g.page = window.pageArea;

    // Heights go top down. At the design size the Chinese frame becomes 1950 + 50 = 2000 and its
    // box 1700, and the pinyin frame takes what is left: 5775 - 1700 - 330 - 100 = 3645, with its
    // box 3345.
    setHeight(g.chineseFrame, g.splitter.top() + 50);
    setHeight(g.chineseBox, g.chineseFrame.height() - 300);

    setHeight(g.pinyinFrame, g.page.height() - g.chineseBox.height() - g.splitter.height() - 100);
    setHeight(g.pinyinBox, g.pinyinFrame.height() - 300);

    // For the design width 11880, both frames become 11430 wide and both boxes 11280.
    setWidth(g.chineseFrame, windowWidth - 450);
    setWidth(g.pinyinFrame, windowWidth - 450);
    setWidth(g.chineseBox, g.pinyinFrame.width() - 150);
    setWidth(g.pinyinBox, g.pinyinFrame.width() - 150);
}

std::optional<int> ConversionPageLayout::splitterPosition(const ConversionPageGeometry &g, double y)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double position = std::nearbyint(g.chineseBox.top() + g.chineseBox.height() + y - 250);
    // The negated test also rejects NaN, which compares false both ways.
    if (!(position >= std::numeric_limits<qint16>::min() && position <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return static_cast<int>(position);
}

bool ConversionPageLayout::moveSplitter(ConversionPageGeometry &g, int position)
{
    // At the design page height 5775, only positions 151 to 4874 are taken.
    if (!(position < g.page.height() - 900 && position > 150))
        return false;

    // The drag keeps constants of its own (150 and 400), not the layout's (50 and 100
    // plus the strip's height).
    g.splitter.moveTo(0, position);
    setHeight(g.chineseFrame, g.splitter.top() + 150);
    setHeight(g.chineseBox, g.chineseFrame.height() - 300);
    g.pinyinFrame.moveTop(g.splitter.top() + 250);
    setHeight(g.pinyinFrame, g.page.height() - g.chineseBox.height() - 400);
    setHeight(g.pinyinBox, g.pinyinFrame.height() - 300);
    // The strip is put back at Text1's bottom, so the position passed in is not where it ends up.
    g.splitter.moveTo(0, g.chineseBox.top() + g.chineseBox.height());
    return true;
}
