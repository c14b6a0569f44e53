/*
 * Tests the splash and about window through a FakeUrlOpener, which records URLs instead of opening
 * them. Windows that are closed are created with new and watched by QPointer, because closing
 * deletes them. QTRY_VERIFY spins the event loop until the deferred deletion nulls the pointer.
 * tick() is called by hand instead of waiting on the 400 ms timer. The links test keeps its window
 * on the stack, so it first turns off delete-on-close.
 */
#include <QScreen>
#include <QtTest>

#include "core/ProductInfo.h"
#include "gui/shell/SplashWindow.h"
#include "support/FakeUrlOpener.h"

// The splash and about window: its place, its seven ticks, the click that closes it
// and its two links.
class SplashWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void placeAndLook()
    {
        FakeUrlOpener urls;
        QPointer<SplashWindow> splash = new SplashWindow(urls);
        splash->centreOn(splash->screen());
        splash->show();
        QCOMPARE(splash->size(), QSize(454, 340));
        // centreOn must place the window's centre on the centre of the screen's available area,
        // not of the whole screen.
        QCOMPARE(splash->geometry().center(), splash->screen()->availableGeometry().center());
        QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(splash->timer().interval(), 400);
        QVERIFY(splash->timer().isActive());
        // This window is never closed, so it is deleted by hand.
        delete splash;
    }

    // The counter starts at 1 and the window closes when it passes 7: on the seventh
    // tick, 2.8 s after it came up.
    void closesOnTheSeventhTick()
    {
        FakeUrlOpener urls;
        QPointer<SplashWindow> splash = new SplashWindow(urls);
        splash->show();
        for (int tick = 1; tick <= 6; ++tick)
            splash->tick();
        QVERIFY(splash->isVisible());
        splash->tick();
        QVERIFY(!splash->isVisible());
        QVERIFY(!splash->timer().isActive());
        QTRY_VERIFY(splash.isNull());
    }

    void clickCloses()
    {
        FakeUrlOpener urls;
        QPointer<SplashWindow> splash = new SplashWindow(urls);
        splash->show();
        // A left click anywhere in the window, here at (30, 30), closes it without opening any
        // URL.
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(!splash->isVisible());
        QVERIFY(urls.opened().isEmpty());
        QTRY_VERIFY(splash.isNull());
    }

    void links_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web") << "Label13"
                             << "登录音韵星客户服务网站" << QUrl(ProductInfo::webSite());
        QTest::newRow("mail") << "Label2"
                              << "写信给作者" << SplashWindow::feedbackMailUrl();
    }

    // A click on a link opens it and leaves the window up.
    void links()
    {
        QFETCH(QString, name);
        QFETCH(QUrl, url);
        FakeUrlOpener urls;
        SplashWindow splash(urls);
        // A stack object deleted on close would be deleted twice, so deletion on close is disabled
        // here.
        splash.setAttribute(Qt::WA_DeleteOnClose, false);
        splash.show();
        QWidget *link = splash.findChild<QWidget *>(name);
        QVERIFY(link);
        QTEST(link->toolTip(), "toolTip");
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        // The click lands at (5, 5), inside the link widget's own area.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(urls.opened(), QList<QUrl> {url});
        QVERIFY(splash.isVisible());
    }

    void mailHasTheSubject()
    {
        const QUrl mail = SplashWindow::feedbackMailUrl();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), ProductInfo::feedbackMail());
        // FullyDecoded undoes the percent-encoding of the mailto query before it is compared with
        // the plain subject text.
        QCOMPARE(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 ProductInfo::feedbackSubject());
    }
};

QTEST_MAIN(SplashWindowTest)
#include "SplashWindowTest.moc"
