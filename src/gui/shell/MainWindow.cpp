/*
 * Builds the main window's controls at twip positions converted by m_twips, and places them again
 * on every resize through MainWindowLayout. Toolbar buttons run handlers that other code registers
 * per Command. Pages are added with registerPage, each bringing its content widget and optional
 * fit, left and shown callbacks, which the window calls on layout and on page switches. start()
 * runs the start-up steps in a fixed order, each guarded so a failure skips only that step.
 * Dialogs run through the DialogRunner with the window's skin, and the parentless splash window is
 * owned and closed here.
 */
#include "gui/shell/MainWindow.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>

#include "core/ProductInfo.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredModes.h"
#include "core/settings/StoredPinyinStyle.h"
#include "core/window/SkinFolders.h"
#include "core/window/SkinName.h"
#include "gui/shell/Artwork.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/DialogRunner.h"
#include "gui/shell/FocusReturn.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/SplashWindow.h"
#include "gui/shell/ToolPanel.h"
#include "gui/shell/UrlOpener.h"

namespace {

// A start-up step that fails is skipped and the next one runs.
void runGuarded(const std::function<void()> &step)
{
    // Any exception from the step is swallowed and an empty function is skipped, so one failing
    // step does not stop start().
    try {
        if (step)
            step();
    } catch (...) {
    }
}

} // namespace

// m_twips is built from the vertical logical DPI and converts the design's twip rectangles and
// sizes to pixels and back.
MainWindow::MainWindow(const ShellServices &services, ConversionSettings &modes, const StartupHooks &hooks,
                       QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_modes(modes)
    , m_hooks(hooks)
    , m_twips(logicalDpiY())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ProductInfo::name());
    setWindowIcon(Artwork::icon(QStringLiteral("app")));
    setFont(DesignFonts::song(9));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(central);
    m_client = central;
    // The design size; the window opens maximized and the layout follows every resize.
    resize(m_twips.toPixels(11880), m_twips.toPixels(8115));
    // Below the design size the pages' grids and frames would overlap.
    setMinimumSize(m_twips.toPixels(11880), m_twips.toPixels(8115));

    // The order matters. The links come before the widgets that may overlap them, the button group
    // exists before any registerPage, the tool panel exists before pages stack under it, and
    // applyGeometry needs every widget it places.
    buildLinks(central);
    buildToolbar(central);
    buildTaskControls(central);
    m_pageButtonGroup = new QButtonGroup(this);
    connect(m_pageButtonGroup, &QButtonGroup::idClicked, this, &MainWindow::switchPage);

    m_toolPanel = new ToolPanel(m_twips, central);
    m_toolPanel->setGeometry(m_twips.toPixels(QRect(2115, 1050, 3195, 2235)));
    // The tool panel's on-top check box drives setTopmost through its clicked signal.
    connect(m_toolPanel->controls().onTop, &QCheckBox::clicked, this, &MainWindow::setTopmost);

    applyGeometry();
}

MainWindow::~MainWindow()
{
    // The splash window has no parent, so it is not deleted with this window. The QPointer is null
    // if it was already deleted.
    if (m_splash)
        delete m_splash.data();
}

