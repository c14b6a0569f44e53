/*
 * Drives the main window through its public calls and its named controls, with every outside
 * service coming from ShellFixture: option.ini, skin folders, a dialog runner whose handler plays
 * each modal dialog, and a URL opener that records what it opens. init builds a fresh fixture for
 * each test and cleanup deletes leftover splash windows before dropping it, so no test sees the
 * files or windows of an earlier one. newWindow registers the pages in a fixed order, and the page
 * indices 0 to 3, the Option3_N buttons and the frame names used throughout depend on that order.
 * Tests that call start run the start-up hooks and read option.ini; the others check a window that
 * never started.
 */
#include <deque>
#include <memory>
#include <stdexcept>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/ProductInfo.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/window/ConversionPageLayout.h"
#include "gui/conversion/ConversionPage.h"
#include "gui/input/PinyinInputPage.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/QtTranslations.h"
#include "gui/shell/SplashWindow.h"
#include "gui/shell/ToolPanel.h"
#include "support/Controls.h"
#include "support/ShellFixture.h"

// The main window: its controls, start-up, pages, tool panel, topmost switch, layout,
// splitter, links and shutdown. Nothing modal is run for real: dialogs go through the
// FakeDialogRunner.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup, so every test and every data row gets its own
    // temporary folder, option file and fakes.
    std::unique_ptr<ShellFixture> m_fixture;
    // Each window holds the modes of a program of its own (a deque keeps them in place).
    std::deque<ConversionSettings> m_modes;

    // The window with the program's four pages: the real conversion and pinyin input
    // pages, and frames standing in for the learning and test pages.
    std::unique_ptr<MainWindow> newWindow(const StartupHooks &hooks = {})
    {
        // Each call appends a new default ConversionSettings, so two windows in one test, as in
        // settingsSurviveARestart, never share their modes.
        auto window = std::make_unique<MainWindow>(m_fixture->services(), m_modes.emplace_back(), hooks);
        // Registered first, the conversion page becomes page 0, the one stateAtStart expects shown
        // (Frame7 visible, currentPage 0).
        window->registerPage((new ConversionPage(window->twips()))->shellPage());
        // Registered second, the pinyin input page becomes page 1, found later under the name
        // Frame8.
        window->registerPage((new PinyinInputPage(window->twips()))->shellPage());
        // Each row is object name, caption, icon name and import tooltip; the window shows that
        // tooltip with " (Ctrl+O)" after it, as switchPage_data expects for pages 2 and 3.
        const char *const study[][4] = {{"Frame4", "拼音学习", "page-learn", "导入文本来学习"},
                                        {"Frame9", "拼音测试", "page-test", "导入文本来测试"}};
        for (const auto &design : study) {
            auto *frame = new QFrame;
            // The object name is what control() and the switchPage and layout tests look the frame
            // up by.
            frame->setObjectName(QLatin1String(design[0]));
            ShellPage page;
            // The caption and tooltip are Chinese UTF-8 literals, so they go through fromUtf8;
            // only the ASCII name and icon use QLatin1String.
            page.caption = QString::fromUtf8(design[1]);
            page.icon = QLatin1String(design[2]);
            page.importToolTip = QString::fromUtf8(design[3]);
            page.content = frame;
            // With showsBanner set, Picture4 is shown while this page is current, which switchPage
            // checks through its banner column.
            page.showsBanner = true;
            // The window calls fit with its current geometry; the frame is placed at the study
            // page rectangle converted from twips to pixels, and layoutFollowsTheWindow checks
            // where it lands.
            page.fit = [frame](const PageFit &fit) {
                frame->setGeometry(fit.twips.toPixels(MainWindowLayout::studyPage(fit.window)));
            };
            // These frames are registered after the two real pages, so they take indices 2 and 3
            // and the buttons Option3_2 and Option3_3.
            window->registerPage(page);
        }
        return window;
    }

    // Assumes newWindow registered the conversion page; a window without Frame7 would make this
    // dereference a null pointer.
    static ConversionPage &conversionPage(const MainWindow &window)
    {
        return *control<ConversionPage>(window, QStringLiteral("Frame7"));
    }

    // The search starts at the central widget, so only widgets inside it are found; QActions and
    // the cz menu are looked up with findChild on the window itself.
    template <typename T = QWidget> static T *control(const MainWindow &window, const QString &name)
    {
        return ::control<T>(*window.centralWidget(), name);
    }

    // Each click flips 顶层显示; two clicks bring the window back to not topmost, as onTopBox shows.
    static void clickCheck2(MainWindow &window) { control<QCheckBox>(window, QStringLiteral("Check2"))->click(); }

