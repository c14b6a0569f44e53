#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "core/conversion/ConversionModes.h"
#include "core/window/MainWindowLayout.h"
#include "core/window/Twips.h"
#include "gui/shell/ShellPage.h"
#include "gui/shell/ShellServices.h"
#include "gui/shell/Skin.h"
#include "gui/shell/StartupHooks.h"
#include "gui/shell/TaskControls.h"
#include "gui/shell/WindowDialogs.h"

class ClickableLabel;
class OptionsDialog;
class QAction;
class QButtonGroup;
class QFrame;
class QMenu;
class QKeySequence;
class QTextEdit;
class QToolButton;
class SplashWindow;
class ToolPanel;

// The main window Form1, which lives from start-up to the end of the program and owns
// what the windows share: the skin, the toolbar, the tool panel with the idle-tick
// counter, the progress strip with 停止, and the row of page buttons. Its controls bear
// the names they are designed with (Command19, Option3_0 …) as object names, so that
// tests and skins find them.
//
// The window knows none of the program's features. Each hooks itself in at one place:
//   registerPage      a page (ShellPage): its button, content, import box and hooks;
//   registerCommand   the work behind 导入, 输出, 升级 and the 查字 menu's entries;
//   taskControls()    the strip and 停止 a long task shows;
//   toolPanel()       the panel's buttons (转换, 清除, 朗读, the layouts …).
// The window emits pageSwitched after every SwitchPage.
class MainWindow final : public QMainWindow, public WindowDialogs
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    // Toolbar buttons and menu entries whose work belongs to a feature of the program.
    // Those that open a window of their own run ReleaseTopmost before the handler:
    // LookUpByPinyin, LookUpByRadical and Update. Import and Export leave it to the
    // handler (the Word export opens no window and keeps the window on top).
    // Help is F1: the program's help for the page that shows.
    enum class Command { Import, Export, LookUpByPinyin, LookUpByRadical, Update, Help };
    static constexpr std::size_t kCommandCount = std::size_t(Command::Help) + 1;

    // modes are the two recognition modes the program holds; start-up reads them from
    // option.ini and the options dialog changes them.
    MainWindow(const ShellServices &services, ConversionSettings &modes, const StartupHooks &hooks = {},
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up, once after construction: the skin from option.ini, the splash window
    // unless [其他] 启动 says otherwise, the window shown maximized (pending events run
    // once), the tone table, the two recognition modes, the speech object, the progress
    // strip reset, the remaining tables and the focus into the first page's import box.
    // Each step stands on its own: one that fails is skipped.
    void start();

    // Adds a page and its button (Option3_0, Option3_1 … in the order of registration);
    // the first page registered shows. Returns the page's index.
    int registerPage(const ShellPage &page);
    void registerCommand(Command command, std::function<void()> handler);
    int pageCount() const { return int(m_pages.size()); }
    // The box 导入 fills while that page shows; null while the page has none.
    QTextEdit *importBox(int page) const;
    QTextEdit *currentImportBox() const { return importBox(m_currentPage); }

    const TaskControls &taskControls() const { return m_task; }

    // WindowDialogs. releaseTopmost runs before every window the main window opens.
    void releaseTopmost() override;
    int runDialog(QDialog &dialog) override;
    int runSkinnedDialog(QDialog &dialog) override;
    QWidget *window() override { return this; }
    bool isTopmost() const;

    // The options dialog, loaded (from option.ini) and left unseen when it is not loaded
    // yet; the speech code reads its speed and volume through it. It stays loaded until
    // 设置 has shown and closed it.
    OptionsDialog &optionsDialog();
    bool isOptionsDialogLoaded() const { return !m_optionsDialog.isNull(); }

    // 设置: ReleaseTopmost, then the options dialog, modal.
    void openOptionsDialog();
    // A menu of a tool bar button closed: a button the pointer has left in the meantime
    // no longer shows as under the pointer (the menu took the pointer's moves).
    void toolbarMenuClosed();
    // 关于 (and start-up): the splash window, modeless; one already open only comes up.
    void openAbout();
    SplashWindow *splashWindow() const;

    // SwitchPage: shows the page of that index, hides the others, sets the tool tip of
    // 导入, shows the banner Picture4 beside the pages that have it, runs the other pages'
    // left hooks and then the page's shown hook.
    void switchPage(int page);
    int currentPage() const { return m_currentPage; }

    const ConversionSettings &conversionSettings() const { return m_modes; }
    Skin &skin() { return m_skin; }
    ToolPanel &toolPanel() const { return *m_toolPanel; }
    const Twips &twips() const { return m_twips; }
    // Where the layout has put the frame's controls, in twips.
    const MainWindowGeometry &layoutGeometry() const { return m_geometry; }

signals:
    void pageSwitched(int page);
    // A new options dialog was loaded; its speech buttons can be connected now.
    void optionsDialogLoaded(OptionsDialog *dialog);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar(QWidget *central);
    void buildTaskControls(QWidget *central);
    void buildLookUpMenu();
    void buildLinks(QWidget *central);
    QToolButton *newPageButton(const ShellPage &page, int index);
    void runCommand(Command command);
    static QString withShortcut(const QString &toolTip, const QKeySequence &shortcut);

    void loadConfiguredSkin();
    void loadConversionSettings();
    void resetProgressFill();
    void setTopmost(bool onTop);
    // The splash window stays above the main window for its time.
    void keepSplashWindowAbove();
    void layoutWindow();
    void applyGeometry();
    void fitPage(const ShellPage &page);

    ShellServices m_services;
    ConversionSettings &m_modes;
    StartupHooks m_hooks;
    Twips m_twips;
    MainWindowGeometry m_geometry = MainWindowGeometry::design();
    QSize m_windowSize; // outer, in twips, at the last layout
    Skin m_skin;
    int m_currentPage = 0;
    std::array<std::function<void()>, kCommandCount> m_commands {};
    std::vector<ShellPage> m_pages;

    QPointer<SplashWindow> m_splash;
    QPointer<OptionsDialog> m_optionsDialog;
    QWidget *m_client = nullptr; // Form1Client, the parent of the pages
    ToolPanel *m_toolPanel = nullptr; // Frame23
    TaskControls m_task; // picProgress, picFill, Command3

    QToolButton *m_settingsButton = nullptr; // Command19 设置
    QToolButton *m_lookUpButton = nullptr; // Command16 查字
    QToolButton *m_optionsButton = nullptr; // Command9 选项
    QToolButton *m_importButton = nullptr; // Command70 导入
    QToolButton *m_exportButton = nullptr; // Command18 输出
    QToolButton *m_updateButton = nullptr; // Command5 升级
    QToolButton *m_aboutButton = nullptr; // Command60 关于
    QToolButton *m_exitButton = nullptr; // command7 退出
    QAction *m_helpAction = nullptr; // F1
    QMenu *m_lookUpMenu = nullptr; // cz
    QAction *m_lookUpByPinyin = nullptr; // pycz
    QAction *m_lookUpByRadical = nullptr; // bscz
    QFrame *m_toolbarRule = nullptr; // Frame19
    ClickableLabel *m_webLink = nullptr; // Label13
    ClickableLabel *m_banner = nullptr; // Picture4
    QButtonGroup *m_pageButtonGroup = nullptr;
    std::vector<QToolButton *> m_pageButtons; // Option3_0 …
};
