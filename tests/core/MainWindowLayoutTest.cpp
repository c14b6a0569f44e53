#include <QtTest>

#include "core/window/ConversionPageLayout.h"
#include "core/window/MainWindowLayout.h"
#include "core/window/PinyinInputPageLayout.h"

namespace {

// The window's frame with the conversion and pinyin input pages, as the window lays them
// out at a resize: its own rules first, then each page's.
struct Laid
{
    MainWindowGeometry window = MainWindowGeometry::design();
    ConversionPageGeometry conversion = ConversionPageGeometry::design();
    PinyinInputPageGeometry input = PinyinInputPageGeometry::design();

    void resize(int width, int height)
    {
        MainWindowLayout::resize(window, width, height);
        ConversionPageLayout::resize(conversion, width, window);
        PinyinInputPageLayout::resize(input, window);
    }
};

} // namespace

// The resize rules and the splitter of the main window and its pages, in twips.
class MainWindowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void resize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("frame7");
        QTest::addColumn<int>("text1Width");
        QTest::addColumn<int>("text1Height");
        QTest::addColumn<int>("frame1Height");
        QTest::addColumn<int>("text2Height");
        QTest::addColumn<QSize>("text3");
        QTest::addColumn<int>("frame19Width");
        QTest::addColumn<int>("command3Left");
        QTest::addColumn<int>("option3Top");

        // 1280 x 800 pixels at 96 dpi.
        QTest::newRow("maximized") << 19200 << 12000 << QRect(120, 1335, 18750, 9150) << 18600 << 1700 << 7020 << 6720
                                   << QSize(18600, 8850) << 18700 << 18300 << 10700;
        QTest::newRow("design size") << 11880 << 8115 << QRect(120, 1335, 11430, 5265) << 11280 << 1700 << 3135 << 2835
                                     << QSize(11280, 4965) << 11380 << 10980 << 6815;
        // Frame7 would be 1150 high: the pinyin frame's height (1150 - 1700 - 330 - 100)
        // is refused, and text2 is sized from the frame's old height 3435.
        QTest::newRow("low") << 19200 << 4000 << QRect(120, 1335, 18750, 1150) << 18600 << 1700 << 3435 << 3135
                             << QSize(18600, 850) << 18700 << 18300 << 2700;
        // Every width and height from the window's size is refused and keeps its design
        // value; the boxes inside the frames still follow the frames' kept sizes, the
        // stop button follows the kept rule, and the page buttons move all the same.
        QTest::newRow("very small") << 300 << 1000 << QRect(120, 1335, 11325, 5775) << 11100 << 1700 << 3645 << 3345
                                    << QSize(11175, 5475) << 11265 << 10865 << -300;
        // Frames of size 0 are taken; the boxes in them (0 - 150) are not.
        QTest::newRow("zero is a size") << 450 << 2850 << QRect(120, 1335, 0, 0) << 11070 << 1700 << 3435 << 3135
                                        << QSize(6840, 4995) << 11265 << 10865 << 1550;
    }

    void resize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        Laid g;
        g.resize(width, height);
        const ConversionPageGeometry &c = g.conversion;

        QTEST(g.window.pageArea, "frame7");
        QCOMPARE(c.page, g.window.pageArea);
        QTEST(c.chineseBox.width(), "text1Width");
        QCOMPARE(c.pinyinBox.width(), c.chineseBox.width());
        QTEST(c.chineseBox.height(), "text1Height");
        QTEST(c.pinyinFrame.height(), "frame1Height");
        QTEST(c.pinyinBox.height(), "text2Height");
        QTEST(g.input.inputBox.size(), "text3");
        QTEST(g.window.toolbarRule.width(), "frame19Width");
        QTEST(g.window.stopButton.left(), "command3Left");
        QFETCH(int, option3Top);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(g.window.pageButton(i).top(), option3Top);
        QCOMPARE(c.pinyinFrame.top(), 2100);
    }

    // The splitter's drag keeps its place through later resizes: the layout sizes the
    // Chinese frame from the strip and never moves the pinyin frame's top.
    void resizeAfterADrag()
    {
        Laid g;
        QVERIFY(ConversionPageLayout::moveSplitter(g.conversion, 1000));
        g.resize(19200, 12000);
        const ConversionPageGeometry &c = g.conversion;
        QCOMPARE(c.pinyinFrame.top(), 1250);
        QCOMPARE(c.chineseFrame.height(), 1045 + 50);
        QCOMPARE(c.chineseBox.height(), 795);
        QCOMPARE(c.pinyinFrame.height(), 9150 - 795 - 330 - 100);
    }

    void splitterPosition_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("position");
        // Text1 ends at 195 + 1725 = 1920; the position is 1920 + y - 250.
        QTest::newRow("top of the strip") << 0.0 << 1670;
        QTest::newRow("half to even, down") << 0.5 << 1670;
        QTest::newRow("half to even, up") << 1.5 << 1672;
        QTest::newRow("above the strip") << -30.4 << 1640;
    }

    void splitterPosition()
    {
        QFETCH(double, y);
        const std::optional<int> position = ConversionPageLayout::splitterPosition(ConversionPageGeometry::design(), y);
        QVERIFY(position.has_value());
        QTEST(*position, "position");
    }

    void splitterPositionBeyondSixteenBits()
    {
        const ConversionPageGeometry design = ConversionPageGeometry::design();
        QVERIFY(!ConversionPageLayout::splitterPosition(design, 40000).has_value());
        QVERIFY(!ConversionPageLayout::splitterPosition(design, -40000).has_value());
    }

    void moveSplitter_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<int>("text1Height");
        QTest::addColumn<int>("frame1Top");
        QTest::addColumn<int>("frame1Height");
        QTest::addColumn<int>("text2Height");
        QTest::addColumn<int>("image1Top");

        // Frame7 is 5775 high: positions 151 to 4874 move the strip.
        QTest::newRow("150") << 150 << false << 1725 << 2100 << 3435 << 3150 << 1950;
        QTest::newRow("151") << 151 << true << 1 << 401 << 5374 << 5074 << 196;
        QTest::newRow("1000") << 1000 << true << 850 << 1250 << 4525 << 4225 << 1045;
        QTest::newRow("4874") << 4874 << true << 4724 << 5124 << 651 << 351 << 4919;
        QTest::newRow("4875") << 4875 << false << 1725 << 2100 << 3435 << 3150 << 1950;
    }

    void moveSplitter()
    {
        QFETCH(int, position);
        ConversionPageGeometry g = ConversionPageGeometry::design();
        QTEST(ConversionPageLayout::moveSplitter(g, position), "moved");
        QTEST(g.chineseBox.height(), "text1Height");
        QTEST(g.pinyinFrame.top(), "frame1Top");
        QTEST(g.pinyinFrame.height(), "frame1Height");
        QTEST(g.pinyinBox.height(), "text2Height");
        QTEST(g.splitter.top(), "image1Top");
        QFETCH(bool, moved);
        if (moved) {
            QCOMPARE(g.splitter.left(), 0);
            QCOMPARE(g.chineseFrame.height(), position + 150);
        } else {
            QCOMPARE(g, ConversionPageGeometry::design());
        }
    }

    // The study pages keep their design size in a window of the design size (ending above
    // the page buttons when it is smaller) and take the room of a larger one, the banner
    // standing at the right.
    void studyPageAndBanner_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("page");
        QTest::addColumn<QRect>("banner");
        QTest::newRow("design") << QSize(11880, 8115) << QRect(120, 1335, 10300, 5265) << QRect(10530, 4005, 960, 3000);
        QTest::newRow("taller") << QSize(11880, 9000) << QRect(120, 1335, 10300, 6150) << QRect(10530, 4005, 960, 3000);
        QTest::newRow("1280 x 800") << QSize(19200, 12000) << QRect(120, 1335, 17620, 9150)
                                    << QRect(17850, 4005, 960, 3000);
    }

    void studyPageAndBanner()
    {
        QFETCH(QSize, window);
        MainWindowGeometry g = MainWindowGeometry::design();
        MainWindowLayout::resize(g, window.width(), window.height());
        QTEST(MainWindowLayout::studyPage(g), "page");
        QTEST(MainWindowLayout::banner(g), "banner");
        QVERIFY(!MainWindowLayout::studyPage(g).intersects(MainWindowLayout::banner(g)));
    }

    void pageButtonsStandInARow()
    {
        const MainWindowGeometry g = MainWindowGeometry::design();
        const int lefts[] = {150, 1860, 3570, 5295, 7020};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(g.pageButton(i), QRect(lefts[i], 7095, 1700, 700));
    }
};

QTEST_APPLESS_MAIN(MainWindowLayoutTest)
#include "MainWindowLayoutTest.moc"