private slots:
    // Runs once before all tests: the Qt translations make the standard buttons Chinese, and the
    // OptionsDialog pointer type is registered so QSignalSpy can store signal arguments of that
    // type.
    void initTestCase()
    {
        QVERIFY(installQtTranslations(*QCoreApplication::instance()));
        qRegisterMetaType<OptionsDialog *>();
    }

    // Runs before every test function and every data row, giving each a fixture of its own.
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        // Without a usable temporary folder the test stops here, before anything is written to
        // disk.
        QVERIFY(m_fixture->dir.isValid());
    }

    // Runs after every test, also after a failed one, once the test's own window has been
    // destroyed.
    void cleanup()
    {
        // Splash windows have no parent; none may outlive its test.
        const QWidgetList windows = QApplication::topLevelWidgets();
        // The list is a copy taken before the loop, so deleting a splash window does not change
        // what is being iterated.
        for (QWidget *window : windows) {
            if (qobject_cast<SplashWindow *>(window))
                delete window;
        }
        // The fixture goes last, after no splash window can still use its files or fakes.
        m_fixture.reset();
    }

    // Depends on installQtTranslations in initTestCase having run; without it the buttons would
    // keep Qt's default texts.
    void standardButtonsAreChinese()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // The translated text may carry a mnemonic ampersand, so it is removed before the
        // comparison.
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text().remove(QLatin1Char('&')), QStringLiteral("确定"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("取消"));
    }

    // One row per named control: its caption (a group box's title, otherwise its text), tooltip,
    // whether it is not hidden and whether it is enabled on a window that was built but not
    // started.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");

        // The tooltip carries the shortcut in parentheses, as the import and exit buttons do.
        QTest::newRow("设置") << "Command19"
                              << "设置"
                              << "系统设置 (Ctrl+,)" << true << true;
        QTest::newRow("查字") << "Command16"
                              << "查字"
                              << "用拼音、部首查字法查汉字的拼音" << true << true;
        QTest::newRow("选项") << "Command9"
                              << "选项"
                              << "选择转换拼音的选项" << true << true;
        QTest::newRow("导入") << "Command70"
                              << "导入"
                              << "导入*.txt、*.rtf文件 (Ctrl+O)" << true << true;
        QTest::newRow("输出") << "Command18"
                              << "输出"
                              << "将标准拼音输出为txt、rtf、htm、doc文件" << true << true;
        QTest::newRow("升级") << "Command5"
                              << "升级"
                              << "网上在线升级" << true << true;
        QTest::newRow("关于") << "Command60"
                              << "关于"
                              << "" << true << true;
        // The object name starts with a lowercase letter here, unlike the other buttons, and must
        // be looked up exactly so.
        QTest::newRow("退出") << "command7"
                              << "退出"
                              << "退出音韵星 (Ctrl+Q)" << true << true;
        // 停止 exists but is hidden at start; the shown column is false while enabled stays true.
        QTest::newRow("停止") << "Command3"
                              << "停止"
                              << "" << false << true;
        QTest::newRow("汉字") << "Frame2"
                              << "汉字"
                              << "" << true << true;
        QTest::newRow("拼音") << "Frame1"
                              << "拼音"
                              << "" << true << true;
        QTest::newRow("输入帮助") << "Command12"
                                  << "输入帮助"
                                  << "" << true << true;
        QTest::newRow("拼音转换") << "Option3_0"
                                  << "拼音转换"
                                  << "" << true << true;
        QTest::newRow("拼音输入") << "Option3_1"
                                  << "拼音输入"
                                  << "" << true << true;
        QTest::newRow("拼音学习") << "Option3_2"
                                  << "拼音学习"
                                  << "" << true << true;
        QTest::newRow("拼音测试") << "Option3_3"
                                  << "拼音测试"
                                  << "" << true << true;
        // The caption is the host part of ProductInfo::webSite, so it follows whatever address
        // that function returns.
        QTest::newRow("web link") << "Label13" << QUrl(ProductInfo::webSite()).host() << "登录音韵星客户服务网站"
                                  << true << true;
        // The banner is hidden at start because page 0, the conversion page, does not show it.
        QTest::newRow("banner") << "Picture4"
                                << ""
                                << "登录音韵星网站" << false << true;
        // The tool panel (hidden at start: its controls are shown within it).
        QTest::newRow("转换") << "Command4"
                              << "转换"
                              << "将汉字转换成拼音" << true << false;
        // From here on the controls sit in the tool panel, which is itself hidden, yet they count
        // as shown because isHidden only reports their own flag.
        QTest::newRow("清除") << "Command13"
                              << "清除"
                              << "清除所有的汉字和拼音" << true << true;
        QTest::newRow("朗读") << "Command2"
                              << "朗读"
                              << "朗读全文" << true << true;
        // 停 starts disabled, as 转换 does; controlsRestartTheCountdown enables both before clicking
        // them.
        QTest::newRow("停") << "Command14"
                            << "停"
                            << "停止朗读" << true << false;
        QTest::newRow("帮") << "Command8"
                            << "帮"
                            << "不能朗读时请看这里" << true << true;
        QTest::newRow("×") << "Command15"
                           << "×"
                           << "" << true << true;
        QTest::newRow("汉拼对照") << "Frame13"
                                  << "汉拼对照"
                                  << "" << true << true;
        QTest::newRow("全拼显示") << "Option5_0"
                                  << "全拼显示"
                                  << "全部显示拼音" << true << true;
        QTest::newRow("按字对照") << "Option5_1"
                                  << "按字对照"
                                  << "以一字一拼音的方式显示" << true << true;
        QTest::newRow("按词对照") << "Option5_2"
                                  << "按词对照"
                                  << "以一词一拼音的方式显示" << true << true;
        QTest::newRow("上下对照") << "Option5_3"
                                  << "上下对照"
                                  << "以字、拼音上下对照的方式显示" << true << true;
        QTest::newRow("转换方式") << "Frame3"
                                  << "转换方式"
                                  << "" << true << true;
        QTest::newRow("自动") << "Option1"
                              << "自动"
                              << "只要改变原文，拼音会自动生成" << true << true;
        QTest::newRow("手动") << "Option2"
                              << "手动"
                              << "只有单击转换按钮后，拼音才会生成，建议编辑较长文章时采用。" << true << true;
        QTest::newRow("选项 frame") << "Frame5"
                                    << "选项"
                                    << "" << true << true;
        QTest::newRow("顶层显示") << "Check2"
                                  << "顶层显示"
                                  << "" << true << true;
    }

    // The window is never shown, so !isHidden checks only whether a control was explicitly hidden,
    // not whether it is visible on screen.
    void controls()
    {
        QFETCH(QString, name);
        const auto window = newWindow();
        QWidget *widget = control(*window, name);
        QVERIFY(widget);
        // A QGroupBox keeps its caption in the title property and the buttons and labels in text,
        // so the property name is chosen by the widget's type.
        const QString caption = widget->property(qobject_cast<QGroupBox *>(widget) ? "title" : "text").toString();
        QTEST(caption, "caption");
        QTEST(widget->toolTip(), "toolTip");
        QTEST(!widget->isHidden(), "shown");
        QTEST(widget->isEnabled(), "enabled");
    }

    // Checks a window that was built but never started, so no option file, skin or splash window
    // plays a part.
    void stateAtStart()
    {
        const auto window = newWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("音韵星"));
        QCOMPARE(window->objectName(), QStringLiteral("Form1"));
        QVERIFY(window->toolPanel().isHidden());
        QCOMPARE(window->toolPanel().objectName(), QStringLiteral("Frame23"));
        QVERIFY(control<QRadioButton>(*window, QStringLiteral("Option5_0"))->isChecked());
        QVERIFY(control<QRadioButton>(*window, QStringLiteral("Option1"))->isChecked());
        QVERIFY(!control<QCheckBox>(*window, QStringLiteral("Check2"))->isChecked());
        QVERIFY(control<QToolButton>(*window, QStringLiteral("Option3_0"))->isChecked());
        QVERIFY(control(*window, QStringLiteral("picProgress"))->isHidden());
        QVERIFY(control(*window, QStringLiteral("picFill")));
        QVERIFY(control(*window, QStringLiteral("Frame19")));
        // Both boxes are QTextEdit and must refuse rich text, so pasted or dropped formatting
        // arrives as plain text.
        for (const char *box : {"Text1", "text3"})
            QVERIFY(!control<QTextEdit>(*window, QLatin1String(box))->acceptRichText());
        QVERIFY(control<QPlainTextEdit>(*window, QStringLiteral("text2"))); // plain text only
        // Page 0 is current, so its frame is the only page frame not hidden.
        QCOMPARE(window->currentPage(), 0);
        QVERIFY(!control(*window, QStringLiteral("Frame7"))->isHidden());
        for (const char *page : {"Frame8", "Frame4", "Frame9"})
            QVERIFY(control(*window, QLatin1String(page))->isHidden());
        // Timer3 runs from the start, although the panel is hidden.
        QVERIFY(window->toolPanel().timer().isActive());
        QCOMPARE(window->toolPanel().timer().interval(), 1000);
        // The idle count starts at zero; panelHidesOnTheSeventhTick shows where it goes from here.
        QCOMPARE(window->toolPanel().idleTicks(), 0);
    }

    // The hooks look at the window as they run: each sees the steps before it done and
    // the steps after it not yet.
    void startUpOrder()
    {
        // Both modes are set to 1 in option.ini, so the hooks can tell from the modes whether the
        // option file has been applied yet.
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        m_fixture->putOptionFile(QStringLiteral("[多音字]\n处理方法=1\n[轻声]\n处理方法=1\n"));
        QStringList steps;
        MainWindow *w = nullptr;
        // Formats the two modes as their integers, "polyphone/neutral tone"; it reads w, which is
        // set before start and so before any hook runs.
        const auto modes = [&w] {
            return QStringLiteral("%1/%2")
                .arg(int(w->conversionSettings().polyphone))
                .arg(int(w->conversionSettings().neutralTone));
        };
        StartupHooks hooks;
        // The first step: the window is already shown, skinned and has its splash window, but the
        // modes are still 0/0.
        hooks.loadToneTable = [&] {
            steps << QStringLiteral("tone table: shown %1, splash %2, skinned %3, modes %4")
                         .arg(w->isVisible())
                         .arg(w->splashWindow() != nullptr)
                         .arg(w->styleSheet() == ShellFixture::skinSheet(QStringLiteral("winaqua.skn")))
                         .arg(modes());
        };
        // By this step the option file's modes, 1/1, have been applied.
        hooks.createSpeaker = [&] { steps << QStringLiteral("speaker: modes %1").arg(modes()); };
        // The last hook still sees an empty fill bar and the focus not yet in Text1; the focus
        // moves there only after it, as the check after start shows.
        hooks.loadRemainingTables = [&] {
            steps << QStringLiteral("tables: fill %1, focus in Text1 %2")
                         .arg(control(*w, QStringLiteral("picFill"))->width())
                         .arg(w->focusWidget() == control(*w, QStringLiteral("Text1")));
        };
        const auto window = newWindow(hooks);
        w = window.get();
        // start runs the three hooks in order; each appends one line to steps.
        window->start();

        const QStringList expected = {
            QStringLiteral("tone table: shown 1, splash 1, skinned 1, modes 0/0"),
            QStringLiteral("speaker: modes 1/1"),
            QStringLiteral("tables: fill 0, focus in Text1 0"),
        };
        // Comparing the whole list also proves there is exactly one call of each hook.
        QCOMPARE(steps, expected);
        QCOMPARE(window->focusWidget(), control(*window, QStringLiteral("Text1")));
    }

    void failingStepIsSkipped()
    {
        // Polyphone mode 2 maps to None, which lets the test see that the option file is still
        // read after the failing step.
        m_fixture->putOptionFile(QStringLiteral("[多音字]\n处理方法=2\n"));
        bool speakerCreated = false;
        StartupHooks hooks;
        // The exception from the first step must not leave start: the later steps run and the
        // focus still ends in Text1.
        hooks.loadToneTable = [] { throw std::runtime_error("no tone table"); };
        hooks.createSpeaker = [&speakerCreated] { speakerCreated = true; };
        const auto window = newWindow(hooks);
        window->start();
        QVERIFY(speakerCreated);
        QCOMPARE(window->conversionSettings().polyphone, PolyphoneMode::None);
        QCOMPARE(window->focusWidget(), control(*window, QStringLiteral("Text1")));
    }

    // A new user's first start: the default skin, the splash window, automatic
    // recognition, the window maximized; option.ini is not written.
    void firstStartWithoutOptionFile()
    {
        // Both skins exist and there is no option.ini, yet the window gets the winaqua sheet that
        // addSkin returned.
        const QString winaqua = m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        m_fixture->addSkin(QStringLiteral("jade.skn"));
        const auto window = newWindow();
        window->start();
        QCOMPARE(window->styleSheet(), winaqua);
        QVERIFY(window->splashWindow());
        QVERIFY(window->splashWindow()->isVisible());
        // The splash window is the one window without the skin.
        QCOMPARE(window->splashWindow()->styleSheet(), QString());
        QVERIFY(window->isVisible());
        QVERIFY(window->windowState().testFlag(Qt::WindowMaximized));
        QCOMPARE(window->conversionSettings().polyphone, PolyphoneMode::Automatic);
        QCOMPARE(window->conversionSettings().neutralTone, NeutralToneMode::Automatic);
        // Starting only reads settings: nothing in this first start creates option.ini.
        QVERIFY(!m_fixture->optionFileExists());
    }

    // Installed in a folder the user cannot write, with an option.ini an administrator put
    // there: until the user's own file exists the program starts with those settings, and
    // the first write copies them into the user's file.
    void startsFromTheProgramFolderFile()
    {
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        const QString jade = m_fixture->addSkin(QStringLiteral("jade.skn"));
        const QString shared = m_fixture->settings.path();
        // The user's own file, which does not exist yet; its folder lies inside the fixture's
        // temporary folder.
        const QString own = m_fixture->dir.filePath(QStringLiteral("home/.config/yinyunxing/option.ini"));
        // Written to the shared path while the fixture's settings still point there, so this
        // becomes the administrator's file.
        m_fixture->putOptionFile(QStringLiteral("[皮肤]\n名称=jade.skn\n[其他]\n启动=1\n[多音字]\n处理方法=2\n"));
        const QString sharedText = m_fixture->optionFileText();
        // From here reads fall back to the shared file as long as the own file is missing, and
        // writes go to the own file.
        m_fixture->settings = IniFile(own, shared);

        const auto window = newWindow();
        window->start();
        QCOMPARE(window->styleSheet(), jade);
        QVERIFY(!window->splashWindow());
        QCOMPARE(window->conversionSettings().polyphone, PolyphoneMode::None);
        // Start-up took jade, no splash and polyphone None from the shared file without creating
        // the own file.
        QVERIFY(!QFile::exists(own));

        // The handler plays the options dialog: it ticks 不显示 and presses Command4, then reports
        // the result the dialog set for itself.
        m_fixture->dialogRunner.setHandler([](QDialog &dialog) {
            dialog.findChild<QAbstractButton *>(QStringLiteral("Option6"))->click(); // 不显示
            dialog.findChild<QAbstractButton *>(QStringLiteral("Command4"))->click();
            return dialog.result();
        });
        control<QToolButton>(*window, QStringLiteral("Command19"))->click();
        const IniFile ownFile(own);
        // Skin and polyphone mode come from the shared file and the hidden splash from the dialog;
        // pointAndTranslate gets "False" although the shared file never set it.
        QCOMPARE(ownFile.read(Settings::skinName), QStringLiteral("jade.skn"));
        QCOMPARE(ownFile.read(Settings::hideSplash), QStringLiteral("1"));
        QCOMPARE(ownFile.read(Settings::polyphoneMode), QStringLiteral("2"));
        QCOMPARE(ownFile.read(Settings::pointAndTranslate), QStringLiteral("False"));
        // Pointing the fixture at the shared file alone shows that its text did not change when
        // the settings were written.
        m_fixture->settings = IniFile(shared);
        QCOMPARE(m_fixture->optionFileText(), sharedText);
    }

    // The splash window opens first; the main window, mapped after it, must not cover it
    // where no window manager keeps a window on top.
    void splashWindowStaysAbove()
    {
        // An event filter on the whole application sees the events of every object, including the
        // parentless splash window; it returns false so every event still reaches its widget.
        struct Recorder : QObject
        {
            QStringList events;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                // Form1 is the main window's object name and Form3 the splash window's.
                if (event->type() == QEvent::Show && watched->objectName() == u"Form1")
                    events << QStringLiteral("main window shown");
                if (event->type() == QEvent::ZOrderChange && watched->objectName() == u"Form3")
                    events << QStringLiteral("splash raised");
                return false;
            }
        } recorder;
        qApp->installEventFilter(&recorder);
        const auto window = newWindow();
        window->start();
        QVERIFY(window->splashWindow());
        // The splash window must be raised after the main window was shown; the search starts at
        // that position, so an earlier raise does not count.
        const qsizetype shown = recorder.events.indexOf(QStringLiteral("main window shown"));
        QVERIFY(shown >= 0);
        QVERIFY(recorder.events.indexOf(QStringLiteral("splash raised"), shown) > shown);

        // 顶层显示 shows the main window again; the splash window comes up over it again.
        recorder.events.clear();
        // Going topmost shows the main window again, which would otherwise put it over the splash
        // window.
        clickCheck2(*window);
        QVERIFY(window->isTopmost());
        QCOMPARE(recorder.events.last(), QStringLiteral("splash raised"));
        // The recorder lives on the stack, so it is removed before the test returns and the
        // application can no longer call a destroyed filter.
        qApp->removeEventFilter(&recorder);
    }

    // After a dialog closes the focus is back in the box that had it, also when the dialog
    // took it and no window manager gives it back.
    void focusReturnsAfterADialog()
    {
        const auto window = newWindow();
        window->show();
        window->activateWindow();
        // The focus checks below only mean something once the window really is active.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto *pinyinBox = control<QPlainTextEdit>(*window, QStringLiteral("text2"));
        pinyinBox->setFocus();
        QCOMPARE(QApplication::focusWidget(), pinyinBox);
        // The handler shows the dialog, makes it active and moves the focus into it before hiding
        // it, as a real modal dialog does.
        m_fixture->dialogRunner.setHandler([](QDialog &dialog) {
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            dialog.findChild<QAbstractButton *>(QStringLiteral("Command4"))->setFocus();
            dialog.hide();
            // As under X without a window manager: no window gets the activation back.
            QApplication::setActiveWindow(nullptr);
            return int(QDialog::Rejected);
        });
        // Goes through the same dialog runner as 设置, so the handler above stands in for the
        // dialog.
        window->openOptionsDialog();
        // QTRY retries while the event loop runs, because the window is activated again only
        // through queued events.
        QTRY_COMPARE(QApplication::activeWindow(), window.get());
        QCOMPARE(QApplication::focusWidget(), pinyinBox);
    }

    void startUpReadsOptionFile_data()
    {
        // Each row gives an option.ini text and what start-up must make of it: whether a splash
        // window appears, which sheet the window gets and the two modes.
        QTest::addColumn<QString>("optionFile");
        QTest::addColumn<bool>("splash");
        QTest::addColumn<QString>("skin"); // the skin file whose sheet the window gets, or ""
        QTest::addColumn<int>("polyphone");
        QTest::addColumn<int>("neutralTone");

        // Only the first character of a mode counts, so "2x" is read as 2, which is None.
        QTest::newRow("no splash, no recognition")
            << "[其他]\n启动=1\n[多音字]\n处理方法=2x\n[轻声]\n处理方法=1\n"
            << false << "winaqua.skn" << int(PolyphoneMode::None) << int(NeutralToneMode::None);
        // The start flag is also read by its first character, so "0x" still shows the splash
        // window.
        QTest::newRow("splash flag by its first character")
            << "[其他]\n启动=0x\n"
            << true << "winaqua.skn" << int(PolyphoneMode::Automatic) << int(NeutralToneMode::Automatic);
        QTest::newRow("empty start flag hides the splash")
            << "[其他]\n启动=\n"
            << false << "winaqua.skn" << int(PolyphoneMode::Automatic) << int(NeutralToneMode::Automatic);
        // Polyphone "1abc" is read as 1, AskUser, while neutral tone "0x" is read as 0, Automatic.
        QTest::newRow("modes by their first character")
            << "[多音字]\n处理方法=1abc\n[轻声]\n处理方法=0x\n"
            << true << "winaqua.skn" << int(PolyphoneMode::AskUser) << int(NeutralToneMode::Automatic);
        QTest::newRow("another skin") << "[皮肤]\n名称=jade.skn\n"
                                      << true << "jade.skn" << int(PolyphoneMode::Automatic)
                                      << int(NeutralToneMode::Automatic);
        // The name is cut after ".skn", so "jade.skn.old" loads jade.skn.
        QTest::newRow("cut after .skn") << "[皮肤]\n名称=jade.skn.old\n"
                                        << true << "jade.skn" << int(PolyphoneMode::Automatic)
                                        << int(NeutralToneMode::Automatic);
        QTest::newRow("without .skn: three characters")
            << "[皮肤]\n名称=jade\n"
            << true << "" << int(PolyphoneMode::Automatic) << int(NeutralToneMode::Automatic);
        // JADE.SKN exists as a file (startUpReadsOptionFile adds it), so the empty sheet comes
        // from the uppercase extension, not from a missing file.
        QTest::newRow("extension case counts")
            << "[皮肤]\n名称=JADE.SKN\n"
            << true << "" << int(PolyphoneMode::Automatic) << int(NeutralToneMode::Automatic);
        // A skin named in option.ini but absent on disk leaves the window without a sheet.
        QTest::newRow("missing file") << "[皮肤]\n名称=gone.skn\n"
                                      << true << "" << int(PolyphoneMode::Automatic) << int(NeutralToneMode::Automatic);
        QTest::newRow("empty name") << "[皮肤]\n名称=\n"
                                    << true << "" << int(PolyphoneMode::Automatic) << int(NeutralToneMode::Automatic);
    }

    // An installed program has no skins beside it: start-up finds the skin in the
    // installed folder or in the user's, and a name in several folders means the first.
    void startUpFindsTheSkinInEveryFolder_data()
    {
        // The sheet column holds the exact file text that addFile writes below, so each row tells
        // which folder's copy was read.
        QTest::addColumn<QString>("skinName");
        QTest::addColumn<QString>("sheet"); // the sheet the window gets

        QTest::newRow("installed") << "winaqua.skn"
                                   << "/* installed winaqua */";
        QTest::newRow("the user's own") << "mine.skn"
                                        << "/* user mine */";
        QTest::newRow("beside the program wins") << "jade.skn"
                                                 << "/* beside jade */";
        QTest::newRow("installed wins over the user's") << "graphite.skn"
                                                        << "/* installed graphite */";
    }

    void startUpFindsTheSkinInEveryFolder()
    {
        QFETCH(QString, skinName);
        using Place = ShellFixture::SkinPlace;
        // jade.skn exists beside the program and in the installed folder, graphite.skn in the
        // installed folder and the user's, and mine.skn only in the user's.
        m_fixture->addFile(QStringLiteral("jade.skn"), "/* beside jade */", Place::BesideProgram);
        m_fixture->addFile(QStringLiteral("winaqua.skn"), "/* installed winaqua */", Place::Installed);
        m_fixture->addFile(QStringLiteral("jade.skn"), "/* installed jade */", Place::Installed);
        m_fixture->addFile(QStringLiteral("graphite.skn"), "/* installed graphite */", Place::Installed);
        m_fixture->addFile(QStringLiteral("graphite.skn"), "/* user graphite */", Place::User);
        m_fixture->addFile(QStringLiteral("mine.skn"), "/* user mine */", Place::User);
        // 启动=1 keeps the splash window away; only the skin name differs between rows.
        m_fixture->putOptionFile(QStringLiteral("[其他]\n启动=1\n[皮肤]\n名称=%1\n").arg(skinName));
        const auto window = newWindow();
        window->start();
        QTEST(window->styleSheet(), "sheet");
    }

    // Three skins are put in place for every row, so a row expecting no sheet gets none even
    // though files are there.
    void startUpReadsOptionFile()
    {
        QFETCH(QString, optionFile);
        QFETCH(QString, skin);
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        m_fixture->addSkin(QStringLiteral("jade.skn"));
        // Present only so that the uppercase row fails because of the name's case, not because the
        // file is missing.
        m_fixture->addSkin(QStringLiteral("JADE.SKN"));
        m_fixture->putOptionFile(optionFile);
        const auto window = newWindow();
        window->start();
        QTEST(window->splashWindow() != nullptr, "splash");
        QCOMPARE(window->styleSheet(), skin.isEmpty() ? QString() : ShellFixture::skinSheet(skin));
        QTEST(int(window->conversionSettings().polyphone), "polyphone");
        QTEST(int(window->conversionSettings().neutralTone), "neutralTone");
    }

    // Each row is a page index, its frame, the import tooltip the window shows for it (with "
    // (Ctrl+O)") and whether the banner is shown.
    void switchPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("importToolTip");
        QTest::addColumn<bool>("banner");
        QTest::newRow("conversion") << 0 << "Frame7"
                                    << "将已有文本转换为拼音 (Ctrl+O)" << false;
        QTest::newRow("pinyin input") << 1 << "Frame8"
                                      << "导入文本到拼音输入框 (Ctrl+O)" << false;
        QTest::newRow("learning") << 2 << "Frame4"
                                  << "导入文本来学习 (Ctrl+O)" << true;
        QTest::newRow("test") << 3 << "Frame9"
                              << "导入文本来测试 (Ctrl+O)" << true;
    }

    void switchPage()
    {
        QFETCH(int, page);
        QFETCH(QString, frame);
        const auto window = newWindow();
        // Start from another page, so that every row changes something.
        window->switchPage(page == 3 ? 0 : 3);
        // The spy is made after the first switch, so only the click below is counted.
        QSignalSpy switched(window.get(), &MainWindow::pageSwitched);

        control<QToolButton>(*window, QStringLiteral("Option3_%1").arg(page))->click();

        QCOMPARE(window->currentPage(), page);
        for (const char *name : {"Frame7", "Frame8", "Frame4", "Frame9"})
            QCOMPARE(!control(*window, QLatin1String(name))->isHidden(), frame == QLatin1String(name));
        QTEST(control(*window, QStringLiteral("Command70"))->toolTip(), "importToolTip");
        QTEST(!control(*window, QStringLiteral("Picture4"))->isHidden(), "banner");
        QVERIFY(control<QToolButton>(*window, QStringLiteral("Option3_%1").arg(page))->isChecked());
        QCOMPARE(switched.count(), 1);
        // The signal's first argument is the new page index.
        QCOMPARE(switched.first().first().toInt(), page);
    }

    // A switch runs every other page's left hook, then the shown hook of the page switched
    // to; a page registered later gets the next button.
    void pageHooks()
    {
        // Built without newWindow, so the window holds only the pages registered below and no real
        // page.
        auto window = std::make_unique<MainWindow>(m_fixture->services(), m_modes.emplace_back());
        QStringList journal;
        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            ShellPage page;
            page.caption = name;
            page.content = new QFrame;
            page.content->setObjectName(name);
            // The lambdas take journal by reference and name by value, so each page reports its
            // own name.
            page.shown = [&journal, name] { journal << QStringLiteral("shown ") + name; };
            page.left = [&journal, name] { journal << QStringLiteral("left ") + name; };
            const int index = window->registerPage(page);
            // registerPage returns the new page's index, which is always the last one.
            QCOMPARE(index, window->pageCount() - 1);
        }
        // The third page registered gets the third page button, Option3_2, with its caption as
        // text.
        QCOMPARE(control<QToolButton>(*window, QStringLiteral("Option3_2"))->text(), QStringLiteral("c"));
        // Registering shows the first page and keeps the later ones hidden, without calling any
        // hook.
        QVERIFY(!control(*window, QStringLiteral("a"))->isHidden());
        QVERIFY(control(*window, QStringLiteral("c"))->isHidden());
        QVERIFY(journal.isEmpty());

        control<QToolButton>(*window, QStringLiteral("Option3_2"))->click();
        // left runs for every other page, also for b, which was never shown, and before shown runs
        // for c.
        QCOMPARE(journal, (QStringList {"left a", "left b", "shown c"}));
        QVERIFY(control(*window, QStringLiteral("a"))->isHidden());
        QVERIFY(!control(*window, QStringLiteral("c"))->isHidden());
        // These pages set no import box, so after the switch none is current.
        QCOMPARE(window->currentImportBox(), nullptr);
    }

    void optionsButtonTogglesThePanel()
    {
        const auto window = newWindow();
        ToolPanel &panel = window->toolPanel();
        // The timer is stopped and the count set to 3 first, so the test can tell that opening the
        // panel starts the timer but keeps the count.
        panel.timer().stop();
        panel.setIdleTicks(3);
        auto *options = control<QToolButton>(*window, QStringLiteral("Command9"));
        options->click();
        QVERIFY(!panel.isHidden());
        QVERIFY(panel.timer().isActive());
        options->click();
        QVERIFY(panel.isHidden());
        options->click();
        // The panel is opened again here, so the × click has a shown panel to hide.
        control<QPushButton>(*window, QStringLiteral("Command15"))->click();
        QVERIFY(panel.isHidden());
        // Neither 选项 nor × touches the counter.
        QCOMPARE(panel.idleTicks(), 3);
    }

    // Each tick while the panel is shown adds one to the idle count; the seventh hides the panel,
    // stops the timer and sets the count back to 0.
    void panelHidesOnTheSeventhTick()
    {
        const auto window = newWindow();
        ToolPanel &panel = window->toolPanel();
        control<QToolButton>(*window, QStringLiteral("Command9"))->click();
        for (int tick = 1; tick <= 6; ++tick) {
            panel.tick();
            QVERIFY2(!panel.isHidden(), qPrintable(QStringLiteral("hidden after tick %1").arg(tick)));
        }
        panel.tick();
        QVERIFY(panel.isHidden());
        QVERIFY(!panel.timer().isActive());
        QCOMPARE(panel.idleTicks(), 0);
    }

    // Closed with × after four ticks and opened again: the count went on meanwhile, so
    // the panel hides after three more ticks, not seven.
    void reopenedPanelHidesSooner()
    {
        // Worked count: four ticks make 4, × hides the panel while the timer runs on, a fifth tick
        // makes 5, 选项 opens it keeping 5, tick six leaves it shown and tick seven hides it.
        const auto window = newWindow();
        ToolPanel &panel = window->toolPanel();
        control<QToolButton>(*window, QStringLiteral("Command9"))->click();
        for (int tick = 0; tick < 4; ++tick)
            panel.tick();
        control<QPushButton>(*window, QStringLiteral("Command15"))->click();
        QVERIFY(panel.isHidden());
        QVERIFY(panel.timer().isActive());
        panel.tick();
        control<QToolButton>(*window, QStringLiteral("Command9"))->click();
        QCOMPARE(panel.idleTicks(), 5);
        panel.tick();
        QVERIFY(!panel.isHidden());
        panel.tick();
        QVERIFY(panel.isHidden());
    }

    // Each row names a panel control and whether clicking it restarts the idle countdown.
    void controlsRestartTheCountdown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("restarts");
        QTest::newRow("转换") << "Command4" << true;
        QTest::newRow("清除") << "Command13" << true;
        QTest::newRow("朗读") << "Command2" << true;
        QTest::newRow("停") << "Command14" << false;
        QTest::newRow("帮") << "Command8" << false;
        QTest::newRow("全拼显示") << "Option5_0" << true;
        QTest::newRow("上下对照") << "Option5_3" << true;
        QTest::newRow("自动") << "Option1" << true;
        QTest::newRow("手动") << "Option2" << false;
        QTest::newRow("顶层显示") << "Check2" << true;
    }

    // The count is set to 5; a restarting control leaves it at 1, any other keeps 5.
    void controlsRestartTheCountdown()
    {
        QFETCH(QString, name);
        QFETCH(bool, restarts);
        const auto window = newWindow();
        window->toolPanel().setIdleTicks(5);
        auto *button = control<QAbstractButton>(*window, name);
        // 转换 and 停 start disabled, and clicking a disabled button does nothing, so every button is
        // enabled first.
        button->setEnabled(true);
        button->click();
        QCOMPARE(window->toolPanel().idleTicks(), restarts ? 1 : 5);
    }

    // The window stays visible through both switches, although going topmost shows it again.
    void onTopBox()
    {
        const auto window = newWindow();
        window->show();
        clickCheck2(*window);
        QVERIFY(window->isTopmost());
        QVERIFY(window->isVisible());
        clickCheck2(*window);
        QVERIFY(!window->isTopmost());
        QVERIFY(window->isVisible());
    }

    // Every window the main window opens comes after ReleaseTopmost: afterwards the
    // window is no longer on top and 顶层显示 is unticked.
    void releaseTopmostBeforeWindows_data()
    {
        // 拼音查字 and 部首查字 are QActions, the other triggers are buttons in the central widget.
        QTest::addColumn<QString>("trigger");
        QTest::newRow("设置") << "Command19";
        QTest::newRow("拼音查字") << "pycz";
        QTest::newRow("部首查字") << "bscz";
        QTest::newRow("升级") << "Command5";
        QTest::newRow("关于") << "Command60";
    }

    // The window is made topmost first, so each row can see that opening something released it.
    void releaseTopmostBeforeWindows()
    {
        QFETCH(QString, trigger);
        const auto window = newWindow();
        window->show();
        clickCheck2(*window);
        QVERIFY(window->isTopmost());

        QStringList seen;
        // Records the window's topmost state and the box's tick at the moment a dialog or command
        // runs.
        const auto look = [&seen, &window](const QString &what) {
            seen << QStringLiteral("%1 on top %2 ticked %3")
                        .arg(what)
                        .arg(window->isTopmost())
                        .arg(control<QCheckBox>(*window, QStringLiteral("Check2"))->isChecked());
        };
        // Every dialog the runner gets is recorded under its object name and closed as rejected.
        m_fixture->dialogRunner.setHandler([&look](QDialog &dialog) {
            look(dialog.objectName());
            return int(QDialog::Rejected);
        });
        using Command = MainWindow::Command;
        // The look-up and update commands run these lambdas, which record the state at the moment
        // they are called.
        window->registerCommand(Command::LookUpByPinyin, [&look] { look(QStringLiteral("pinyin")); });
        window->registerCommand(Command::LookUpByRadical, [&look] { look(QStringLiteral("radical")); });
        window->registerCommand(Command::Update, [&look] { look(QStringLiteral("update")); });

        // A trigger that is a QAction on the window is triggered; otherwise it is a button looked
        // up inside the central widget.
        if (QAction *action = window->findChild<QAction *>(trigger))
            action->trigger();
        else
            control<QAbstractButton>(*window, trigger)->click();

        // 关于 shows the splash window rather than a dialog or a command, so nothing is recorded and
        // the splash window is checked instead.
        if (trigger == u"Command60")
            QVERIFY(window->splashWindow());
        else
            QCOMPARE(seen.size(), 1);
        // Every recorded moment must show the window already off top and the box unticked, that
        // is, released before the window opened.
        for (const QString &line : std::as_const(seen))
            QVERIFY2(line.endsWith(QStringLiteral("on top 0 ticked 0")), qPrintable(line));
        // After the dialog or command the window stays released; it does not go back on top.
        QVERIFY(!window->isTopmost());
        QVERIFY(!control<QCheckBox>(*window, QStringLiteral("Check2"))->isChecked());
    }

    void lookUpMenuPopsUp()
    {
        const auto window = newWindow();
        window->show();
        // The menu, cz, is a child of the window and not of the central widget, so findChild on
        // the window finds it.
        control<QToolButton>(*window, QStringLiteral("Command16"))->click();
        auto *menu = window->findChild<QMenu *>(QStringLiteral("cz"));
        QVERIFY(menu);
        // QTRY lets the event loop run until the menu is shown, since the click does not wait for
        // it.
        QTRY_VERIFY(menu->isVisible());
        QStringList entries;
        for (const QAction *action : menu->actions())
            entries << action->text();
        QCOMPARE(entries, QStringList({QStringLiteral("拼音查字(&Y)"), QStringLiteral("部首查字(&B)")}));
        // Closed so no popup is left open when the window is destroyed.
        menu->close();
    }

    // 设置 runs the options dialog with the window's skin and unloads it afterwards, so
    // that the next 设置 reads option.ini again.
    void settingsRunsTheOptionsDialog()
    {
        // Start applies the winaqua skin, which the dialog must then carry.
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        const auto window = newWindow();
        window->start();
        QSignalSpy loaded(window.get(), &MainWindow::optionsDialogLoaded);
        QString skinInDialog;
        m_fixture->dialogRunner.setHandler([&skinInDialog](QDialog &dialog) {
            skinInDialog = dialog.styleSheet();
            return int(QDialog::Accepted);
        });
        control<QToolButton>(*window, QStringLiteral("Command19"))->click();
        // The runner records the object name of every dialog it ran; koluoption is the options
        // dialog's.
        QCOMPARE(m_fixture->dialogRunner.ran(), QStringList {QStringLiteral("koluoption")});
        QCOMPARE(skinInDialog, window->styleSheet());
        QCOMPARE(loaded.count(), 1);
        // Loaded once for the run and unloaded after it, so it is no longer loaded when 设置
        // returns.
        QVERIFY(!window->isOptionsDialogLoaded());
    }

    // The speech code reads the speed and volume through a dialog loaded unseen; it
    // stays loaded, and 设置 shows that same dialog.
    void optionsDialogLoadedUnseen()
    {
        // Speed 8 and volume 40 come from option.ini and are read back through the dialog without
        // it ever being shown.
        m_fixture->putOptionFile(QStringLiteral("[拼音朗读]\n语速=8\n音量=40\n"));
        const auto window = newWindow();
        QSignalSpy loaded(window.get(), &MainWindow::optionsDialogLoaded);
        // The first call of optionsDialog loads the dialog, which emits optionsDialogLoaded once.
        QCOMPARE(window->optionsDialog().speechSpeed(), 8);
        QCOMPARE(window->optionsDialog().speechVolume(), 40);
        QVERIFY(!window->optionsDialog().isVisible());
        QCOMPARE(loaded.count(), 1);
        QVERIFY(window->isOptionsDialogLoaded());

        OptionsDialog *shown = nullptr;
        m_fixture->dialogRunner.setHandler([&shown](QDialog &dialog) {
            shown = qobject_cast<OptionsDialog *>(&dialog);
            return int(QDialog::Rejected);
        });
        OptionsDialog *unseen = &window->optionsDialog();
        window->openOptionsDialog();
        // 设置 runs the same dialog object that was loaded unseen.
        QCOMPARE(shown, unseen);
        // No second load happens, since the dialog was already loaded.
        QCOMPARE(loaded.count(), 1);
    }

    // What 确定 in the options dialog writes, the next start reads: no splash window,
    // the chosen skin, the chosen recognition modes.
    void settingsSurviveARestart()
    {
        // Both skins exist, so picking jade in the dialog has a file to load.
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        const QString jade = m_fixture->addSkin(QStringLiteral("jade.skn"));
        {
            const auto window = newWindow();
            window->start();
            m_fixture->dialogRunner.setHandler([](QDialog &dialog) {
                const auto click = [&dialog](const char *name) {
                    dialog.findChild<QAbstractButton *>(QLatin1String(name))->click();
                };
                // Check1, Option4_2 and the jade entry are the choices the restarted window must
                // show: no splash window, polyphone None and the jade sheet.
                click("Check1");
                click("Option4_2");
                auto *skins = dialog.findChild<QListWidget *>(QStringLiteral("File1"));
                // The list item is found by its exact text; first() assumes the list shows
                // jade.skn.
                skins->setCurrentItem(skins->findItems(QStringLiteral("jade.skn"), Qt::MatchExactly).first());
                click("Command4");
                // Command4 closes the dialog as 确定, so its result is what the runner reports back.
                return dialog.result();
            });
            control<QToolButton>(*window, QStringLiteral("Command19"))->click();
            QCOMPARE(window->styleSheet(), jade);
            QCOMPARE(window->conversionSettings().polyphone, PolyphoneMode::None);
        }
        const auto restarted = newWindow();
        restarted->start();
        QVERIFY(!restarted->splashWindow());
        QCOMPARE(restarted->styleSheet(), jade);
        QCOMPARE(restarted->conversionSettings().polyphone, PolyphoneMode::None);
    }

    // From a large window down to one far below the minimum, which the window must refuse.
    void layoutFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 800") << QSize(1280, 800);
        QTest::newRow("design size") << QSize(792, 541);
        QTest::newRow("very small") << QSize(20, 60);
    }

    // Every resize applies the layout to where the controls are, and the widgets stand
    // where its twips say. The window is never smaller than the design size.
    void layoutFollowsTheWindow()
    {
        QFETCH(QSize, size);
        const auto window = newWindow();
        window->show();
        const MainWindowGeometry before = window->layoutGeometry();
        const ConversionPageGeometry pageBefore = conversionPage(*window).controlGeometry();
        window->resize(size);
        // The minimum is at least 700 by 480 pixels, so "very small" ends up at the minimum and
        // not at 20 by 60.
        QVERIFY(window->minimumSize().width() >= 700 && window->minimumSize().height() >= 480);
        // Resizing may only take effect through the event loop, so QTRY waits until the size
        // matches the asked size, grown to the minimum.
        QTRY_COMPARE(window->size(), size.expandedTo(window->minimumSize()));
        const Twips &twips = window->twips();
        // The layout works from the outer frame size, in twips, not from the client area.
        const QSize outer = twips.toTwips(window->frameGeometry().size());
        // The expected geometry is the one seen before the resize run through the same resize
        // functions, so the window must apply exactly these results.
        MainWindowGeometry expected = before;
        MainWindowLayout::resize(expected, outer.width(), outer.height());
        ConversionPageGeometry page = pageBefore;
        // The page layout takes the resized window geometry, so it is computed after the window's.
        ConversionPageLayout::resize(page, outer.width(), expected);
        QCOMPARE(window->layoutGeometry(), expected);
        QCOMPARE(conversionPage(*window).controlGeometry(), page);

        QCOMPARE(control(*window, QStringLiteral("Frame7"))->geometry(), twips.toPixels(expected.pageArea));
        // The box keeps its place, only never over its frame's title, which the tall CJK
        // faces make higher than the design's 宋体 did.
        QRect text2 = twips.toPixels(page.pinyinBox);
        // Worked case: if the twips put text2 above Frame1's contents, its top is moved down to
        // the contents top and its bottom stays.
        text2.setTop(qMax(text2.top(), control(*window, QStringLiteral("Frame1"))->contentsRect().top()));
        QCOMPARE(control(*window, QStringLiteral("text2"))->geometry(), text2);
        QCOMPARE(control(*window, QStringLiteral("Command3"))->geometry(), twips.toPixels(expected.stopButton));
        for (int i = 0; i < 4; ++i) {
            // The four page buttons stand at the outer height minus 1300 twips, converted to
            // pixels, at every size.
            QCOMPARE(control(*window, QStringLiteral("Option3_%1").arg(i))->y(), twips.toPixels(outer.height() - 1300));
        }
        // The learning and test pages end above the page buttons, as the conversion page
        // does (at the design size they would reach under them), and take the room of a
        // larger window but the banner's, which stands beside them.
        const QWidget *conversion = control(*window, QStringLiteral("Frame7"));
        const QWidget *banner = control(*window, QStringLiteral("Picture4"));
        for (const char *name : {"Frame4", "Frame9"}) {
            const QRect study = control(*window, QLatin1String(name))->geometry();
            QCOMPARE(study.top(), conversion->y());
            QCOMPARE(study.height(), conversion->height());
            QVERIFY(study.bottom() < control(*window, QStringLiteral("Option3_0"))->y());
            QVERIFY(study.right() < banner->x());
            // At every size the study pages are at least 10300 twips wide.
            QVERIFY(study.width() >= twips.toPixels(10300));
        }
        // Only checked at widths above 1000 pixels, where a larger window gives the study pages
        // more room.
        if (size.width() > 1000)
            QVERIFY(control(*window, QStringLiteral("Frame4"))->width() > size.width() * 3 / 4);
    }

    void splitterDrag()
    {
        const auto window = newWindow();
        window->show();
        // The window is made large first so that a 40-pixel drag stays in the range the splitter
        // accepts.
        window->resize(1280, 800);
        QTRY_COMPARE(window->width(), 1280);
        const ConversionPage &page = conversionPage(*window);
        auto *strip = control(*window, QStringLiteral("Image1"));
        const ConversionPageGeometry before = page.controlGeometry();

        // Moving without a press moves nothing.
        QMouseEvent hover(QEvent::MouseMove, QPointF(20, -40), strip->mapToGlobal(QPointF(20, -40)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        // The move carries no button, so it is a hover and must leave the geometry unchanged.
        QApplication::sendEvent(strip, &hover);
        QCOMPARE(page.controlGeometry(), before);

        // The press inside the strip starts dragging; only moves during that drag change the
        // layout.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(20, 5));
        QVERIFY(page.isSplitterDragging());
        // 40 pixels above the strip's top: 600 twips.
        QMouseEvent drag(QEvent::MouseMove, QPointF(20, -40), strip->mapToGlobal(QPointF(20, -40)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &drag);
        // Worked numbers: with a Chinese box 4000 twips high, the position is 195 + 4000 - 600 -
        // 250 = 3345, the box becomes 3195 twips high and the pinyin frame starts at 3595.
        const int position = 195 + before.chineseBox.height() - 600 - 250;
        QCOMPARE(page.controlGeometry().chineseBox.height(), position - 150);
        QCOMPARE(page.controlGeometry().pinyinFrame.top(), position + 250);
        // The Text1 widget follows the new geometry at once, its bottom at the box's bottom in
        // pixels.
        QCOMPARE(control(*window, QStringLiteral("Text1"))->geometry().bottom(),
                 window->twips().toPixels(page.controlGeometry().chineseBox).bottom());
        QCOMPARE(strip->geometry(), window->twips().toPixels(page.controlGeometry().splitter));

        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(20, 5));
        // Releasing the button ends the drag, so later moves change nothing.
        QVERIFY(!page.isSplitterDragging());
    }

    // Far above the top: the position would be 150 or less, and nothing moves.
    void splitterRefusesTooHigh()
    {
        const auto window = newWindow();
        window->show();
        auto *strip = control(*window, QStringLiteral("Image1"));
        const ConversionPageGeometry before = conversionPage(*window).controlGeometry();
        // The press starts a drag, so the unchanged geometry below comes from the position being
        // refused and not from a missing press.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(20, 5));
        QMouseEvent drag(QEvent::MouseMove, QPointF(20, -400), strip->mapToGlobal(QPointF(20, -400)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &drag);
        QCOMPARE(conversionPage(*window).controlGeometry(), before);
    }

    // Both the web address label and the banner open the product web site.
    void links_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("web address") << "Label13";
        QTest::newRow("banner") << "Picture4";
    }

    void links()
    {
        QFETCH(QString, name);
        const auto window = newWindow();
        window->show();
        // Page 2 shows the banner, which is hidden on the conversion page, so it can be clicked.
        window->switchPage(2);
        QWidget *link = control(*window, name);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
        // The fixture is fresh for each row, so the list holds only this click's URL.
        QCOMPARE(m_fixture->urlOpener.opened(), QList<QUrl> {QUrl(ProductInfo::webSite())});
    }

    // Closing the main window closes the splash window, which would otherwise keep the
    // program running.
    void closingClosesTheSplashWindow()
    {
        const auto window = newWindow();
        window->start();
        QPointer<SplashWindow> splash = window->splashWindow();
        QVERIFY(splash && splash->isVisible());
        // command7 is 退出, which closes the main window.
        control<QToolButton>(*window, QStringLiteral("command7"))->click();
        QVERIFY(!window->isVisible());
        // The splash window may be deleted only later through the event loop, so QTRY waits until
        // the guarded pointer is null.
        QTRY_VERIFY(splash.isNull());
    }

    // 关于 while the splash window is still up brings up that same window.
    void aboutOpensOneSplashWindow()
    {
        const auto window = newWindow();
        window->show();
        window->openAbout();
        SplashWindow *first = window->splashWindow();
        // The tick counts on the first window, so a new window would show in its count as well as
        // in its address.
        first->tick();
        window->openAbout();
        QCOMPARE(window->splashWindow(), first);
        // The same pointer and a count of 2 show that the second 关于 used the first splash window
        // again instead of making a new one.
        QCOMPARE(first->ticks(), 2);
    }
};

// Creates the application object and runs every private slot in order, each data-driven one once
// per row.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
