#include "core/window/MainWindowLayout.h"

#include <cmath>
#include <limits>

namespace {

// A control refuses a negative size; the assignment is then skipped.
void setWidth(QRect &rect, int width)
{
    if (width >= 0)
        rect.setWidth(width);
}

void setHeight(QRect &rect, int height)
{
    if (height >= 0)
        rect.setHeight(height);
}

} // namespace

MainWindowGeometry MainWindowGeometry::design()
{
    MainWindowGeometry g;
    g.frame7 = QRect(120, 1335, 11325, 5775);
    g.frame2 = QRect(0, 0, 11265, 2040);
    g.text1 = QRect(75, 195, 11070, 1725);
    g.frame1 = QRect(0, 2100, 11250, 3435);
    g.text2 = QRect(75, 210, 11070, 3150);
    g.image1 = QRect(105, 1950, 10665, 330);
    g.frame8 = QRect(120, 1335, 7665, 5535);
    g.text3 = QRect(60, 180, 6840, 4995);
    g.command12 = QRect(6960, 15, 615, 255);
    g.frame19 = QRect(135, 1200, 11265, 60);
    g.picProgress = QRect(135, 1185, 10665, 105);
    g.command3 = QRect(10860, 1110, 615, 285);
    const std::array<int, 4> lefts {150, 1860, 3570, 5295};
    for (std::size_t i = 0; i < lefts.size(); ++i)
        g.option3[i] = QRect(lefts[i], 7095, 1700, 700);
    return g;
}

void MainWindowLayout::resize(MainWindowGeometry &g, int width, int height)
{
    setWidth(g.frame7, width - 450);
    setHeight(g.frame7, height - 2850);

    setHeight(g.frame2, g.image1.top() + 50);
    setHeight(g.text1, g.frame2.height() - 300);

    setHeight(g.frame1, g.frame7.height() - g.text1.height() - g.image1.height() - 100);
    setHeight(g.text2, g.frame1.height() - 300);

    setWidth(g.frame2, width - 450);
    setWidth(g.frame1, width - 450);
    setWidth(g.text1, g.frame1.width() - 150);
    setWidth(g.text2, g.frame1.width() - 150);

    setWidth(g.frame8, g.frame7.width());
    setWidth(g.text3, g.frame8.width() - 150);
    setHeight(g.frame8, g.frame7.height());
    setHeight(g.text3, g.frame7.height() - 300);

    setWidth(g.picProgress, width - 400);
    setWidth(g.frame19, width - 500);
    g.command3.moveLeft(g.frame19.width() - 400);
    g.command12.moveLeft(g.frame19.width() - 900);

    for (QRect &button : g.option3)
        button.moveTop(height - 1300);
}

std::optional<int> MainWindowLayout::splitterPosition(const MainWindowGeometry &g, double y)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double position = std::nearbyint(g.text1.top() + g.text1.height() + y - 250);
    if (!(position >= std::numeric_limits<qint16>::min() && position <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return static_cast<int>(position);
}

bool MainWindowLayout::moveSplitter(MainWindowGeometry &g, int position)
{
    if (!(position < g.frame7.height() - 900 && position > 150))
        return false;

    // The drag keeps constants of its own (150 and 400), not the layout's (50 and 100
    // plus the strip's height).
    g.image1.moveTo(0, position);
    setHeight(g.frame2, g.image1.top() + 150);
    setHeight(g.text1, g.frame2.height() - 300);
    g.frame1.moveTop(g.image1.top() + 250);
    setHeight(g.frame1, g.frame7.height() - g.text1.height() - 400);
    setHeight(g.text2, g.frame1.height() - 300);
    g.image1.moveTo(0, g.text1.top() + g.text1.height());
    return true;
}
