#pragma once

#include <array>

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
class QFrame;
class QMenu;
class QTextEdit;
class QToolButton;
class SplashWindow;
class SplitterBar;
class ToolPanel;

// The main window Form1, which lives from start-up to the end of the program and owns
// what the windows share: the skin, the two recognition modes, the tool panel with the
// idle-tick counter, and the four pages. Its controls bear the names they are designed
// with (Text1, text2, Command19, Option3_0 …), so that every part of the program finds
// them with findChild().
//
// Buttons whose work belongs to other parts (导入, 输出, the tool panel's 转换, 清除, 朗读,
// 停, 帮, the layout and mode buttons, 停止) are placed here and wired by those parts.
// Those that open a window of another part run ReleaseTopmost first and then emit a
// signal: lookUpByPinyinRequested, lookUpByRadicalRequested, updateRequested,
// pinyinInputHelpRequested. Such a window is best run with runDialog().
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    enum Page { ConversionPage = 0, PinyinInputPage = 1, LearningPage = 2, TestPage = 3 };

    explicit MainWindow(const ShellServices &services, const StartupHooks &hooks = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up, once after construction: the skin from option.ini, the splash window
    // unless [其他] 启动 says otherwise, the window shown maximized (pending events run
    // once), the tone table, the two recognition modes, the speech object, the progress
    // strip reset, the remaining tables and the focus into Text1. Each step stands on
    // its own: one that fails is skipped.
    void start();

    // ReleaseTopmost: when 顶层显示 is ticked, unticks it and makes the window a normal
    // window again. Runs before every window the main window opens.
    void releaseTopmost();
    bool isTopmost() const;

    // Opens a modal dialog of the main window: ReleaseTopmost, the skin applied to the
    // dialog, then the dialog run through the DialogRunner. Returns the dialog's result.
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

    ConversionSettings &conversionSettings() { return m_modes; }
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
    // 查字 menu entries, 升级 and the pinyin input page's help, after ReleaseTopmost.
    void lookUpByPinyinRequested();
    void lookUpByRadicalRequested();
    void updateRequested();
    void pinyinInputHelpRequested();
    // A new options dialog was loaded; its speech buttons can be connected now.
    void optionsDialogLoaded(OptionsDialog *dialog);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar(QWidget *central);
    void buildPages(QWidget *central);
    void buildConversionPage(QWidget *central);
    void buildPageButtons(QWidget *central);
    void buildLinks(QWidget *central);

    void loadConfiguredSkin();
    void loadConversionSettings();
    void resetProgressFill();
    void setTopmost(bool onTop);
    void layoutWindow();
    void applyGeometry();
    void splitterMoved(qreal y);

    ShellServices m_services;
    StartupHooks m_hooks;
    Twips m_twips;
    MainWindowGeometry m_geometry = MainWindowGeometry::design();
    Skin m_skin;
    ConversionSettings m_modes;
    bool m_splitterDragging = false;
    int m_splitterPosition = 0;
    int m_currentPage = ConversionPage;

    QPointer<SplashWindow> m_splash;
    QPointer<OptionsDialog> m_optionsDialog;
    ToolPanel *m_toolPanel = nullptr;
    QMenu *m_lookUpMenu = nullptr;

    QFrame *m_frame7 = nullptr;
    QWidget *m_frame2 = nullptr;
    QTextEdit *m_text1 = nullptr;
    QWidget *m_frame1 = nullptr;
    QTextEdit *m_text2 = nullptr;
    SplitterBar *m_image1 = nullptr;
    QWidget *m_frame8 = nullptr;
    QTextEdit *m_text3 = nullptr;
    QWidget *m_command12 = nullptr;
    QFrame *m_frame19 = nullptr;
    QFrame *m_picProgress = nullptr;
    QFrame *m_picFill = nullptr;
    QWidget *m_command3 = nullptr;
    QToolButton *m_command70 = nullptr;
    ClickableLabel *m_picture4 = nullptr;
    std::array<QWidget *, 4> m_pages {};
    std::array<QToolButton *, 4> m_option3 {};
};
