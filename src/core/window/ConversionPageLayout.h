#pragma once

#include <optional>

#include <QRect>

struct MainWindowGeometry;

// The controls of the conversion page Frame7 that its layout and its splitter move, in
// twips, each relative to its container: the frames Frame2 (汉字) and Frame1 (拼音) and
// the splitter strip Image1 in the page, Text1 in Frame2, text2 in Frame1.
struct ConversionPageGeometry final
{
    QRect page; // Frame7, on the window: the window's page area
    QRect chineseFrame;
    QRect chineseBox;
    QRect pinyinFrame;
    QRect pinyinBox;
    QRect splitter;

    static ConversionPageGeometry design();

    friend bool operator==(const ConversionPageGeometry &, const ConversionPageGeometry &) = default;
};

// The rules that fit the page to the window, and the splitter between the Chinese box and
// the pinyin box. As for the window, an assignment a control cannot take is skipped. The
// layout never moves Frame1's top: only the splitter does.
class ConversionPageLayout final
{
public:
    // Fits the page to the window's page area, for a window of that outer width in twips.
    static void resize(ConversionPageGeometry &geometry, int windowWidth, const MainWindowGeometry &window);

    // Where a drag of the splitter strip Image1 puts it when the pointer is y twips below
    // the strip's top: Text1's bottom + y - 250, rounded half to even. No value when the
    // result does not fit a 16-bit integer.
    static std::optional<int> splitterPosition(const ConversionPageGeometry &geometry, double y);

    // Moves the splitter to the position and resizes the two boxes around it, when the
    // position lies strictly between 150 and the page's height - 900; returns whether it
    // did. At the design size, position 1000 gives Text1 a height of 850, puts Frame1's
    // top at 1250 and the strip at 1045, just under Text1.
    static bool moveSplitter(ConversionPageGeometry &geometry, int position);
};
