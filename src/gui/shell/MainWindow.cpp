#include "gui/shell/MainWindow.h"

#include <functional>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ProductInfo.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredModes.h"
#include "core/window/SkinFolders.h"
#include "core/window/SkinName.h"
#include "gui/shell/Artwork.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/DialogRunner.h"
#include "gui/shell/FocusReturn.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/SplashWindow.h"
#include "gui/shell/SplitterBar.h"
#include "gui/shell/ToolPanel.h"
#include "gui/shell/UrlOpener.h"

namespace {

// A start-up step that fails is skipped and the next one runs.
void runGuarded(const std::function<void()> &step)
{
    try {
        if (step)
            step();
    } catch (...) {
    }
}

// A box never covers the title of its frame. The design leaves the title the height of
// 宋体; where the frame's font or skin needs more (the CJK faces of Linux are taller),
// the box starts below the title and keeps its bottom.
QRect belowTitle(const QGroupBox &frame, QRect box)
{
    box.setTop(qMax(box.top(), frame.contentsRect().top()));
    return box;
}

QTextEdit *newTextBox(const char *name, QWidget *parent)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The boxes hold plain text: pasted formatting is dropped.
    box->setAcceptRichText(false);
    box->setFont(DesignFonts::song(12));
    return box;
}

// The tool tip of 导入 names what it imports into on each page.
const char *const importToolTips[] = {
    "将已有文本转换为拼音",
    "导入文本到拼音输入框",
    "导入文本来学习",
    "导入文本来测试",
};

} // namespace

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
    // The design size; the window opens maximized and the layout follows every resize.
    resize(m_twips.toPixels(11880), m_twips.toPixels(8115));

    buildLinks(central);
    buildToolbar(central);
    buildPages(central);
    buildPageButtons(central);
    for (QGroupBox *frame : {m_chineseFrame, m_pinyinFrame, m_inputPage})
        frame->installEventFilter(this);

    m_toolPanel = new ToolPanel(m_twips, central);
    m_toolPanel->setGeometry(m_twips.toPixels(QRect(2115, 1050, 3195, 2235)));
    connect(m_toolPanel->controls().onTop, &QCheckBox::clicked, this, &MainWindow::setTopmost);

    applyGeometry();
}

MainWindow::~MainWindow()
{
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
    webLink->setText(site.host() + (site.path() == u"/" ? QString() : site.path()));
    webLink->setToolTip(QStringLiteral("登录音韵星客户服务网站"));
    webLink->setProperty("role", QStringLiteral("link"));
    QPalette red = webLink->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    webLink->setPalette(red);
    webLink->setGeometry(m_twips.toPixels(QRect(7485, 7485, 2745, 210)));
    connect(webLink, &ClickableLabel::clicked, this,
            [this] { m_services.urlOpener.open(QUrl(ProductInfo::webSite())); });

    m_banner = new ClickableLabel(central);
    m_banner->setObjectName(QStringLiteral("Picture4"));
    m_banner->setPixmap(Artwork::banner());
    m_banner->setScaledContents(true);
    m_banner->setToolTip(QStringLiteral("登录音韵星网站"));
    m_banner->setGeometry(m_twips.toPixels(QRect(10530, 4005, 960, 3000)));
    m_banner->hide();
    connect(m_banner, &ClickableLabel::clicked, this,
            [this] { m_services.urlOpener.open(QUrl(ProductInfo::webSite())); });
}

