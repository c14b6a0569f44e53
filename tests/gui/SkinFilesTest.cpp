#include <QDir>
#include <QLabel>
#include <QtTest>

#include "gui/shell/MainWindow.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/Skin.h"
#include "support/ShellFixture.h"

// The skins that ship with the program: at least three, winaqua.skn among them, each
// a style sheet that Qt takes without a complaint in the main window and the dialog.
class SkinFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void shippedSkins_data()
    {
        QTest::addColumn<QString>("fileName");
        const QStringList skins = QDir(QStringLiteral(YYX_SKINS_DIR)).entryList({QStringLiteral("*.skn")}, QDir::Files);
        QVERIFY(skins.size() >= 3);
        QVERIFY(skins.contains(QStringLiteral("winaqua.skn")));
        for (const QString &skin : skins)
            QTest::newRow(qPrintable(skin)) << skin;
    }

    void shippedSkins()
    {
        QFETCH(QString, fileName);
        ShellFixture fixture;
        QVERIFY(QFile::copy(QDir(QStringLiteral(YYX_SKINS_DIR)).filePath(fileName),
                            QDir(fixture.skinsFolder()).filePath(fileName)));
        fixture.putOptionFile(QStringLiteral("[皮肤]\n名称=%1\n[其他]\n启动=1\n").arg(fileName));

        // Qt warns about a style sheet it cannot parse when a widget first uses it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Ss]tyle ?[Ss]heet")));
        ConversionSettings modes;
        MainWindow window(fixture.services(), modes);
        window.start();
        QVERIFY(window.skin().isLoaded());
        QVERIFY(!window.styleSheet().isEmpty());
        QVERIFY(window.grab().width() > 0);
        OptionsDialog &dialog = window.optionsDialog();
        dialog.show();
        QVERIFY(dialog.grab().width() > 0);
        dialog.hide();
    }
};

QTEST_MAIN(SkinFilesTest)
#include "SkinFilesTest.moc"
