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

#include "core/ProductInfo.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredModes.h"
#include "core/window/SkinName.h"
#include "gui/shell/Artwork.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/DialogRunner.h"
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

MainWindow::MainWindow(const ShellServices &services, const StartupHooks &hooks, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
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

    m_toolPanel = new ToolPanel(m_twips, central);
    m_toolPanel->setGeometry(m_twips.toPixels(QRect(2115, 1050, 3195, 2235)));
    auto *onTop = m_toolPanel->findChild<QCheckBox *>(QStringLiteral("Check2"));
    connect(onTop, &QCheckBox::clicked, this, &MainWindow::setTopmost);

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
    auto *webLink = new ClickableLabel(central);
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

    m_picture4 = new ClickableLabel(central);
    m_picture4->setObjectName(QStringLiteral("Picture4"));
    m_picture4->setPixmap(Artwork::banner());
    m_picture4->setScaledContents(true);
    m_picture4->setToolTip(QStringLiteral("登录音韵星网站"));
    m_picture4->setGeometry(m_twips.toPixels(QRect(10530, 4005, 960, 3000)));
    m_picture4->hide();
    connect(m_picture4, &ClickableLabel::clicked, this,
            [this] { m_services.urlOpener.open(QUrl(ProductInfo::webSite())); });
}

void MainWindow::buildToolbar(QWidget *central)
{
    struct Design
    {
        const char *name;
        const char *caption;
        const char *toolTip;
        const char *icon;
    };
    const Design designs[] = {
        {"Command19", "设置", "系统设置", "settings"},
        {"Command16", "查字", "用拼音、部首查字法查汉字的拼音", "lookup"},
        {"Command9", "选项", "选择转换拼音的选项", "options"},
        {"Command70", "导入", importToolTips[0], "import"},
        {"Command18", "输出", "将标准拼音输出为txt、rtf、htm、doc文件", "export"},
        {"Command5", "升级", "网上在线升级", "update"},
        {"Command60", "关于", "", "about"},
        {"command7", "退出", "", "exit"},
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
        left += 915;
    }
    // The design's import tool tip; SwitchPage sets the one of each page.
    m_command70 = central->findChild<QToolButton *>(QStringLiteral("Command70"));
    m_command70->setToolTip(QStringLiteral("导入*.txt、*.rtf文件"));

    const auto button = [central](const char *name) { return central->findChild<QToolButton *>(QLatin1String(name)); };
    connect(button("Command19"), &QToolButton::clicked, this, &MainWindow::openOptionsDialog);

    m_lookUpMenu = new QMenu(this);
    m_lookUpMenu->setObjectName(QStringLiteral("cz"));
    QAction *byPinyin = m_lookUpMenu->addAction(QStringLiteral("拼音查字(&Y)"));
    byPinyin->setObjectName(QStringLiteral("pycz"));
    connect(byPinyin, &QAction::triggered, this, [this] {
        releaseTopmost();
        emit lookUpByPinyinRequested();
    });
    QAction *byRadical = m_lookUpMenu->addAction(QStringLiteral("部首查字(&B)"));
    byRadical->setObjectName(QStringLiteral("bscz"));
    connect(byRadical, &QAction::triggered, this, [this] {
        releaseTopmost();
        emit lookUpByRadicalRequested();
    });
    // popup(), not exec(): the menu comes up under the mouse and the click returns.
    connect(button("Command16"), &QToolButton::clicked, this, [this] { m_lookUpMenu->popup(QCursor::pos()); });

    connect(button("Command9"), &QToolButton::clicked, this, [this] { m_toolPanel->toggle(); });
    connect(button("Command5"), &QToolButton::clicked, this, [this] {
        releaseTopmost();
        emit updateRequested();
    });
    connect(button("Command60"), &QToolButton::clicked, this, [this] {
        releaseTopmost();
        openAbout();
    });
    connect(button("command7"), &QToolButton::clicked, this, &MainWindow::close);

    m_frame19 = new QFrame(central);
    m_frame19->setObjectName(QStringLiteral("Frame19"));
    m_frame19->setFrameShape(QFrame::HLine);
    m_frame19->setFrameShadow(QFrame::Sunken);

    m_picProgress = new QFrame(central);
    m_picProgress->setObjectName(QStringLiteral("picProgress"));
    m_picProgress->setFrameShape(QFrame::Box);
    m_picProgress->hide();
    m_picFill = new QFrame(m_picProgress);
    m_picFill->setObjectName(QStringLiteral("picFill"));
    m_picFill->setAutoFillBackground(true);
    QPalette red = m_picFill->palette();
    red.setColor(QPalette::Window, Qt::red);
    m_picFill->setPalette(red);

    auto *stop = new QPushButton(QStringLiteral("停止"), central);
    stop->setObjectName(QStringLiteral("Command3"));
    stop->hide();
    m_command3 = stop;
}

