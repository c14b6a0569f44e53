#pragma once

#include <array>
#include <functional>

#include <QMainWindow>
#include <QPointer>

#include "core/conversion/ConversionModes.h"
#include "core/window/MainWindowLayout.h"
#include "core/window/Twips.h"
#include "gui/shell/ShellServices.h"
#include "gui/shell/Skin.h"
#include "gui/shell/StartupHooks.h"

class ClickableLabel;
class OptionsDialog;
class QAction;
class QFrame;
class QGroupBox;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;
class SplashWindow;
class SplitterBar;
class ToolPanel;

// The main window Form1, which lives from start-up to the end of the program and owns
// what the windows share: the skin, the tool panel with the idle-tick counter, and the
// four pages. Its controls bear the names they are designed with (Text1, text2,
// Command19, Option3_0 …) as object names, so that tests and skins find them.
//
// The window knows none of the program's features. Each hooks itself in at one place:
//   registerPage      a page's content (the learning and test pages fill their frames)
//                     and the box that 导入 fills while the page shows;
//   registerCommand   the work behind 导入, 输出, 升级, the 查字 menu's entries and the
//                     pinyin input page's help button;
//   conversionPage()  the boxes, strip and stop button the conversion works with;
//   toolPanel()       the panel's buttons (转换, 清除, 朗读, the layouts …).
// The window emits pageSwitched after every SwitchPage.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    enum Page { ConversionPage = 0, PinyinInputPage = 1, LearningPage = 2, TestPage = 3 };

    // Toolbar buttons and menu entries whose work belongs to a feature of the program.
    // Those that open a window of their own run ReleaseTopmost before the handler:
    // LookUpByPinyin, LookUpByRadical, Update and PinyinInputHelp. Import and Export
    // leave it to the handler (the Word export opens no window and keeps the window on top).
    enum class Command { Import, Export, LookUpByPinyin, LookUpByRadical, Update, PinyinInputHelp };

    // The widgets of the conversion page that the conversion and its pop-up work with.
    struct ConversionWidgets
    {
        QFrame *page = nullptr; // Frame7
        QTextEdit *chineseBox = nullptr; // Text1
        QTextEdit *pinyinBox = nullptr; // text2
        QFrame *progressStrip = nullptr; // picProgress, on the window
        QFrame *progressFill = nullptr; // picFill, inside it
        QPushButton *stopButton = nullptr; // Command3 停止, on the window
    };

    // modes are the two recognition modes the program holds; start-up reads them from
    // option.ini and the options dialog changes them.
    MainWindow(const ShellServices &services, ConversionSettings &modes, const StartupHooks &hooks = {},
               QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up, once after construction: the skin from option.ini, the splash window
    // unless [其他] 启动 says otherwise, the window shown maximized (pending events run
    // once), the tone table, the two recognition modes, the speech object, the progress
    // strip reset, the remaining tables and the focus into Text1. Each step stands on
    // its own: one that fails is skipped.
    void start();

    void registerPage(Page page, QWidget *content, QTextEdit *importBox);
    void registerCommand(Command command, std::function<void()> handler);
    // The box 导入 fills while that page shows; null while the page has none.
    QTextEdit *importBox(Page page) const;

    const ConversionWidgets &conversionPage() const { return m_conversion; }
    QTextEdit &pinyinInputBox() const { return *m_pinyinInputBox; } // text3
    QToolButton &exportButton() const { return *m_exportButton; } // Command18, for its menu

    // ReleaseTopmost: when 顶层显示 is ticked, unticks it and makes the window a normal
    // window again. Runs before every window the main window opens.
    void releaseTopmost();
    bool isTopmost() const;

    // Opens a modal dialog of the main window: ReleaseTopmost, the skin applied to the
    // dialog, then the dialog run through the DialogRunner; afterwards the focus is back
    // where it was. Returns the dialog's result.
    int runDialog(QDialog &dialog);
    // The same without ReleaseTopmost, for a dialog that a running task opens (the
    // choose-pinyin question) or that one of the main window's dialogs opens.
    int runSkinnedDialog(QDialog &dialog);

    // The options dialog, loaded (from option.ini) and left unseen when it is not loaded
    // yet; the speech code reads its speed and volume through it. It stays loaded until
    // 设置 has shown and closed it.
    OptionsDialog &optionsDialog();
    bool isOptionsDialogLoaded() const { return !m_optionsDialog.isNull(); }

    // 设置: ReleaseTopmost, then the options dialog, modal.
    void openOptionsDialog();
    // 关于 (and start-up): the splash window, modeless; one already open only comes up.
    void openAbout();
    SplashWindow *splashWindow() const;

    // SwitchPage: shows the page of that index, hides the others, sets the tool tip of
    // 导入 and shows the banner Picture4 on the learning and the test page.
    void switchPage(int page);
    int currentPage() const { return m_currentPage; }

    const ConversionSettings &conversionSettings() const { return m_modes; }
    Skin &skin() { return m_skin; }
    ToolPanel &toolPanel() const { return *m_toolPanel; }
    const Twips &twips() const { return m_twips; }
    // Where the layout and the splitter have put the controls, in twips.
    const MainWindowGeometry &controlGeometry() const { return m_geometry; }
    bool isSplitterDragging() const { return m_splitterDragging; }

signals:
    // After every SwitchPage. The learning page stops its timer and selects its manual
    // mode on every page but its own; the test page shows the statistics on its own.
    void pageSwitched(int page);
    // A new options dialog was loaded; its speech buttons can be connected now.
    void optionsDialogLoaded(OptionsDialog *dialog);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar(QWidget *central);
    void buildLookUpMenu();
    void buildPages(QWidget *central);
    void buildConversionPage(QWidget *central);
    void buildPageButtons(QWidget *central);
    void buildLinks(QWidget *central);
    void runCommand(Command command);

    void loadConfiguredSkin();
    void loadConversionSettings();
    void resetProgressFill();
    void setTopmost(bool onTop);
    // The splash window stays above the main window for its time.
    void keepSplashWindowAbove();
    void layoutWindow();
    void applyGeometry();
    void splitterMoved(qreal y);

    ShellServices m_services;
    ConversionSettings &m_modes;
    StartupHooks m_hooks;
    Twips m_twips;
    MainWindowGeometry m_geometry = MainWindowGeometry::design();
    Skin m_skin;
    bool m_splitterDragging = false;
    int m_currentPage = ConversionPage;
    std::array<std::function<void()>, 6> m_commands {};
    std::array<QTextEdit *, 4> m_importBoxes {};

    QPointer<SplashWindow> m_splash;
    QPointer<OptionsDialog> m_optionsDialog;
    ToolPanel *m_toolPanel = nullptr; // Frame23

    QToolButton *m_settingsButton = nullptr; // Command19 设置
    QToolButton *m_lookUpButton = nullptr; // Command16 查字
    QToolButton *m_optionsButton = nullptr; // Command9 选项
    QToolButton *m_importButton = nullptr; // Command70 导入
    QToolButton *m_exportButton = nullptr; // Command18 输出
    QToolButton *m_updateButton = nullptr; // Command5 升级
    QToolButton *m_aboutButton = nullptr; // Command60 关于
    QToolButton *m_exitButton = nullptr; // command7 退出
    QMenu *m_lookUpMenu = nullptr; // cz
    QAction *m_lookUpByPinyin = nullptr; // pycz
    QAction *m_lookUpByRadical = nullptr; // bscz
    QFrame *m_toolbarRule = nullptr; // Frame19

    ConversionWidgets m_conversion;
    QGroupBox *m_chineseFrame = nullptr; // Frame2 汉字
    QGroupBox *m_pinyinFrame = nullptr; // Frame1 拼音
    SplitterBar *m_splitter = nullptr; // Image1
    QGroupBox *m_inputPage = nullptr; // Frame8
    QTextEdit *m_pinyinInputBox = nullptr; // text3
    QPushButton *m_inputHelpButton = nullptr; // Command12 help
    ClickableLabel *m_webLink = nullptr; // Label13
    ClickableLabel *m_banner = nullptr; // Picture4
    std::array<QWidget *, 4> m_pages {}; // Frame7, Frame8, Frame4, Frame9
    std::array<QToolButton *, 4> m_pageButtons {}; // Option3_0 … Option3_3
};
