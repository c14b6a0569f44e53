// Takes the README's pictures of the main window and of the options dialog with the
// default skin, on a fresh option.ini, and one of the main window with each skin of the
// folder. Run by scripts/screenshots.sh under Xvfb.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include "app/Program.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "gui/shell/DialogRunner.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/QtMessageBoxes.h"
#include "gui/shell/QtTranslations.h"
#include "gui/shell/Skin.h"
#include "gui/shell/SplashWindow.h"
#include "gui/shell/UrlOpener.h"

namespace {

class NoDialogs final : public DialogRunner
{
public:
    int run(QDialog &) override { return 0; }
};

class NoLinks final : public UrlOpener
{
public:
    void open(const QUrl &) override { }
};

void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installQtTranslations(app);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: yyx-take-screenshots <skins folder> <output folder>\n";
        return 2;
    }
    const QString skinsFolder = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());

    QTemporaryDir home;
    IniFile settings(home.filePath(QStringLiteral("option.ini")));
    // No splash window over the main window's picture; everything else as on a first start.
    settings.write(Settings::hideSplash, QStringLiteral("1"));
    QtMessageBoxes messageBoxes;
    NoDialogs dialogs;
    NoLinks links;

    // No speaker: the pictures are silent.
    Program program({settings, messageBoxes, dialogs, links, {skinsFolder}}, {});
    program.start();
    MainWindow &window = program.window();
    // Without a window manager nobody maximizes the window: give it the screen.
    window.setGeometry(window.screen()->availableGeometry());
    window.findChild<QTextEdit *>(QStringLiteral("Text1"))
        ->setPlainText(QStringLiteral("我是中国人，我爱我的祖国。\n春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。\n"
                                      "银行的行长重新打开了大门，东西都很漂亮。"));
    window.findChild<QToolButton *>(QStringLiteral("Command9"))->click();
    settle(800);
    bool ok = window.grab().save(out.filePath(QStringLiteral("main-window.png")));

    window.findChild<QRadioButton *>(QStringLiteral("Option5_3"))->click();
    window.findChild<QAbstractButton *>(QStringLiteral("Command15"))->click();
    settle(500);
    ok = window.grab().save(out.filePath(QStringLiteral("main-window-above-below.png"))) && ok;

    OptionsDialog &options = window.optionsDialog();
    options.show();
    settle(500);
    ok = options.grab().save(out.filePath(QStringLiteral("options-dialog.png"))) && ok;
    options.showPage(OptionsDialog::OutputPage);
    settle(300);
    ok = options.grab().save(out.filePath(QStringLiteral("options-dialog-output.png"))) && ok;
    options.hide();

    // The main window with each skin of the folder: docs/skin-jade.png …
    window.findChild<QRadioButton *>(QStringLiteral("Option5_0"))->click();
    const QStringList skins = QDir(skinsFolder).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name);
    for (const QString &skin : skins) {
        window.skin().load(QDir(skinsFolder).filePath(skin));
        window.skin().applyTo(window);
        window.findChild<QToolButton *>(QStringLiteral("Command9"))->click();
        settle(500);
        const QString name = QStringLiteral("skin-%1.png").arg(QFileInfo(skin).completeBaseName());
        ok = window.grab().save(out.filePath(name)) && ok;
        window.findChild<QAbstractButton *>(QStringLiteral("Command15"))->click();
    }

    window.openAbout();
    settle(300);
    if (SplashWindow *splash = window.splashWindow())
        ok = splash->grab().save(out.filePath(QStringLiteral("splash-window.png"))) && ok;
    if (!ok) {
        err << "could not write the pictures into " << out.path() << "\n";
        return 1;
    }
    return 0;
}
