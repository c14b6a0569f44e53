// Takes the README's pictures of the main window, its learning and test pages, the
// options dialog and the two look-up dialogs with the default skin, on a fresh
// option.ini, and one of the main window with each skin of the folder. Run by
// scripts/screenshots.sh under Xvfb.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include "app/Program.h"
#include "core/dictionary/Dictionary.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "gui/shell/DialogRunner.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/QtTranslations.h"
#include "gui/shell/Skin.h"
#include "gui/shell/SplashWindow.h"
#include "gui/shell/UrlOpener.h"

namespace {

void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs no dialog; one that is to be pictured is shown, made ready, grabbed and closed.
class PicturedDialogs final : public DialogRunner
{
public:
    using Prepare = std::function<void(QDialog &)>;

    // The next dialog run is saved as that file, after the preparation.
    void pictureNext(const QString &filePath, Prepare prepare = {})
    {
        m_filePath = filePath;
        m_prepare = std::move(prepare);
    }
    bool ok() const { return m_ok; }

    int run(QDialog &dialog) override
    {
        if (m_filePath.isEmpty())
            return 0;
        dialog.show();
        settle(300);
        if (m_prepare)
            m_prepare(dialog);
        settle(300);
        m_ok = dialog.grab().save(m_filePath) && m_ok;
        dialog.hide();
        m_filePath.clear();
        return 0;
    }

private:
    QString m_filePath;
    Prepare m_prepare;
    bool m_ok = true;
};

// No box comes up: each is answered with its first button (OK, Yes), as the test page's
// notice at 开始测试 and its question about empty answers at 结束测试 would be.
class FirstButtonMessages final : public MessageBoxes
{
public:
    Answer show(QWidget *, const QString &, const QString &, Icon, Buttons buttons) override
    {
        switch (buttons) {
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::Yes;
        case Buttons::RetryCancel:
            return Answer::Retry;
        case Buttons::Ok:
        case Buttons::OkCancel:
            break;
        }
        return Answer::Ok;
    }
};

class NoLinks final : public UrlOpener
{
public:
    bool open(const QUrl &) override { return true; }
};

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
    FirstButtonMessages messageBoxes;
    PicturedDialogs dialogs;
    NoLinks links;

    // No speaker: the pictures are silent.
    // The test figures go to a file of the run, not to the user's own store.
    Program program({settings, messageBoxes, dialogs, links, {skinsFolder}}, {},
                    home.filePath(QStringLiteral("kolu.conf")));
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
    options.showPage(OptionsDialog::StylePage);
    settle(300);
    ok = options.grab().save(out.filePath(QStringLiteral("options-dialog-style.png"))) && ok;
    options.hide();

    // The learning page a few characters on, and the test page as it opens.
    window.switchPage(Program::Learning);
    for (int step = 0; step < 3; ++step)
        window.findChild<QAbstractButton *>(QStringLiteral("Command20"))->click();
    settle(300);
    ok = window.grab().save(out.filePath(QStringLiteral("learning-page.png"))) && ok;
    // The test page after a test of one group: every answer right but two.
    window.switchPage(Program::Test);
    window.findChild<QAbstractButton *>(QStringLiteral("Command23"))->click();
    for (int slot = 0; slot < 20; ++slot) {
        const QString character = window.findChild<QLabel *>(QStringLiteral("Label5_%1").arg(slot))->text();
        QString answer = program.dictionary().lookUpReading(character.front()).value_or(QStringView()).toString();
        if (slot == 4 || slot == 13)
            answer = QStringLiteral("?");
        window.findChild<QLineEdit *>(QStringLiteral("Text6_%1").arg(slot))->setText(answer);
    }
    window.findChild<QAbstractButton *>(QStringLiteral("Command24"))->click();
    settle(300);
    ok = window.grab().save(out.filePath(QStringLiteral("test-page.png"))) && ok;
    window.switchPage(Program::Conversion);

    // The look-ups as the 查字 menu opens them: by pinyin with hang and its character 行,
    // by radical at its first step.
    dialogs.pictureNext(out.filePath(QStringLiteral("lookup-by-pinyin.png")), [](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("hang"));
        auto *characters = dialog.findChild<QListWidget *>(QStringLiteral("List1"));
        const QList<QListWidgetItem *> found = characters->findItems(QStringLiteral("行"), Qt::MatchExactly);
        if (!found.isEmpty()) {
            characters->setCurrentItem(found.first());
            emit characters->itemClicked(found.first());
        }
    });
    window.findChild<QAction *>(QStringLiteral("pycz"))->trigger();
    dialogs.pictureNext(out.filePath(QStringLiteral("lookup-by-radical.png")));
    window.findChild<QAction *>(QStringLiteral("bscz"))->trigger();
    ok = dialogs.ok() && ok;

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