void MainWindow::buildToolbar(QWidget *central)
{
    struct Design
    {
        QToolButton *MainWindow::*member;
        const char *name;
        const char *caption;
        const char *toolTip;
        const char *icon;
    };
    const Design designs[] = {
        {&MainWindow::m_settingsButton, "Command19", "设置", "系统设置", "settings"},
        {&MainWindow::m_lookUpButton, "Command16", "查字", "用拼音、部首查字法查汉字的拼音", "lookup"},
        {&MainWindow::m_optionsButton, "Command9", "选项", "选择转换拼音的选项", "options"},
        // The design's import tool tip; SwitchPage sets the one of each page.
        {&MainWindow::m_importButton, "Command70", "导入", "导入*.txt、*.rtf文件", "import"},
        {&MainWindow::m_exportButton, "Command18", "输出", "将标准拼音输出为txt、rtf、htm、doc文件", "export"},
        {&MainWindow::m_updateButton, "Command5", "升级", "网上在线升级", "update"},
        {&MainWindow::m_aboutButton, "Command60", "关于", "", "about"},
        {&MainWindow::m_exitButton, "command7", "退出", "", "exit"},
    };
    int left = 285;
    for (const Design &design : designs) {
        auto *button = new QToolButton(central);
        button->setObjectName(QLatin1String(design.name));
        button->setText(QString::fromUtf8(design.caption));
        button->setToolTip(QString::fromUtf8(design.toolTip));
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
    connect(m_optionsButton, &QToolButton::clicked, this, [this] { m_toolPanel->toggle(); });
    connect(m_importButton, &QToolButton::clicked, this, [this] { runCommand(Command::Import); });
    connect(m_exportButton, &QToolButton::clicked, this, [this] { runCommand(Command::Export); });
    connect(m_updateButton, &QToolButton::clicked, this, [this] { runCommand(Command::Update); });
    connect(m_aboutButton, &QToolButton::clicked, this, [this] {
        releaseTopmost();
        openAbout();
    });
    connect(m_exitButton, &QToolButton::clicked, this, &MainWindow::close);

    m_toolbarRule = new QFrame(central);
    m_toolbarRule->setObjectName(QStringLiteral("Frame19"));
    m_toolbarRule->setFrameShape(QFrame::HLine);
    m_toolbarRule->setFrameShadow(QFrame::Sunken);

    m_conversion.progressStrip = new QFrame(central);
    m_conversion.progressStrip->setObjectName(QStringLiteral("picProgress"));
    m_conversion.progressStrip->setFrameShape(QFrame::Box);
    m_conversion.progressStrip->hide();
    m_conversion.progressFill = new QFrame(m_conversion.progressStrip);
    m_conversion.progressFill->setObjectName(QStringLiteral("picFill"));
    m_conversion.progressFill->setAutoFillBackground(true);
    QPalette red = m_conversion.progressFill->palette();
    red.setColor(QPalette::Window, Qt::red);
    m_conversion.progressFill->setPalette(red);

    m_conversion.stopButton = new QPushButton(QStringLiteral("停止"), central);
    m_conversion.stopButton->setObjectName(QStringLiteral("Command3"));
    m_conversion.stopButton->hide();
}

void MainWindow::buildLookUpMenu()
{
    m_lookUpMenu = new QMenu(this);
    m_lookUpMenu->setObjectName(QStringLiteral("cz"));
    m_lookUpByPinyin = m_lookUpMenu->addAction(QStringLiteral("拼音查字(&Y)"));
    m_lookUpByPinyin->setObjectName(QStringLiteral("pycz"));
    connect(m_lookUpByPinyin, &QAction::triggered, this, [this] { runCommand(Command::LookUpByPinyin); });
    m_lookUpByRadical = m_lookUpMenu->addAction(QStringLiteral("部首查字(&B)"));
    m_lookUpByRadical->setObjectName(QStringLiteral("bscz"));
    connect(m_lookUpByRadical, &QAction::triggered, this, [this] { runCommand(Command::LookUpByRadical); });
}

void MainWindow::registerCommand(Command command, std::function<void()> handler)
{
    m_commands[static_cast<std::size_t>(command)] = std::move(handler);
}

void MainWindow::runCommand(Command command)
{
    switch (command) {
    case Command::LookUpByPinyin:
    case Command::LookUpByRadical:
    case Command::Update:
    case Command::PinyinInputHelp:
        releaseTopmost();
        break;
    case Command::Import:
    case Command::Export:
        break;
    }
    if (const auto &handler = m_commands[static_cast<std::size_t>(command)])
        handler();
}

void MainWindow::registerPage(Page page, QWidget *content, QTextEdit *importBox)
{
    if (page < 0 || page >= static_cast<int>(m_pages.size()))
        return;
    if (content) {
        QWidget *frame = m_pages[page];
        auto *fill = qobject_cast<QVBoxLayout *>(frame->layout());
        if (!fill) {
            fill = new QVBoxLayout(frame);
            fill->setContentsMargins(0, 0, 0, 0);
        }
        fill->addWidget(content);
    }
    m_importBoxes[page] = importBox;
}

QTextEdit *MainWindow::importBox(Page page) const
{
    if (page < 0 || page >= static_cast<int>(m_importBoxes.size()))
        return nullptr;
    return m_importBoxes[page];
}

void MainWindow::buildPages(QWidget *central)
{
    buildConversionPage(central);

    m_inputPage = new QGroupBox(central);
    m_inputPage->setObjectName(QStringLiteral("Frame8"));
    m_pinyinInputBox = newTextBox("text3", m_inputPage);
    m_inputHelpButton = new QPushButton(QStringLiteral("help"), m_inputPage);
    m_inputHelpButton->setObjectName(QStringLiteral("Command12"));
    connect(m_inputHelpButton, &QPushButton::clicked, this, [this] { runCommand(Command::PinyinInputHelp); });

    // The learning and test pages fill their frames through registerPage.
    auto *learningPage = new QFrame(central);
    learningPage->setObjectName(QStringLiteral("Frame4"));
    auto *testPage = new QFrame(central);
    testPage->setObjectName(QStringLiteral("Frame9"));
    for (QFrame *page : {learningPage, testPage})
        page->setFrameShape(QFrame::NoFrame);

    m_pages = {m_conversion.page, m_inputPage, learningPage, testPage};
    for (std::size_t i = 1; i < m_pages.size(); ++i)
        m_pages[i]->hide();
    m_importBoxes[ConversionPage] = m_conversion.chineseBox;
    m_importBoxes[PinyinInputPage] = m_pinyinInputBox;
}

void MainWindow::buildConversionPage(QWidget *central)
{
    m_conversion.page = new QFrame(central);
    m_conversion.page->setObjectName(QStringLiteral("Frame7"));
    m_conversion.page->setFrameShape(QFrame::NoFrame);

    m_chineseFrame = new QGroupBox(QStringLiteral("汉字"), m_conversion.page);
    m_chineseFrame->setObjectName(QStringLiteral("Frame2"));
    m_conversion.chineseBox = newTextBox("Text1", m_chineseFrame);

    m_pinyinFrame = new QGroupBox(QStringLiteral("拼音"), m_conversion.page);
    m_pinyinFrame->setObjectName(QStringLiteral("Frame1"));
    m_conversion.pinyinBox = newTextBox("text2", m_pinyinFrame);

    // Over the gap between the two frames, and over their edges.
    m_splitter = new SplitterBar(m_conversion.page);
    m_splitter->setObjectName(QStringLiteral("Image1"));
    connect(m_splitter, &SplitterBar::pressed, this, [this] { m_splitterDragging = true; });
    connect(m_splitter, &SplitterBar::moved, this, &MainWindow::splitterMoved);
    connect(m_splitter, &SplitterBar::released, this, [this] { m_splitterDragging = false; });
}

void MainWindow::buildPageButtons(QWidget *central)
{
    struct Design
    {
        const char *caption;
        const char *icon;
    };
    const Design designs[] = {
        {"拼音转换", "page-convert"},
        {"拼音输入", "page-input"},
        {"拼音学习", "page-learn"},
        {"拼音测试", "page-test"},
    };
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(central);
        button->setObjectName(QStringLiteral("Option3_%1").arg(i));
        button->setText(QString::fromUtf8(designs[i].caption));
        button->setIcon(Artwork::icon(QLatin1String(designs[i].icon)));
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
        group->addButton(button, i);
        m_pageButtons[i] = button;
    }
    m_pageButtons[ConversionPage]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, &MainWindow::switchPage);
}

