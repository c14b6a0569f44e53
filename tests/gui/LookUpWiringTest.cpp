#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "app/Program.h"
#include "gui/shell/MainWindow.h"
#include "support/ShellFixture.h"

// The 查字 menu's two entries open their dialogs modally through the window, over the
// tables start-up loaded.
class LookUpWiringTest : public QObject
{
    Q_OBJECT

private slots:
    void menuEntriesOpenTheDialogs()
    {
        ShellFixture fixture;
        fixture.putOptionFile(QStringLiteral("[其他]\n启动=1\n"));
        Program program(fixture.services(), {});
        program.start();
        MainWindow &window = program.window();

        int found = -1;
        fixture.dialogRunner.setHandler([&found](QDialog &dialog) {
            // The pinyin dialog lists 嗲 for "dia"; the radical dialog opens with its radicals.
            if (auto *query = dialog.findChild<QLineEdit *>(QStringLiteral("Text1")))
                query->setText(QStringLiteral("dia"));
            found = dialog.findChild<QListWidget *>(QStringLiteral("List1"))->count();
            return int(QDialog::Rejected);
        });
        // The 查字 menu's two entries.
        QAction *byPinyin = window.findChild<QAction *>(QStringLiteral("pycz"));
        QAction *byRadical = window.findChild<QAction *>(QStringLiteral("bscz"));
        QVERIFY(byPinyin && byRadical);
        byPinyin->trigger();
        QCOMPARE(found, 1);
        byRadical->trigger();
        QCOMPARE(found, 113);
        byPinyin->trigger();
        QCOMPARE(fixture.dialogRunner.ran(),
                 QStringList({QStringLiteral("Form12"), QStringLiteral("Form13"), QStringLiteral("Form12")}));
    }
};

QTEST_MAIN(LookUpWiringTest)
#include "LookUpWiringTest.moc"
