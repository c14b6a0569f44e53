#pragma once

#include <array>
#include <optional>

#include <QRect>

// The controls of the main window that its layout and its splitter move, in twips, each
// relative to its container as the window is designed: Frame2, Frame1 and Image1 lie in
// the conversion page Frame7, Text1 in Frame2, text2 in Frame1, text3 and Command12 in
// the pinyin input page Frame8; the page frames, the rule Frame19, the progress strip
// picProgress, the stop button Command3 and the page buttons Option3 lie on the window.
struct MainWindowGeometry final
{
    QRect frame7;
    QRect frame2;
    QRect text1;
    QRect frame1;
    QRect text2;
    QRect image1;
    QRect frame8;
    QRect text3;
    QRect command12;
    QRect frame19;
    QRect picProgress;
    QRect command3;
    std::array<QRect, 4> option3;

    // The positions and sizes the window is designed with (11880 x 8115 twips).
    static MainWindowGeometry design();

    friend bool operator==(const MainWindowGeometry &, const MainWindowGeometry &) = default;
};

// The rules that fit the main window's controls to its size, and the splitter between
// the Chinese box and the pinyin box. Every assignment stands on its own: one whose
// result a control cannot take (a negative width or height, when the window is very
// small) is skipped and the control keeps its size, while the others go on; a left or a
// top may be negative. The layout never moves Frame1's top: only the splitter does.
class MainWindowLayout final
{
public:
    // Fits the controls to a window of the given outer width and height in twips. For a
    // window of 19200 x 12000 twips (1280 x 800 pixels) the conversion page becomes
    // 18750 x 9150 and the page buttons move to top 10700.
    static void resize(MainWindowGeometry &geometry, int width, int height);

    // Where a drag of the splitter strip Image1 puts it when the pointer is y twips below
    // the strip's top: Text1's bottom + y - 250, rounded half to even. No value when the
    // result does not fit a 16-bit integer.
    static std::optional<int> splitterPosition(const MainWindowGeometry &geometry, double y);

    // Moves the splitter to the position and resizes the two boxes around it, when the
    // position lies strictly between 150 and Frame7's height - 900; returns whether it
    // did. At the design size, position 1000 gives Text1 a height of 850, puts Frame1's
    // top at 1250 and the strip at 1045, just under Text1.
    static bool moveSplitter(MainWindowGeometry &geometry, int position);
};
