/*
 * Holds the main window frame's designed rectangles in twips and the rules that move them when the
 * window resizes. The study page and the banner are not stored; they are derived from the page
 * area when asked for.
 */
#include "core/window/MainWindowLayout.h"

#include <array>

#include "core/window/LayoutRules.h"

using LayoutRules::setHeight;
using LayoutRules::setWidth;

namespace {

const std::array<int, 4> kDesignButtonLefts {150, 1860, 3570, 5295};

} // namespace

MainWindowGeometry MainWindowGeometry::design()
{
    MainWindowGeometry g;
    g.pageArea = QRect(120, 1335, 11325, 5775);
    g.toolbarRule = QRect(135, 1200, 11265, 60);
    g.progressStrip = QRect(135, 1185, 10665, 105);
    g.stopButton = QRect(10860, 1110, 615, 285);
    g.pageButtonTop = 7095;
    return g;
}

QRect MainWindowGeometry::pageButton(int index) const
{
    // Indexes past the fourth go on from 5295 in steps of 1725: index 5 gives 5295 + 2 * 1725 =
    // 8745.
    const int last = int(kDesignButtonLefts.size()) - 1;
    const int left = index <= last ? kDesignButtonLefts[std::size_t(index)]
                                   : kDesignButtonLefts[std::size_t(last)] + (index - last) * 1725;
    return QRect(left, pageButtonTop, 1700, 700);
}

void MainWindowLayout::resize(MainWindowGeometry &g, int width, int height)
{
    setWidth(g.pageArea, width - 450);
    setHeight(g.pageArea, height - 2850);
    setWidth(g.progressStrip, width - 400);
    setWidth(g.toolbarRule, width - 500);
    // The stop button follows the rule's width, so it keeps to the rule's old width when that
    // assignment was skipped.
    g.stopButton.moveLeft(g.toolbarRule.width() - 400);
    g.pageButtonTop = height - 1300;
}

QRect MainWindowLayout::studyPage(const MainWindowGeometry &g)
{
    // A window of the design size has a page area 11430 wide: the page's 10300, the
    // banner's 960 and the gaps.
    return QRect(120, 1335, qMax(10300, g.pageArea.width() - 1130), g.pageArea.height());
}

QRect MainWindowLayout::banner(const MainWindowGeometry &g)
{
    // right() + 1 is the page area's outer edge. At the design size that is 120 + 11325 = 11445,
    // and 11445 - 1020 = 10425, which qMax lifts to 10530.
    return QRect(qMax(10530, g.pageArea.right() + 1 - 1020), 4005, 960, 3000);
}