void MainWindow::buildLinks(QWidget *central)
{
    // Created first, so that the pages lie over them where they meet.
    m_webLink = new ClickableLabel(central);
    ClickableLabel *webLink = m_webLink;
    webLink->setObjectName(QStringLiteral("Label13"));
    // The address without its scheme fits the label: "www.yinyunxing.example".
    const QUrl site(ProductInfo::webSite());
    // A path of "/" is dropped and any other path is kept after the host.
    webLink->setText(site.host() + (site.path() == u"/" ? QString() : site.path()));
    webLink->setToolTip(QStringLiteral("登录音韵星客户服务网站"));
    webLink->setProperty("role", QStringLiteral("link"));
    QPalette red = webLink->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    webLink->setPalette(red);
    // applyGeometry replaces this first place, putting the link 390 twips below the top of the
    // page button row.
    webLink->setGeometry(m_twips.toPixels(QRect(7485, 7485, 2745, 210)));
    connect(webLink, &ClickableLabel::clicked, this,
            [this] { m_services.urlOpener.open(QUrl(ProductInfo::webSite())); });

    m_banner = new ClickableLabel(central);
    m_banner->setObjectName(QStringLiteral("Picture4"));
    m_banner->setPixmap(Artwork::banner());
    m_banner->setScaledContents(true);
    m_banner->setToolTip(QStringLiteral("登录音韵星网站"));
    // m_geometry still has its initial values here. The banner stays hidden until a page with
    // showsBanner is switched to.
    m_banner->setGeometry(m_twips.toPixels(MainWindowLayout::banner(m_geometry)));
    m_banner->hide();
    connect(m_banner, &ClickableLabel::clicked, this,
            [this] { m_services.urlOpener.open(QUrl(ProductInfo::webSite())); });
}

QString MainWindow::withShortcut(const QString &toolTip, const QKeySequence &shortcut)
{
    // "导入*.txt、*.rtf文件 (Ctrl+O)", as a desktop program shows its keys.
    if (shortcut.isEmpty())
        return toolTip;
    // An empty tool tip yields the keys alone.
    const QString keys = shortcut.toString(QKeySequence::NativeText);
    return toolTip.isEmpty() ? keys : toolTip + QStringLiteral(" (") + keys + QLatin1Char(')');
}