void MainWindow::start()
{
    runGuarded([this] { m_splitterDragging = false; });
    runGuarded([this] { loadConfiguredSkin(); });
    runGuarded([this] {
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
    runGuarded([this] { resetProgressFill(); });
    runGuarded(m_hooks.loadRemainingTables);
    runGuarded([this] { m_conversion.chineseBox->setFocus(); });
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
    m_modes.polyphone = StoredModes::polyphoneMode(m_services.settings);
    m_modes.neutralTone = StoredModes::neutralToneMode(m_services.settings);
}

void MainWindow::resetProgressFill()
{
    m_conversion.progressFill->setGeometry(0, 0, 0, m_conversion.progressStrip->height());
}

bool MainWindow::isTopmost() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void MainWindow::setTopmost(bool onTop)
{
    if (isTopmost() == onTop)
        return;
    // Changing the flags hides a shown window; it comes back where it was, maximized or not.
    const bool wasShown = isVisible();
    const Qt::WindowStates states = windowState();
    const QRect placed = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasShown) {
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
    if (onTop->isChecked()) {
        onTop->setChecked(false);
        setTopmost(false);
    }
}

int MainWindow::runDialog(QDialog &dialog)
{
    releaseTopmost();
    return runSkinnedDialog(dialog);
}

int MainWindow::runSkinnedDialog(QDialog &dialog)
{
    // When the dialog closes the focus goes back to the box (or the dialog's control)
    // that had it.
    const FocusReturn focusBack(this);
    m_skin.applyTo(dialog);
    return m_services.dialogRunner.run(dialog);
}

OptionsDialog &MainWindow::optionsDialog()
{
    if (!m_optionsDialog) {
        m_optionsDialog = new OptionsDialog(m_services, m_skin, m_modes, this);
        emit optionsDialogLoaded(m_optionsDialog);
    }
    return *m_optionsDialog;
}

void MainWindow::openOptionsDialog()
{
    releaseTopmost();
    runDialog(optionsDialog());
    // Closed is unloaded: the next 设置 reads option.ini again.
    delete m_optionsDialog.data();
}

void MainWindow::openAbout()
{
    if (m_splash) {
        m_splash->raise();
        return;
    }
    // Without a parent: the splash window is the one window the skin leaves alone.
    m_splash = new SplashWindow(m_services.urlOpener);
    m_splash->show();
}

SplashWindow *MainWindow::splashWindow() const
{
    return m_splash.data();
}

void MainWindow::switchPage(int page)
{
    if (page < 0 || page >= static_cast<int>(m_pages.size()))
        return;
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(static_cast<int>(i) == page);
    m_pageButtons[page]->setChecked(true);
    m_importButton->setToolTip(QString::fromUtf8(importToolTips[page]));
    m_banner->setVisible(page == LearningPage || page == TestPage);
    m_currentPage = page;
    emit pageSwitched(page);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutWindow();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Another skin gives the frames' titles another height.
    if (event->type() == QEvent::ContentsRectChange
        && (watched == m_chineseFrame || watched == m_pinyinFrame || watched == m_inputPage))
        applyGeometry();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::layoutWindow()
{
    // The rules are made for the window's outer size, its frame included.
    const QSize outer = m_twips.toTwips(frameGeometry().size());
    MainWindowLayout::resize(m_geometry, outer.width(), outer.height());
    applyGeometry();
}

void MainWindow::applyGeometry()
{
    const MainWindowGeometry &g = m_geometry;
    m_conversion.page->setGeometry(m_twips.toPixels(g.frame7));
    m_chineseFrame->setGeometry(m_twips.toPixels(g.frame2));
    m_conversion.chineseBox->setGeometry(belowTitle(*m_chineseFrame, m_twips.toPixels(g.text1)));
    m_pinyinFrame->setGeometry(m_twips.toPixels(g.frame1));
    m_conversion.pinyinBox->setGeometry(belowTitle(*m_pinyinFrame, m_twips.toPixels(g.text2)));
    m_splitter->setGeometry(m_twips.toPixels(g.image1));
    m_inputPage->setGeometry(m_twips.toPixels(g.frame8));
    m_pinyinInputBox->setGeometry(belowTitle(*m_inputPage, m_twips.toPixels(g.text3)));
    m_inputHelpButton->setGeometry(m_twips.toPixels(g.command12));
    m_toolbarRule->setGeometry(m_twips.toPixels(g.frame19));
    m_conversion.progressStrip->setGeometry(m_twips.toPixels(g.picProgress));
    m_conversion.stopButton->setGeometry(m_twips.toPixels(g.command3));
    for (std::size_t i = 0; i < m_pageButtons.size(); ++i)
        m_pageButtons[i]->setGeometry(m_twips.toPixels(g.option3[i]));
    // The learning and test pages are designed 10300 x 5690 and never resized: on a
    // window of the design size they reach 210 twips under the page buttons, which cover
    // their last row. They end where the conversion page ends, above the buttons, until
    // the window is tall enough for their whole height.
    const QRect studyPage(120, 1335, 10300, qMin(5690, g.frame7.height()));
    for (const Page page : {LearningPage, TestPage})
        m_pages[page]->setGeometry(m_twips.toPixels(studyPage));
}

void MainWindow::splitterMoved(qreal y)
{
    const std::optional<int> position = MainWindowLayout::splitterPosition(m_geometry, m_twips.toTwips(y));
    if (position && m_splitterDragging && MainWindowLayout::moveSplitter(m_geometry, *position))
        applyGeometry();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The splash window has no parent and would keep the program running.
    if (m_splash)
        m_splash->close();
    QMainWindow::closeEvent(event);
}
