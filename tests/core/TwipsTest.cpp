#include <QtTest>

#include "core/window/Twips.h"

class TwipsTest : public QObject
{
    Q_OBJECT

private slots:
    void convert_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("96 dpi: 15 twips a pixel") << 96.0 << 1335 << 89;
        QTest::newRow("96 dpi, rounded") << 96.0 << 22 << 1;
        QTest::newRow("144 dpi: 10 twips a pixel") << 144.0 << 1500 << 150;
        QTest::newRow("120 dpi") << 120.0 << 11880 << 990;
        QTest::newRow("no resolution counts as 96") << 0.0 << 1500 << 100;
    }

    void convert()
    {
        QFETCH(double, dpi);
        QFETCH(int, twips);
        const Twips scale(dpi);
        QTEST(scale.toPixels(twips), "pixels");
        QFETCH(int, pixels);
        QVERIFY(qAbs(scale.toTwips(pixels) - twips) <= 1440 / scale.logicalDpi());
    }

    // Two controls that touch in twips touch in pixels: the edges are rounded, not the
    // sizes. 7 + 7 twips are 0.47 + 0.47 pixels; as one edge at 14 twips they are 1.
    void rectanglesKeepTheirEdges()
    {
        const Twips scale;
        const QRect left = scale.toPixels(QRect(0, 0, 7, 15));
        const QRect right = scale.toPixels(QRect(7, 0, 7, 15));
        QCOMPARE(left.x() + left.width(), right.x());
        QCOMPARE(scale.toPixels(QRect(120, 1335, 11325, 5775)), QRect(8, 89, 755, 385));
    }
};

QTEST_APPLESS_MAIN(TwipsTest)
#include "TwipsTest.moc"