void MainWindow::buildToolbar(QWidget *central)
{
    struct Design
    {
        // Each design names the member that receives its button, written through this->* in the
        // loop, so the connections after it see all eight buttons.
        QToolButton *MainWindow::*member;
        const char *name;
        const char *caption;
        const char *toolTip;
        const char *icon;
        QKeySequence shortcut;
    };
    const Design designs[] = {
        {&MainWindow::m_settingsButton, "Command19", "设置", "系统设置", "settings", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {&MainWindow::m_lookUpButton, "Command16", "查字", "用拼音、部首查字法查汉字的拼音", "lookup", {}},
        {&MainWindow::m_optionsButton, "Command9", "选项", "选择转换拼音的选项", "options", {}},
        // The design's import tool tip; SwitchPage sets the one of each page.
        {&MainWindow::m_importButton, "Command70", "导入", "导入*.txt、*.rtf文件", "import", QKeySequence::Open},
        {&MainWindow::m_exportButton, "Command18", "输出", "将标准拼音输出为txt、rtf、htm、doc文件", "export", {}},
        {&MainWindow::m_updateButton, "Command5", "升级", "网上在线升级", "update", {}},
        {&MainWindow::m_aboutButton, "Command60", "关于", "", "about", {}},
        {&MainWindow::m_exitButton, "command7", "退出", "退出音韵星", "exit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    // Left edges are in twips: buttons are 720 wide and 915 apart, so the eighth starts at 285 + 7
    // × 915 = 6690 and ends at 7410.
    int left = 285;
    for (const Design &design : designs) {
        auto *button = new QToolButton(central);
        button->setObjectName(QLatin1String(design.name));
        button->setText(QString::fromUtf8(design.caption));
        button->setShortcut(design.shortcut);
        button->setToolTip(withShortcut(QString::fromUtf8(design.toolTip), design.shortcut));
        button->setIcon(Artwork::icon(QLatin1String(design.icon)));
        button->setIconSize(QSize(m_twips.toPixels(480), m_twips.toPixels(480)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFont(DesignFonts::song(10.5));
        button->setProperty("role", QStringLiteral("toolbar"));
        button->setGeometry(m_twips.toPixels(QRect(left, 210, 720, 820)));
        this->*design.member = button;
        left += 915;
    }

    connect(m_settingsButton, &QToolButton::clicked, this, &MainWindow::openOptionsDialog);
    buildLookUpMenu();
    // popup(), not exec(): the menu comes up under the mouse and the click returns.
    connect(m_lookUpButton, &QToolButton::clicked, this, [this] { m_lookUpMenu->popup(QCursor::pos()); });
    // 选项 shows or hides the floating tool panel instead of opening a dialog.
    connect(m_optionsButton, &QToolButton::clicked, this, [this] { m_toolPanel->toggle(); });
    connect(m_importButton, &QToolButton::clicked, this, [this] { runCommand(Command::Import); });
    connect(m_exportButton, &QToolButton::clicked, this, [this] { runCommand(Command::Export); });
    connect(m_updateButton, &QToolButton::clicked, this, [this] { runCommand(Command::Update); });
    // The on-top flag is dropped before the splash window opens, as runCommand does for look-ups,
    // update and help.
    connect(m_aboutButton, &QToolButton::clicked, this, [this] {
        releaseTopmost();
        openAbout();
    });
    connect(m_exitButton, &QToolButton::clicked, this, &MainWindow::close);
    m_helpAction = new QAction(QStringLiteral("帮助"), this);
    m_helpAction->setObjectName(QStringLiteral("help"));
    // The help action belongs to the window rather than to a button, so its shortcut runs
    // Command::Help while the window is active.
    m_helpAction->setShortcut(QKeySequence::HelpContents);
    addAction(m_helpAction);
    connect(m_helpAction, &QAction::triggered, this, [this] { runCommand(Command::Help); });

    m_toolbarRule = new QFrame(central);
    m_toolbarRule->setObjectName(QStringLiteral("Frame19"));
    m_toolbarRule->setFrameShape(QFrame::HLine);
    m_toolbarRule->setFrameShadow(QFrame::Sunken);
}

void MainWindow::buildTaskControls(QWidget *central)
{
    // The strip starts hidden. Its red fill is a child of the strip, and start() gives the fill
    // zero width in resetProgressFill.
    m_task.progressStrip = new QFrame(central);
    m_task.progressStrip->setObjectName(QStringLiteral("picProgress"));
    m_task.progressStrip->setFrameShape(QFrame::Box);
    m_task.progressStrip->hide();
    m_task.progressFill = new QFrame(m_task.progressStrip);
    m_task.progressFill->setObjectName(QStringLiteral("picFill"));
    m_task.progressFill->setAutoFillBackground(true);
    QPalette red = m_task.progressFill->palette();
    red.setColor(QPalette::Window, Qt::red);
    m_task.progressFill->setPalette(red);

    m_task.stopButton = new QPushButton(QStringLiteral("停止"), central);
    m_task.stopButton->setObjectName(QStringLiteral("Command3"));
    m_task.stopButton->hide();
}

void MainWindow::buildLookUpMenu()
{
    m_lookUpMenu = new QMenu(this);
    m_lookUpMenu->setObjectName(QStringLiteral("cz"));
    // While the popup holds the mouse, a toolbar button can keep its hover state;
    // toolbarMenuClosed clears it when the menu hides.
    connect(m_lookUpMenu, &QMenu::aboutToHide, this, &MainWindow::toolbarMenuClosed);
    m_lookUpByPinyin = m_lookUpMenu->addAction(QStringLiteral("拼音查字(&Y)"));
    m_lookUpByPinyin->setObjectName(QStringLiteral("pycz"));
    connect(m_lookUpByPinyin, &QAction::triggered, this, [this] { runCommand(Command::LookUpByPinyin); });
    m_lookUpByRadical = m_lookUpMenu->addAction(QStringLiteral("部首查字(&B)"));
    m_lookUpByRadical->setObjectName(QStringLiteral("bscz"));
    connect(m_lookUpByRadical, &QAction::triggered, this, [this] { runCommand(Command::LookUpByRadical); });
}

void MainWindow::registerCommand(Command command, std::function<void()> handler)
{
    // Stores one handler per Command, indexed by its value; a later registration replaces the
    // earlier one.
    m_commands[static_cast<std::size_t>(command)] = std::move(handler);
}

void MainWindow::runCommand(Command command)
{
    // Look-ups, update and help first drop the on-top flag, while import and export leave it as it
    // is. A Command without a handler does nothing.
    switch (command) {
    case Command::LookUpByPinyin:
    case Command::LookUpByRadical:
    case Command::Update:
    case Command::Help:
        releaseTopmost();
        break;
    case Command::Import:
    case Command::Export:
        break;
    }
    if (const auto &handler = m_commands[static_cast<std::size_t>(command)])
        handler();
}

int MainWindow::registerPage(const ShellPage &page)
{
    // The index is the count before the push, so pages are numbered 0, 1, 2 in registration order;
    // the same number is the button's group id.
    const int index = int(m_pages.size());
    m_pages.push_back(page);
    QWidget *content = page.content;
    content->setParent(m_client);
    // Under the tool panel, which floats over the pages.
    content->stackUnder(m_toolPanel);
    // Only the page whose index equals m_currentPage is shown; the others wait for switchPage.
    content->setVisible(index == m_currentPage);
    m_pageButtons.push_back(newPageButton(page, index));
    // 导入 keeps its design tool tip and the banner stays hidden until the first switch.
    fitPage(page);
    return index;
}

QToolButton *MainWindow::newPageButton(const ShellPage &page, int index)
{
    auto *button = new QToolButton(m_client);
    // The group id equals the page index, so idClicked hands switchPage the number that
    // registerPage returned.
    button->setObjectName(QStringLiteral("Option3_%1").arg(index));
    button->setText(page.caption);
    button->setIcon(Artwork::icon(page.icon));
    button->setIconSize(QSize(m_twips.toPixels(480), m_twips.toPixels(480)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFont(DesignFonts::song(10.5));
    button->setCheckable(true);
    button->setProperty("role", QStringLiteral("page"));
    // The design's white background; a skin may give its own.
    button->setAutoFillBackground(true);
    QPalette white = button->palette();
    white.setColor(QPalette::Button, Qt::white);
    button->setPalette(white);
    button->setGeometry(m_twips.toPixels(m_geometry.pageButton(index)));
    button->setChecked(index == m_currentPage);
    // The window's current skin is applied to each new button, so a button made after the skin was
    // loaded gets it too.
    m_skin.applyTo(*button);
    button->show();
    m_pageButtonGroup->addButton(button, index);
    return button;
}

QTextEdit *MainWindow::importBox(int page) const
{
    // Any page number outside 0 to pageCount() - 1 gives nullptr.
    if (page < 0 || page >= pageCount())
        return nullptr;
    return m_pages[std::size_t(page)].importBox;
}

void MainWindow::start()
{
    // Steps run in this order: skin, splash, show, tone table, conversion modes, speaker, progress
    // fill, remaining tables, focus. An empty hook is skipped, and a step that throws is skipped
    // too.
    runGuarded([this] { loadConfiguredSkin(); });
    runGuarded([this] {
        // The splash opens when the hideSplash setting reads as a zero flag, before the main
        // window is shown.
        if (SettingValue::isZeroFlag(m_services.settings.read(Settings::hideSplash)))
            openAbout();
    });
    runGuarded([this] {
        showMaximized();
        // Mapped after the splash window, the main window would cover it where no window
        // manager keeps a window on top.
        keepSplashWindowAbove();
        // Both windows are painted before the long load.
        QCoreApplication::processEvents();
    });
    runGuarded(m_hooks.loadToneTable);
    runGuarded([this] { loadConversionSettings(); });
    runGuarded(m_hooks.createSpeaker);
    // Runs after showMaximized and processEvents, so it takes the strip's height from the shown
    // layout.
    runGuarded([this] { resetProgressFill(); });
    runGuarded(m_hooks.loadRemainingTables);
    runGuarded([this] {
        // Focus goes to the current page's import box, if the page has one.
        if (QTextEdit *box = currentImportBox())
            box->setFocus();
    });
}

void MainWindow::loadConfiguredSkin()
{
    // A cut name or a missing file is no error: the window then has no skin.
    const QString name = SkinName::fromSetting(m_services.settings.read(Settings::skinName));
    m_skin.load(SkinFolders::filePath(m_services.skinFolders, name));
    m_skin.applyTo(*this);
}

void MainWindow::loadConversionSettings()
{
    // The polyphone and neutral-tone modes and the pinyin style are read into the
    // ConversionSettings shared with the options dialog.
    m_modes.polyphone = StoredModes::polyphoneMode(m_services.settings);
    m_modes.neutralTone = StoredModes::neutralToneMode(m_services.settings);
    StoredPinyinStyle::read(m_services.settings, m_modes);
}

void MainWindow::resetProgressFill()
{
    // Zero width shows no progress; the fill keeps the strip's full height.
    m_task.progressFill->setGeometry(0, 0, 0, m_task.progressStrip->height());
}

bool MainWindow::isTopmost() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void MainWindow::setTopmost(bool onTop)
{
    // Nothing happens when the flag already has the wanted value, so repeated clicks cost no hide
    // and show.
    if (isTopmost() == onTop)
        return;
    // Changing the flags hides a shown window; it comes back where it was, maximized or not.
    const bool wasShown = isVisible();
    const Qt::WindowStates states = windowState();
    const QRect placed = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasShown) {
        // The saved rectangle is restored only for a normal window; a maximized or full-screen one
        // gets its state back instead. show() then maps it again before the splash is raised over
        // it.
        if (!(states & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            setGeometry(placed);
        setWindowState(states);
        show();
        keepSplashWindowAbove();
    }
}

void MainWindow::keepSplashWindowAbove()
{
    if (m_splash)
        m_splash->raise();
}

void MainWindow::releaseTopmost()
{
    QCheckBox *onTop = m_toolPanel->controls().onTop;
    // setChecked does not emit clicked, so setTopmost is called here directly. With the box
    // already unchecked nothing changes.
    if (onTop->isChecked()) {
        onTop->setChecked(false);
        setTopmost(false);
    }
}

int MainWindow::runDialog(QDialog &dialog)
{
    // runDialog drops the on-top flag first; calling runSkinnedDialog alone keeps it.
    releaseTopmost();
    return runSkinnedDialog(dialog);
}

int MainWindow::runSkinnedDialog(QDialog &dialog)
{
    // When the dialog closes the focus goes back to the box (or the dialog's control)
    // that had it.
    const FocusReturn focusBack(this);
    // The skin is applied on every run. focusBack is destroyed when this method returns, so the
    // focus goes back after the dialog closes.
    m_skin.applyTo(dialog);
    // A dialog has a close box only: nothing of it is minimised or maximised.
    dialog.setWindowFlags((dialog.windowFlags() & ~Qt::WindowMinMaxButtonsHint) | Qt::Dialog | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    return m_services.dialogRunner.run(dialog);
}

OptionsDialog &MainWindow::optionsDialog()
{
    // Made on first use with the shared services, skin and modes; optionsDialogLoaded is emitted
    // once for each new dialog.
    if (!m_optionsDialog) {
        m_optionsDialog = new OptionsDialog(m_services, m_skin, m_modes, this);
        emit optionsDialogLoaded(m_optionsDialog);
    }
    return *m_optionsDialog;
}

void MainWindow::openOptionsDialog()
{
    releaseTopmost();
    // After the run the dialog is deleted and the QPointer becomes null, so the next
    // optionsDialog() call builds a new one.
    runDialog(optionsDialog());
    // Closed is unloaded: the next 设置 reads option.ini again.
    delete m_optionsDialog.data();
}

void MainWindow::toolbarMenuClosed()
{
    for (QToolButton *button : {m_settingsButton, m_lookUpButton, m_optionsButton, m_importButton, m_exportButton,
                                m_updateButton, m_aboutButton, m_exitButton}) {
        // A button is reset only when it still claims the mouse while the cursor lies outside it;
        // update repaints it without the hover look.
        if (button->testAttribute(Qt::WA_UnderMouse) && !button->rect().contains(button->mapFromGlobal(QCursor::pos()))) {
            button->setAttribute(Qt::WA_UnderMouse, false);
            button->update();
        }
    }
}

void MainWindow::openAbout()
{
    // A second 关于 raises the open splash window instead of making another.
    if (m_splash) {
        m_splash->raise();
        return;
    }
    // Without a parent: the splash window is the one window the skin leaves alone.
    m_splash = new SplashWindow(m_services.urlOpener);
    m_splash->centreOn(screen());
    m_splash->show();
}

SplashWindow *MainWindow::splashWindow() const
{
    return m_splash.data();
}

void MainWindow::switchPage(int page)
{
    // A page number outside the registered range is ignored.
    if (page < 0 || page >= pageCount())
        return;
    for (int i = 0; i < pageCount(); ++i)
        m_pages[std::size_t(i)].content->setVisible(i == page);
    const ShellPage &shown = m_pages[std::size_t(page)];
    m_pageButtons[std::size_t(page)]->setChecked(true);
    // The import tool tip becomes the page's own, with the button's shortcut appended.
    m_importButton->setToolTip(withShortcut(shown.importToolTip, m_importButton->shortcut()));
    m_banner->setVisible(shown.showsBanner);
    m_currentPage = page;
    // left runs for every other page that has it, not only the page left behind. It runs before
    // the shown page's shown callback, and pageSwitched is emitted last.
    for (int i = 0; i < pageCount(); ++i)
        if (i != page && m_pages[std::size_t(i)].left)
            m_pages[std::size_t(i)].left();
    if (shown.shown)
        shown.shown();
    emit pageSwitched(page);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutWindow();
}

void MainWindow::layoutWindow()
{
    // The rules are made for the window's outer size, its frame included.
    m_windowSize = m_twips.toTwips(QMainWindow::frameGeometry().size());
    // m_windowSize, kept for fitPage, is the outer size in twips. MainWindowLayout::resize
    // recomputes m_geometry from it before the widgets are placed again.
    MainWindowLayout::resize(m_geometry, m_windowSize.width(), m_windowSize.height());
    applyGeometry();
}

void MainWindow::applyGeometry()
{
    const MainWindowGeometry &g = m_geometry;
    m_toolbarRule->setGeometry(m_twips.toPixels(g.toolbarRule));
    m_task.progressStrip->setGeometry(m_twips.toPixels(g.progressStrip));
    m_task.stopButton->setGeometry(m_twips.toPixels(g.stopButton));
    for (std::size_t i = 0; i < m_pageButtons.size(); ++i)
        m_pageButtons[i]->setGeometry(m_twips.toPixels(g.pageButton(int(i))));
    m_banner->setGeometry(m_twips.toPixels(MainWindowLayout::banner(g)));
    // The web address stands in the row of the page buttons, right of them.
    m_webLink->setGeometry(m_twips.toPixels(QRect(7485, g.pageButtonTop + 390, 2745, 210)));
    for (const ShellPage &page : m_pages)
        fitPage(page);
}

void MainWindow::fitPage(const ShellPage &page)
{
    // A page without a fit callback keeps its own geometry. The others get the converter, the
    // current geometry and the window size in twips.
    if (page.fit)
        page.fit(PageFit {m_twips, m_geometry, m_windowSize});
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The splash window has no parent and would keep the program running.
    if (m_splash)
        m_splash->close();
    QMainWindow::closeEvent(event);
}
