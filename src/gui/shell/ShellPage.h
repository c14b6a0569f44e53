#pragma once

#include <functional>

#include <QSize>
#include <QString>

class QTextEdit;
class QWidget;
class Twips;
struct MainWindowGeometry;

// Where the window has put its frame, for a page to fit itself to: the page area, the
// rule and the strip in twips, and the window's outer size in twips, which is not valid
// before the window's first layout (the pages then take the geometry they are designed
// with).
struct PageFit final
{
    const Twips &twips;
    const MainWindowGeometry &window;
    QSize windowSize;

    bool isLaidOut() const { return windowSize.isValid(); }
};

// A page of the main window as the window knows it: a button in the row of page buttons,
// a widget that shows while the page is chosen, and what the page does when it is shown,
// left and resized. The window knows nothing else of a page.
struct ShellPage final
{
    QString caption = {}; // on its page button
    QString icon = {}; // the artwork name of the button's icon
    QString importToolTip = {}; // the tool tip of 导入 while the page shows
    QWidget *content = nullptr; // the window makes it a child of its client area
    QTextEdit *importBox = nullptr; // what 导入 fills while the page shows; null for none
    bool showsBanner = false; // the banner Picture4 shows beside the page

    std::function<void()> shown = {}; // after the page was switched to
    // At every switch to another page, whether or not this one was showing.
    std::function<void()> left = {};
    // After a resize of the window (and once when the page is registered, with the
    // window's size at that time): the page sets its own geometry and its controls'.
    std::function<void(const PageFit &)> fit = {};
};
