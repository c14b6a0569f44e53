#pragma once

#include <QRect>

// The controls of the main window's frame that its layout moves, in twips, as the window
// is designed (11880 x 8115 twips): the area the pages lie in (the conversion page Frame7
// fills it), the rule under the toolbar Frame19, the progress strip picProgress, the stop
// button Command3 and the row of page buttons Option3.
struct MainWindowGeometry final
{
    QRect pageArea;
    QRect toolbarRule;
    QRect progressStrip;
    QRect stopButton;
    int pageButtonTop = 0;

    // The positions and sizes the window is designed with.
    static MainWindowGeometry design();
    // The page button of that index (the design has four, 1700 x 700, from the left
    // edge; more follow in the same steps).
    QRect pageButton(int index) const;

    friend bool operator==(const MainWindowGeometry &, const MainWindowGeometry &) = default;
};

// The rules that fit the window's frame to its size. Every assignment stands on its own:
// one whose result a control cannot take (a negative width or height, when the window is
// very small) is skipped and the control keeps its size, while the others go on; a left
// or a top may be negative. Each page fits its own controls (ConversionPageLayout,
// PinyinInputPageLayout).
class MainWindowLayout final
{
public:
    // Fits the controls to a window of the given outer width and height in twips. For a
    // window of 19200 x 12000 twips (1280 x 800 pixels) the page area becomes
    // 18750 x 9150 and the page buttons move to top 10700.
    static void resize(MainWindowGeometry &geometry, int width, int height);

    // The learning and test pages are designed 10300 x 5690: on a window of the design
    // size they would reach 210 twips under the page buttons, which cover their last row,
    // so they end where the page area ends, above the buttons. A larger window gives them
    // its room, all but the banner's column on the right: 1280 x 800 pixels (page area
    // 18750 x 9150) give 17620 x 9150 twips.
    static QRect studyPage(const MainWindowGeometry &geometry);
    // The banner beside the study pages (Picture4), 960 x 3000 at the right of the page
    // area, never left of its design place 10530.
    static QRect banner(const MainWindowGeometry &geometry);
};
