#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include "MainWindow.h"
#include "QtTranslations.h"

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(installQtTranslations(*QCoreApplication::instance())); }

    void captionIsProductName()
    {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("音韵星"));
        QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    }

    void standardButtonsAreChinese()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes
                             | QDialogButtonBox::No);
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text().remove(QLatin1Char('&')),
                 QStringLiteral("确定"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                 QStringLiteral("取消"));
        QVERIFY(box.button(QDialogButtonBox::Yes)->text().startsWith(QStringLiteral("是")));
        QVERIFY(box.button(QDialogButtonBox::No)->text().startsWith(QStringLiteral("否")));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