void MainWindow::buildPages(QWidget *central)
{
    buildConversionPage(central);

    auto *inputPage = new QGroupBox(central);
    inputPage->setObjectName(QStringLiteral("Frame8"));
    m_text3 = newTextBox("text3", inputPage);
    auto *help = new QPushButton(QStringLiteral("help"), inputPage);
    help->setObjectName(QStringLiteral("Command12"));
    connect(help, &QPushButton::clicked, this, [this] {
        releaseTopmost();
        emit pinyinInputHelpRequested();
    });
    m_command12 = help;
    m_frame8 = inputPage;

    // The learning and test pages fill their frames themselves.
    auto *learningPage = new QFrame(central);
    learningPage->setObjectName(QStringLiteral("Frame4"));
    auto *testPage = new QFrame(central);
    testPage->setObjectName(QStringLiteral("Frame9"));
    for (QFrame *page : {learningPage, testPage}) {
        page->setFrameShape(QFrame::NoFrame);
        page->setGeometry(m_twips.toPixels(QRect(120, 1335, 10300, 5690)));
    }

    m_pages = {m_frame7, m_frame8, learningPage, testPage};
    for (std::size_t i = 1; i < m_pages.size(); ++i)
        m_pages[i]->hide();
}

void MainWindow::buildConversionPage(QWidget *central)
{
    m_frame7 = new QFrame(central);
    m_frame7->setObjectName(QStringLiteral("Frame7"));
    m_frame7->setFrameShape(QFrame::NoFrame);

    auto *chinese = new QGroupBox(QStringLiteral("汉字"), m_frame7);
    chinese->setObjectName(QStringLiteral("Frame2"));
    m_text1 = newTextBox("Text1", chinese);
    m_frame2 = chinese;

    auto *pinyin = new QGroupBox(QStringLiteral("拼音"), m_frame7);
    pinyin->setObjectName(QStringLiteral("Frame1"));
    m_text2 = newTextBox("text2", pinyin);
    m_frame1 = pinyin;

    // Over the gap between the two frames, and over their edges.
    m_image1 = new SplitterBar(m_frame7);
    m_image1->setObjectName(QStringLiteral("Image1"));
    connect(m_image1, &SplitterBar::pressed, this, [this] { m_splitterDragging = true; });
    connect(m_image1, &SplitterBar::moved, this, &MainWindow::splitterMoved);
    connect(m_image1, &SplitterBar::released, this, [this] { m_splitterDragging = false; });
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
        m_option3[i] = button;
    }
    m_option3[ConversionPage]->setChecked(true);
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
        // Both windows are painted before the long load.
        QCoreApplication::processEvents();
    });
    runGuarded(m_hooks.loadToneTable);
    runGuarded([this] { loadConversionSettings(); });
    runGuarded(m_hooks.createSpeaker);
    runGuarded([this] { resetProgressFill(); });
    runGuarded(m_hooks.loadRemainingTables);
    runGuarded([this] { m_text1->setFocus(); });
}

void MainWindow::loadConfiguredSkin()
{
    // A cut name or a missing file is no error: the window then has no skin.
    const QString name = SkinName::fromSetting(m_services.settings.read(Settings::skinName));
    m_skin.load(SkinName::filePath(m_services.skinsFolder, name));
    m_skin.applyTo(*this);
}

void MainWindow::loadConversionSettings()
{
    m_modes.polyphone = StoredModes::polyphoneMode(m_services.settings);
    m_modes.neutralTone = StoredModes::neutralToneMode(m_services.settings);
}

void MainWindow::resetProgressFill()
{
    m_picFill->setGeometry(0, 0, 0, m_picProgress->height());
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
    }
}

void MainWindow::releaseTopmost()
{
    auto *onTop = m_toolPanel->findChild<QCheckBox *>(QStringLiteral("Check2"));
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
    m_option3[page]->setChecked(true);
    m_command70->setToolTip(QString::fromUtf8(importToolTips[page]));
    m_picture4->setVisible(page == LearningPage || page == TestPage);
    m_currentPage = page;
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
    const QSize outer = m_twips.toTwips(frameGeometry().size());
    MainWindowLayout::resize(m_geometry, outer.width(), outer.height());
    applyGeometry();
}

void MainWindow::applyGeometry()
{
    const MainWindowGeometry &g = m_geometry;
    m_frame7->setGeometry(m_twips.toPixels(g.frame7));
    m_frame2->setGeometry(m_twips.toPixels(g.frame2));
    m_text1->setGeometry(m_twips.toPixels(g.text1));
    m_frame1->setGeometry(m_twips.toPixels(g.frame1));
    m_text2->setGeometry(m_twips.toPixels(g.text2));
    m_image1->setGeometry(m_twips.toPixels(g.image1));
    m_frame8->setGeometry(m_twips.toPixels(g.frame8));
    m_text3->setGeometry(m_twips.toPixels(g.text3));
    m_command12->setGeometry(m_twips.toPixels(g.command12));
    m_frame19->setGeometry(m_twips.toPixels(g.frame19));
    m_picProgress->setGeometry(m_twips.toPixels(g.picProgress));
    m_command3->setGeometry(m_twips.toPixels(g.command3));
    for (std::size_t i = 0; i < m_option3.size(); ++i)
        m_option3[i]->setGeometry(m_twips.toPixels(g.option3[i]));
}

void MainWindow::splitterMoved(qreal y)
{
    const std::optional<int> position = MainWindowLayout::splitterPosition(m_geometry, m_twips.toTwips(y));
    if (!position)
        return;
    m_splitterPosition = *position;
    if (m_splitterDragging && MainWindowLayout::moveSplitter(m_geometry, *position))
        applyGeometry();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The splash window has no parent and would keep the program running.
    if (m_splash)
        m_splash->close();
    QMainWindow::closeEvent(event);
}
