/*
 * Tests OptionsDialog by building it over a fresh ShellFixture, a plain QWidget as main window,
 * and a default Skin and ConversionSettings, then reading back what it shows and writes. Controls
 * are found by object name through the support control helper, then clicked or set. Results are
 * read from the widgets, from the fixture's settings and option file text, from m_skin and
 * m_modes, and from signal spies. Each data-driven slot reads the rows its _data twin fills. The
 * broadest check reads option.ini the way the program uses it and compares that with the dialog
 * before and after 确定.
 */
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "core/conversion/ConversionModes.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "core/settings/StoredModes.h"
#include "core/settings/VoiceSettings.h"
#include "core/window/SkinName.h"
#include "gui/shell/OptionsDialog.h"
#include "gui/shell/Skin.h"
#include "support/Controls.h"
#include "support/ShellFixture.h"

// The options dialog, constructed and driven without being run: loading from
// option.ini, applying, the words of the speech bars, the digit check, the skin list.
class OptionsDialogTest : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and dropped in cleanup, so each test starts from an empty temporary folder
    // with no option.ini, no skins and no recorded message boxes.
    std::unique_ptr<ShellFixture> m_fixture;
    // Parent of every dialog built here; skin clicks put their style sheet on it, and the skin
    // tests compare its styleSheet.
    std::unique_ptr<QWidget> m_mainWindow;
    // Handed to each dialog; the skin tests expect loads made by the dialog to show up here.
    Skin m_skin;
    // Handed to each dialog; applySetsTheModes sets it before construction and expects 应用 to
    // change it here.
    ConversionSettings m_modes;

    // The dialog reads option.ini and the skin folders as it is built, so a test must put its
    // option file and skins before calling this.
    std::unique_ptr<OptionsDialog> newDialog()
    {
        auto dialog = std::make_unique<OptionsDialog>(m_fixture->services(), m_skin, m_modes, m_mainWindow.get());
        return dialog;
    }

    // The leading :: picks the free support helper; without it the name would find this member
    // again and recurse.
    template <typename T = QWidget> static T *control(const OptionsDialog &dialog, const QString &name)
    {
        return ::control<T>(dialog, name);
    }

    // The found button is used without a null check, so a misspelt name crashes the test instead
    // of failing it.
    static void click(const OptionsDialog &dialog, const char *name)
    {
        control<QAbstractButton>(dialog, QLatin1String(name))->click();
    }

    // Clicks through the list's viewport at the item's centre, so the selection changes the way a
    // user's click changes it, rather than being set in code. The name must match exactly.
    static void clickSkin(const OptionsDialog &dialog, const QString &fileName)
    {
        auto *list = control<QListWidget>(dialog, QStringLiteral("File1"));
        const QList<QListWidgetItem *> items = list->findItems(fileName, Qt::MatchExactly);
        // A failing QVERIFY here returns from this helper only, so the calling test records the
        // failure and then goes on.
        QVERIFY(!items.isEmpty());
        const QRect where = list->visualItemRect(items.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
    }

    // Gives an empty string when nothing is selected; configuredSkinMissing compares against that,
    // and shownByDialog turns it into "none".
    static QString selectedSkin(const OptionsDialog &dialog)
    {
        const QList<QListWidgetItem *> selected =
            control<QListWidget>(dialog, QStringLiteral("File1"))->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

private slots:
    // Runs before every test function and before every data row, so no dialog, file or mode set by
    // one row reaches the next.
    void init()
    {
        m_fixture = std::make_unique<ShellFixture>();
        QVERIFY(m_fixture->dir.isValid());
        m_mainWindow = std::make_unique<QWidget>();
        m_skin = Skin();
        // cancelWritesNothing relies on the default polyphone mode being Automatic.
        m_modes = ConversionSettings();
    }

    // Each dialog is a local of its test and is already destroyed here; the main window goes
    // before the fixture.
    void cleanup()
    {
        m_mainWindow.reset();
        m_fixture.reset();
    }

    // A first start: the design's values and the defaults of option.ini, with 显示 for
    // the pop-up, which the window shows without the key.
    void withoutOptionFile()
    {
        // With winaqua.skn present, the default skin name is found in the list and selected.
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        const auto dialog = newDialog();
        QCOMPARE(dialog->objectName(), QStringLiteral("koluoption"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("设置"));
        // Speed 5 shows 中速, and volume 70 shows 高, which matches the 61 to 79 band in words_data.
        QCOMPARE(control<QScrollBar>(*dialog, QStringLiteral("HScroll1"))->value(), 5);
        QCOMPARE(control<QLabel>(*dialog, QStringLiteral("Label12"))->text(), QStringLiteral("中速"));
        QCOMPARE(control<QScrollBar>(*dialog, QStringLiteral("HScroll2"))->value(), 70);
        QCOMPARE(control<QLabel>(*dialog, QStringLiteral("Label10"))->text(), QStringLiteral("高"));
        QCOMPARE(control<QComboBox>(*dialog, QStringLiteral("Combo1"))->currentText(), QStringLiteral("宋体"));
        QCOMPARE(control<QComboBox>(*dialog, QStringLiteral("Combo2"))->currentText(), QStringLiteral("宋体"));
        QCOMPARE(control<QComboBox>(*dialog, QStringLiteral("Combo3"))->currentText(), QStringLiteral("14"));
        QCOMPARE(control<QComboBox>(*dialog, QStringLiteral("Combo4"))->currentText(), QStringLiteral("14"));
        QCOMPARE(control<QComboBox>(*dialog, QStringLiteral("Combo5"))->currentText(), QStringLiteral("5"));
        // Each name is passed as the failure message so a failing row names the radio button.
        for (const char *checked : {"Option2_0", "Option4_0", "Option7_0", "Option3_0", "Option5"})
            QVERIFY2(control<QRadioButton>(*dialog, QLatin1String(checked))->isChecked(), checked);
        // Unchecked Check1 means the splash is shown; shownByDialog reads it the same way.
        QVERIFY(!control<QCheckBox>(*dialog, QStringLiteral("Check1"))->isChecked());
        QCOMPARE(control<QLineEdit>(*dialog, QStringLiteral("Text1"))->text(), QStringLiteral("欢迎你使用音韵星软件"));
        QCOMPARE(control<QLineEdit>(*dialog, QStringLiteral("Text2"))->text(), QStringLiteral("winaqua.skn"));
        QCOMPARE(selectedSkin(*dialog), QStringLiteral("winaqua.skn"));
        // Selecting the configured skin at construction arms the clicks but loads nothing, so
        // m_skin stays empty until the first click.
        QVERIFY(dialog->skinClicksArmed());
        QVERIFY(!m_skin.isLoaded());
        QCOMPARE(dialog->currentPage(), int(OptionsDialog::SpeechPage));
        QVERIFY(m_fixture->messageBoxes.shown().isEmpty());
        // Construction writes nothing: without a click on 应用 or 确定 no option.ini appears.
        QVERIFY(!m_fixture->optionFileExists());
    }

    // Both font lists hold the installed families in case-insensitive order; the size lists run 8
    // to 24 in 17 steps of one, padded to two characters, and the spacing list holds 0 to 20.
    void lists()
    {
        const auto dialog = newDialog();
        QStringList fonts = QFontDatabase::families();
        std::sort(fonts.begin(), fonts.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (const char *name : {"Combo1", "Combo2"}) {
            auto *combo = control<QComboBox>(*dialog, QLatin1String(name));
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            // Compared against a sort that ignores case, so the dialog's order must match it
            // exactly, including ties.
            QCOMPARE(items, fonts);
        }
        auto *size = control<QComboBox>(*dialog, QStringLiteral("Combo3"));
        QCOMPARE(size->count(), 17);
        // A leading blank keeps single-digit sizes as wide as the two-digit ones: index 0 is " 8",
        // index 2 is "10".
        QCOMPARE(size->itemText(0), QStringLiteral(" 8"));
        QCOMPARE(size->itemText(2), QStringLiteral("10"));
        QCOMPARE(size->itemText(16), QStringLiteral("24"));
        QCOMPARE(control<QComboBox>(*dialog, QStringLiteral("Combo4"))->count(), 17);
        auto *spacing = control<QComboBox>(*dialog, QStringLiteral("Combo5"));
        QCOMPARE(spacing->count(), 21);
        QCOMPARE(spacing->itemText(20), QStringLiteral("20"));
    }

    // Each row gives an option file, the control to read, the Qt property to read on it and the
    // value expected after loading.
    void loadRules_data()
    {
        QTest::addColumn<QString>("optionFile");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");

        // Property names read through QObject::property: a scroll bar's value, a combo box's
        // currentText, a button's checked state.
        const QByteArray value("value");
        const QByteArray text("currentText");
        const QByteArray checked("checked");
        // Speed and volume: the number at the start, rounded half to even; out of range
        // (or no number) the bar keeps its design value 5 or 10.
        QTest::newRow("speed 8") << "[拼音朗读]\n语速=8\n"
                                 << "HScroll1" << value << QVariant(8);
        QTest::newRow("speed 12 refused") << "[拼音朗读]\n语速=12\n"
                                          << "HScroll1" << value << QVariant(5);
        QTest::newRow("speed 0 refused") << "[拼音朗读]\n语速=0\n"
                                         << "HScroll1" << value << QVariant(5);
        QTest::newRow("speed no number") << "[拼音朗读]\n语速=fast\n"
                                         << "HScroll1" << value << QVariant(5);
        // 2.5 lies midway between 2 and 3, and half to even picks 2; 9.5 lies between 9 and 10 and
        // picks 10.
        QTest::newRow("speed 2.5 to even") << "[拼音朗读]\n语速=2.5\n"
                                           << "HScroll1" << value << QVariant(2);
        QTest::newRow("speed 9.5 to even") << "[拼音朗读]\n语速=9.5\n"
                                           << "HScroll1" << value << QVariant(10);
        // 10.5 rounds to 10 under half to even, which is in range, so it is taken rather than
        // refused.
        QTest::newRow("speed 10.5 is 10") << "[拼音朗读]\n语速=10.5\n"
                                          << "HScroll1" << value << QVariant(10);
        QTest::newRow("speed with text") << "[拼音朗读]\n语速=7级\n"
                                         << "HScroll1" << value << QVariant(7);
        QTest::newRow("volume 100") << "[拼音朗读]\n音量=100\n"
                                    << "HScroll2" << value << QVariant(100);
        // A refused volume leaves the design value 10, not the 70 that a missing file gives.
        QTest::newRow("volume 101 refused") << "[拼音朗读]\n音量=101\n"
                                            << "HScroll2" << value << QVariant(10);
        QTest::newRow("volume empty refused") << "[拼音朗读]\n音量=\n"
                                              << "HScroll2" << value << QVariant(10);
        // Fonts and sizes as they are.
        QTest::newRow("character font") << "[拼音输出]\n汉字字体=楷体\n"
                                        << "Combo1" << text << QVariant("楷体");
        QTest::newRow("pinyin font") << "[拼音输出]\n拼音字体=Arial\n"
                                     << "Combo2" << text << QVariant("Arial");
        // Blanks around a stored value are dropped on reading, as Windows does.
        QTest::newRow("character size") << "[拼音输出]\n汉字字号= 9\n"
                                        << "Combo3" << text << QVariant("9");
        QTest::newRow("character size typed") << "[拼音输出]\n汉字字号=小四\n"
                                              << "Combo3" << text << QVariant("小四");
        QTest::newRow("pinyin size typed") << "[拼音输出]\n拼音字号=15.5\n"
                                           << "Combo4" << text << QVariant("15.5");
        QTest::newRow("spacing") << "[拼音输出]\n汉拼间距=12\n"
                                 << "Combo5" << text << QVariant("12");
        // Flags by their first character.
        QTest::newRow("pinyin above") << "[拼音输出]\n输出方式=0x\n"
                                      << "Option2_0" << checked << QVariant(true);
        QTest::newRow("pinyin below") << "[拼音输出]\n输出方式=1\n"
                                      << "Option2_1" << checked << QVariant(true);
        // An empty value has no leading 0, so it counts as the non-zero choice, like "1".
        QTest::newRow("empty arrangement") << "[拼音输出]\n输出方式=\n"
                                           << "Option2_1" << checked << QVariant(true);
        QTest::newRow("no splash") << "[其他]\n启动=1\n"
                                   << "Check1" << checked << QVariant(true);
        // For the start flag a leading 0 leaves the box unchecked, while an empty value checks it.
        QTest::newRow("splash 0x") << "[其他]\n启动=0x\n"
                                   << "Check1" << checked << QVariant(false);
        QTest::newRow("empty start flag") << "[其他]\n启动=\n"
                                          << "Check1" << checked << QVariant(true);
        QTest::newRow("second way") << "[其他]\n拼音输入=1\n"
                                    << "Option3_1" << checked << QVariant(true);
        // "0abc" starts with 0, so it picks the first input way in spite of the tail.
        QTest::newRow("first way 0abc") << "[其他]\n拼音输入=0abc\n"
                                        << "Option3_0" << checked << QVariant(true);
        // The modes by their first character, as start-up reads them.
        QTest::newRow("polyphone manual") << "[多音字]\n处理方法=1\n"
                                          << "Option4_1" << checked << QVariant(true);
        QTest::newRow("polyphone none") << "[多音字]\n处理方法=2\n"
                                        << "Option4_2" << checked << QVariant(true);
        QTest::newRow("polyphone 0x") << "[多音字]\n处理方法=0x\n"
                                      << "Option4_0" << checked << QVariant(true);
        QTest::newRow("neutral none") << "[轻声]\n处理方法=1\n"
                                      << "Option7_1" << checked << QVariant(true);
        QTest::newRow("neutral 00") << "[轻声]\n处理方法=00\n"
                                    << "Option7_0" << checked << QVariant(true);
        // The pop-up as the window reads it: off only with "False" in the value.
        QTest::newRow("popup True") << "[其他]\n即指即译=True\n"
                                    << "Option5" << checked << QVariant(true);
        QTest::newRow("popup true") << "[其他]\n即指即译=true\n"
                                    << "Option5" << checked << QVariant(true);
        QTest::newRow("popup 0") << "[其他]\n即指即译=0\n"
                                 << "Option5" << checked << QVariant(true);
        QTest::newRow("popup false") << "[其他]\n即指即译=false\n"
                                     << "Option5" << checked << QVariant(true);
        QTest::newRow("popup False") << "[其他]\n即指即译=False\n"
                                     << "Option6" << checked << QVariant(true);
        QTest::newRow("popup notFalse") << "[其他]\n即指即译=notFalse\n"
                                        << "Option6" << checked << QVariant(true);
        // The section exists but has no pop-up key, which also leaves it on.
        QTest::newRow("popup missing") << "[其他]\n启动=0\n"
                                       << "Option5" << checked << QVariant(true);
    }

    // The file must be in place before newDialog, because loading happens during construction.
    void loadRules()
    {
        QFETCH(QString, optionFile);
        QFETCH(QString, control);
        QFETCH(QByteArray, property);
        m_fixture->putOptionFile(optionFile);
        const auto dialog = newDialog();
        // The QFETCH local named control hides the member function, so the helper is reached
        // through the class name.
        QWidget *widget = OptionsDialogTest::control(*dialog, control);
        QVERIFY(widget);
        // QTEST compares the property's QVariant with the row's expected column.
        QTEST(widget->property(property.constData()), "expected");
    }

    // Band edges: speed 1 is 最慢速, 2 to 3 慢速, 4 to 6 中速, 7 快速, 8 to 10 最快速; volume up to 19 is 最小,
    // 20 to 39 小, 40 to 60 中, 61 to 79 高, 80 and up 最高.
    void words_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("word");
        QTest::newRow("speed 1") << "HScroll1" << 1 << "最慢速";
        QTest::newRow("speed 2") << "HScroll1" << 2 << "慢速";
        QTest::newRow("speed 3") << "HScroll1" << 3 << "慢速";
        QTest::newRow("speed 4") << "HScroll1" << 4 << "中速";
        QTest::newRow("speed 6") << "HScroll1" << 6 << "中速";
        QTest::newRow("speed 7") << "HScroll1" << 7 << "快速";
        QTest::newRow("speed 8") << "HScroll1" << 8 << "最快速";
        QTest::newRow("speed 10") << "HScroll1" << 10 << "最快速";
        QTest::newRow("volume 1") << "HScroll2" << 1 << "最小";
        QTest::newRow("volume 19") << "HScroll2" << 19 << "最小";
        QTest::newRow("volume 20") << "HScroll2" << 20 << "小";
        QTest::newRow("volume 39") << "HScroll2" << 39 << "小";
        QTest::newRow("volume 40") << "HScroll2" << 40 << "中";
        QTest::newRow("volume 60") << "HScroll2" << 60 << "中";
        QTest::newRow("volume 61") << "HScroll2" << 61 << "高";
        QTest::newRow("volume 79") << "HScroll2" << 79 << "高";
        QTest::newRow("volume 80") << "HScroll2" << 80 << "最高";
        QTest::newRow("volume 100") << "HScroll2" << 100 << "最高";
    }

    // The label follows value changes only, so each row has to move the bar to its value, not just
    // find it there.
    void words()
    {
        QFETCH(QString, bar);
        QFETCH(int, value);
        // From a value the row does not hold, so that setting it is a change.
        m_fixture->putOptionFile(QStringLiteral("[拼音朗读]\n语速=5\n音量=50\n"));
        const auto dialog = newDialog();
        auto *scrollBar = control<QScrollBar>(*dialog, bar);
        // If the bar already holds the row's value, it is moved away first: for example a value of
        // 5 goes to 1 and back, and a value of 1 goes to 2 and back.
        if (scrollBar->value() == value)
            scrollBar->setValue(value == 1 ? 2 : 1);
        scrollBar->setValue(value);
        // Label12 carries the speed word and Label10 the volume word.
        const QString label = bar == u"HScroll1" ? QStringLiteral("Label12") : QStringLiteral("Label10");
        QTEST(control<QLabel>(*dialog, label)->text(), "word");
    }

    // The word changes only with the value: a stored volume of 10, or one out of range,
    // leaves the bar at its design value 10 with the design's word 最高.
    void volumeWordWaitsForAChange_data()
    {
        QTest::addColumn<QString>("volume");
        QTest::newRow("10") << "10";
        QTest::newRow("out of range") << "300";
    }

    // Volume 10 would be 最小 by the table, yet the design word 最高 stays until the bar moves.
    void volumeWordWaitsForAChange()
    {
        QFETCH(QString, volume);
        m_fixture->putOptionFile(QStringLiteral("[拼音朗读]\n音量=%1\n").arg(volume));
        const auto dialog = newDialog();
        auto *bar = control<QScrollBar>(*dialog, QStringLiteral("HScroll2"));
        QCOMPARE(bar->value(), 10);
        QCOMPARE(control<QLabel>(*dialog, QStringLiteral("Label10"))->text(), QStringLiteral("最高"));
        // One single step up makes 11, which is below 20, so the word becomes 最小 once the value
        // has changed.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(control<QLabel>(*dialog, QStringLiteral("Label10"))->text(), QStringLiteral("最小"));
    }

    // 12 is out of range, so the speed stays at 5 and its word is the design's 中速, which here also
    // matches the table.
    void speedTwelveShowsMiddle()
    {
        m_fixture->putOptionFile(QStringLiteral("[拼音朗读]\n语速=12\n"));
        const auto dialog = newDialog();
        QCOMPARE(dialog->speechSpeed(), 5);
        QCOMPARE(control<QLabel>(*dialog, QStringLiteral("Label12"))->text(), QStringLiteral("中速"));
    }

    // A message comes for each change that leaves a non-digit in the text: "1a" gives one at the
    // a, "1ab" gives one at a and one at b, and " 5" gives one at the blank and another when 5 is
    // added, since the blank remains.
    void spacingDigitCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("messages");
        QTest::newRow("digits") << "12" << 0;
        QTest::newRow("1a: once, at the a") << "1a" << 1;
        QTest::newRow("each further change") << "1ab" << 2;
        QTest::newRow("a blank is no digit") << " 5" << 2;
        // The full-width digit is not taken as a digit, so it draws one message.
        QTest::newRow("full-width digit") << "５" << 1;
    }

    // Typing a non-digit draws "请输入数字！"; the text stays as typed and 应用 writes it.
    void spacingDigitCheck()
    {
        QFETCH(QString, typed);
        const auto dialog = newDialog();
        auto *spacing = control<QComboBox>(*dialog, QStringLiteral("Combo5"));
        // Clearing the default 5 leaves an empty text, which draws no message, so only the typed
        // characters count.
        spacing->lineEdit()->clear();
        // One character at a time, as typed (keyClicks knows no full-width digits).
        for (const QChar c : typed)
            spacing->lineEdit()->insert(QString(c));
        QCOMPARE(spacing->currentText(), typed);
        QTEST(int(m_fixture->messageBoxes.shown().size()), "messages");
        for (const FakeMessageBoxes::Shown &box : m_fixture->messageBoxes.shown()) {
            QCOMPARE(box.title, QStringLiteral("输入错误"));
            QCOMPARE(box.text, QStringLiteral("请输入数字！"));
            QCOMPARE(box.icon, MessageBoxes::Icon::Error);
            QCOMPARE(box.buttons, MessageBoxes::Buttons::Ok);
        }
        // Command2 is 应用; the file is written with CRLF line ends and the value exactly as typed.
        click(*dialog, "Command2");
        QVERIFY(m_fixture->optionFileText().contains(QStringLiteral("\r\n汉拼间距=%1\r\n").arg(typed)));
    }

    // The check also runs when the stored value is put into the combo box during loading: "x1"
    // gives one message at construction.
    void spacingFromTheFileIsChecked()
    {
        m_fixture->putOptionFile(QStringLiteral("[拼音输出]\n汉拼间距=x1\n"));
        const auto dialog = newDialog();
        QCOMPARE(control<QComboBox>(*dialog, QStringLiteral("Combo5"))->currentText(), QStringLiteral("x1"));
        QCOMPARE(m_fixture->messageBoxes.shown().size(), 1);
    }

    // Into a new file, 应用 writes the sections in the order 拼音朗读, 拼音输出, 多音字,
    // 轻声, 其他, 皮肤, and the keys in the order of the dialog, replacing the file once.
    void applyWritesEverySetting()
    {
        // Two skins, so that clicking jade.skn changes the selection away from the default
        // winaqua.skn.
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        m_fixture->addSkin(QStringLiteral("jade.skn"));
        const auto dialog = newDialog();
        control<QScrollBar>(*dialog, QStringLiteral("HScroll1"))->setValue(7);
        control<QScrollBar>(*dialog, QStringLiteral("HScroll2"))->setValue(85);
        control<QComboBox>(*dialog, QStringLiteral("Combo1"))->setEditText(QStringLiteral("楷体"));
        // The size is written as typed, with its leading blank, even though reading drops blanks.
        control<QComboBox>(*dialog, QStringLiteral("Combo4"))->setEditText(QStringLiteral(" 9"));
        click(*dialog, "Option2_1");
        click(*dialog, "Option4_1");
        click(*dialog, "Option7_1");
        click(*dialog, "Check1");
        click(*dialog, "Option3_1");
        // Option5 is already checked, so clicking it keeps the pop-up on and 即指即译=True is written.
        click(*dialog, "Option5");
        clickSkin(*dialog, QStringLiteral("jade.skn"));
        // Counting writes around the click proves that 应用 replaces the file once rather than once
        // per key.
        const qint64 writes = m_fixture->settings.fileWrites();
        click(*dialog, "Command2");
        QCOMPARE(m_fixture->settings.fileWrites(), writes + 1);

        const QString expected = QStringLiteral(
            "[拼音朗读]\r\n语速=7\r\n音量=85\r\n"
            "[拼音输出]\r\n汉字字体=楷体\r\n汉字字号=14\r\n拼音字体=宋体\r\n拼音字号= 9\r\n汉拼间距=5\r\n输出方式=1\r\n"
            "[多音字]\r\n处理方法=1\r\n"
            "[轻声]\r\n处理方法=1\r\n"
            "[其他]\r\n启动=1\r\n拼音输入=1\r\n即指即译=True\r\n"
            "[皮肤]\r\n名称=jade.skn\r\n");
        // The blank lines between sections are removed before comparing, so only section order,
        // key order and values are checked.
        QCOMPARE(m_fixture->optionFileText().remove(QStringLiteral("\r\n\r\n")), expected);
    }

    // 应用 changes the two modes in memory at once, so that the next conversion uses
    // them, whatever becomes of the write.
    void applySetsTheModes_data()
    {
        QTest::addColumn<QString>("polyphoneOption");
        QTest::addColumn<QString>("neutralOption");
        QTest::addColumn<int>("polyphone");
        QTest::addColumn<int>("neutralTone");
        QTest::addColumn<QString>("stored");
        QTest::newRow("automatic") << "Option4_0"
                                   << "Option7_0" << int(PolyphoneMode::Automatic) << int(NeutralToneMode::Automatic)
                                   << "0/0";
        QTest::newRow("ask") << "Option4_1"
                             << "Option7_1" << int(PolyphoneMode::AskUser) << int(NeutralToneMode::None) << "1/1";
        QTest::newRow("none") << "Option4_2"
                              << "Option7_0" << int(PolyphoneMode::None) << int(NeutralToneMode::Automatic) << "2/0";
    }

    // File and m_modes both start at 1/1, so the rows that pick other buttons show a change in
    // memory and in the file.
    void applySetsTheModes()
    {
        QFETCH(QString, polyphoneOption);
        QFETCH(QString, neutralOption);
        m_fixture->putOptionFile(QStringLiteral("[多音字]\n处理方法=1\n[轻声]\n处理方法=1\n"));
        m_modes.polyphone = PolyphoneMode::AskUser;
        m_modes.neutralTone = NeutralToneMode::None;
        const auto dialog = newDialog();
        control<QRadioButton>(*dialog, polyphoneOption)->click();
        control<QRadioButton>(*dialog, neutralOption)->click();
        click(*dialog, "Command2");
        // Read straight from m_modes, which 应用 set during the click.
        QTEST(int(m_modes.polyphone), "polyphone");
        QTEST(int(m_modes.neutralTone), "neutralTone");
        // Stored as numbers: polyphone Automatic, AskUser, None as 0, 1, 2, and neutral tone
        // Automatic, None as 0, 1.
        QTEST(m_fixture->settings.read(Settings::polyphoneMode) + u'/'
                  + m_fixture->settings.read(Settings::neutralToneMode),
              "stored");
    }

    // What the program does with each setting, read from option.ini as the window and its
    // features read it: "popup=on", "polyphone=0" …
    static QStringList usedByProgram(const IniFile &ini, const QString &skinsFolder)
    {
        const QString skin = SkinName::fromSetting(ini.read(Settings::skinName));
        const VoiceSettings voice = VoiceSettings::fromOptionFile(ini);
        const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
        return {
            QStringLiteral("skin=")
                + (!skin.isEmpty() && QFileInfo(QDir(skinsFolder).filePath(skin)).isFile() ? skin
                                                                                           : QStringLiteral("none")),
            QStringLiteral("splash=") + onOff(SettingValue::isZeroFlag(ini.read(Settings::hideSplash))),
            QStringLiteral("popup=") + onOff(!SettingValue::containsFalse(ini.read(Settings::pointAndTranslate))),
            QStringLiteral("digitAfterVowel=") + onOff(SettingValue::isZeroFlag(ini.read(Settings::pinyinInputWay))),
            QStringLiteral("polyphone=") + StoredModes::textOf(StoredModes::polyphoneMode(ini)),
            QStringLiteral("neutralTone=") + StoredModes::textOf(StoredModes::neutralToneMode(ini)),
            QStringLiteral("characterFont=") + ini.read(Settings::outputCharacterFont),
            QStringLiteral("pinyinFont=") + ini.read(Settings::outputPinyinFont),
            QStringLiteral("characterSize=") + ini.read(Settings::outputCharacterSize),
            QStringLiteral("pinyinSize=") + ini.read(Settings::outputPinyinSize),
            QStringLiteral("spacing=") + ini.read(Settings::outputSpacing),
            QStringLiteral("pinyinAbove=") + onOff(SettingValue::isZeroFlag(ini.read(Settings::outputArrangement))),
            QStringLiteral("speed=") + QString::number(voice.rate),
            QStringLiteral("volume=") + QString::number(voice.volume),
        };
    }

    // The same settings as the dialog shows them.
    static QStringList shownByDialog(const OptionsDialog &dialog)
    {
        const auto checked = [&dialog](const char *name) {
            return control<QAbstractButton>(dialog, QLatin1String(name))->isChecked() ? QStringLiteral("on")
                                                                                      : QStringLiteral("off");
        };
        const auto text = [&dialog](const char *name) {
            return control<QComboBox>(dialog, QLatin1String(name))->currentText();
        };
        const QString skin = selectedSkin(dialog);
        // Polyphone 0, 1 or 2 follows which of Option4_0 and Option4_1 is checked; if neither is,
        // 2.
        const QString polyphone = checked("Option4_0") == u"on" ? QStringLiteral("0")
            : checked("Option4_1") == u"on"                     ? QStringLiteral("1")
                                                                : QStringLiteral("2");
        return {
            QStringLiteral("skin=") + (skin.isEmpty() ? QStringLiteral("none") : skin),
            QStringLiteral("splash=") + (checked("Check1") == u"on" ? QStringLiteral("off") : QStringLiteral("on")),
            QStringLiteral("popup=") + checked("Option5"),
            QStringLiteral("digitAfterVowel=") + checked("Option3_0"),
            QStringLiteral("polyphone=") + polyphone,
            QStringLiteral("neutralTone=")
                + (checked("Option7_0") == u"on" ? QStringLiteral("0") : QStringLiteral("1")),
            QStringLiteral("characterFont=") + text("Combo1"),
            QStringLiteral("pinyinFont=") + text("Combo2"),
            QStringLiteral("characterSize=") + text("Combo3"),
            QStringLiteral("pinyinSize=") + text("Combo4"),
            QStringLiteral("spacing=") + text("Combo5"),
            QStringLiteral("pinyinAbove=") + checked("Option2_0"),
            QStringLiteral("speed=") + QString::number(dialog.speechSpeed()),
            QStringLiteral("volume=") + QString::number(dialog.speechVolume()),
        };
    }

    // The dialog opens showing what the program does, for a missing key as for every
    // stored value, so that 确定 without a change changes nothing the program does.
    void okWithoutAChangeKeepsWhatTheProgramDoes_data()
    {
        QTest::addColumn<QString>("optionFile");
        // An empty string means no option.ini is put in place at all.
        QTest::newRow("no file") << QString();
        QTest::newRow("sections without keys") << "[其他]\n[多音字]\n[皮肤]\n[拼音朗读]\n";
        QTest::newRow("popup 0") << "[其他]\n即指即译=0\n";
        QTest::newRow("popup false") << "[其他]\n即指即译=false\n";
        QTest::newRow("popup notFalse") << "[其他]\n即指即译=notFalse\n";
        QTest::newRow("modes 0x and 00") << "[多音字]\n处理方法=0x\n[轻声]\n处理方法=00\n";
        QTest::newRow("modes 1a and 9") << "[多音字]\n处理方法=1a\n[轻声]\n处理方法=9\n";
        QTest::newRow("flags 0x, 1x, 1") << "[其他]\n启动=0x\n拼音输入=1x\n[拼音输出]\n输出方式=1\n";
        QTest::newRow("speech out of range") << "[拼音朗读]\n语速=12\n音量=0\n";
        QTest::newRow("speech 2.5 and 61") << "[拼音朗读]\n语速=2.5\n音量=61\n";
        QTest::newRow("output texts") << "[拼音输出]\n汉字字体=楷体\n汉字字号= 9\n拼音字号=小四\n汉拼间距=12\n";
        QTest::newRow("skin with a tail") << "[皮肤]\n名称=jade.skn.bak\n";
        QTest::newRow("skin cut to jad") << "[皮肤]\n名称=jade\n";
        QTest::newRow("skin file missing") << "[皮肤]\n名称=gone.skn\n";
        QTest::newRow("no skin") << "[皮肤]\n名称=\n";
    }

    void okWithoutAChangeKeepsWhatTheProgramDoes()
    {
        QFETCH(QString, optionFile);
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        m_fixture->addSkin(QStringLiteral("jade.skn"));
        if (!optionFile.isEmpty())
            m_fixture->putOptionFile(optionFile);
        // Taken before the dialog exists, so it reflects the file as the program would read it at
        // start.
        const QStringList before = usedByProgram(m_fixture->settings, m_fixture->skinsFolder());

        const auto dialog = newDialog();
        QCOMPARE(shownByDialog(*dialog), before);
        // Command4 is 确定; it writes the file and accepts the dialog.
        click(*dialog, "Command4");
        QCOMPARE(usedByProgram(m_fixture->settings, m_fixture->skinsFolder()), before);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    // The modes and the file are left alone by 取消 even after a different polyphone choice.
    void cancelWritesNothing()
    {
        const auto dialog = newDialog();
        click(*dialog, "Option4_2");
        click(*dialog, "Command3");
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!m_fixture->optionFileExists());
        QCOMPARE(m_modes.polyphone, PolyphoneMode::Automatic);
    }

    // readme.txt is left out, and the .skn names appear in case-insensitive order.
    void skinListShowsTheSkinFiles()
    {
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        m_fixture->addSkin(QStringLiteral("Jade.skn"));
        m_fixture->addSkin(QStringLiteral("graphite.skn"));
        m_fixture->addFile(QStringLiteral("readme.txt"), "not a skin");
        const auto dialog = newDialog();
        auto *list = control<QListWidget>(*dialog, QStringLiteral("File1"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        QCOMPARE(
            names,
            QStringList({QStringLiteral("graphite.skn"), QStringLiteral("Jade.skn"), QStringLiteral("winaqua.skn")}));
    }

    // The list joins the folders beside the program, installed and the user's: each name
    // once, and a click loads the file of the first folder that has the name.
    void skinListJoinsTheFolders()
    {
        using Place = ShellFixture::SkinPlace;
        m_fixture->addFile(QStringLiteral("jade.skn"), "/* beside jade */", Place::BesideProgram);
        m_fixture->addSkin(QStringLiteral("winaqua.skn"), Place::Installed);
        m_fixture->addFile(QStringLiteral("jade.skn"), "/* installed jade */", Place::Installed);
        m_fixture->addFile(QStringLiteral("jade.skn"), "/* user jade */", Place::User);
        m_fixture->addFile(QStringLiteral("Jade.skn"), "/* user Jade */", Place::User);
        // addSkin returns the style sheet text it wrote, which is compared after loading.
        const QString mine = m_fixture->addSkin(QStringLiteral("mine.skn"), Place::User);
        const auto dialog = newDialog();
        auto *list = control<QListWidget>(*dialog, QStringLiteral("File1"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        QCOMPARE(names,
                 QStringList({QStringLiteral("jade.skn"), QStringLiteral("Jade.skn"), QStringLiteral("mine.skn"),
                              QStringLiteral("winaqua.skn")}));
        // The default winaqua.skn exists only in the installed folder and is still selected.
        QCOMPARE(selectedSkin(*dialog), QStringLiteral("winaqua.skn"));

        clickSkin(*dialog, QStringLiteral("jade.skn"));
        QCOMPARE(m_skin.styleSheet(), QStringLiteral("/* beside jade */"));
        clickSkin(*dialog, QStringLiteral("Jade.skn"));
        QCOMPARE(m_skin.styleSheet(), QStringLiteral("/* user Jade */"));
        clickSkin(*dialog, QStringLiteral("mine.skn"));
        QCOMPARE(m_skin.styleSheet(), mine);
        // The loaded path points into the user folder, the only one that holds mine.skn.
        QCOMPARE(m_skin.filePath(), QDir(m_fixture->skinsFolder(Place::User)).filePath(QStringLiteral("mine.skn")));
    }

    // The dialog's own selection of the configured skin arms the clicks; the next click
    // loads the clicked skin and applies it to the main window and the dialog.
    void clickedSkinIsApplied()
    {
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        const QString jade = m_fixture->addSkin(QStringLiteral("jade.skn"));
        const auto dialog = newDialog();
        // Armed right after construction because the configured default skin exists and was
        // selected.
        QVERIFY(dialog->skinClicksArmed());
        QVERIFY(!m_skin.isLoaded());
        clickSkin(*dialog, QStringLiteral("jade.skn"));
        QCOMPARE(m_skin.styleSheet(), jade);
        QCOMPARE(m_mainWindow->styleSheet(), jade);
        QCOMPARE(dialog->styleSheet(), jade);
    }

    // The configured file is missing: nothing is selected at loading, the first click
    // only arms, the second applies. 应用 with nothing selected writes an empty name.
    void configuredSkinMissing()
    {
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        const QString jade = m_fixture->addSkin(QStringLiteral("jade.skn"));
        m_fixture->putOptionFile(QStringLiteral("[皮肤]\n名称=gone.skn\n"));
        {
            const auto dialog = newDialog();
            QCOMPARE(selectedSkin(*dialog), QString());
            // Text2 still shows the configured name although no list item matches it.
            QCOMPARE(control<QLineEdit>(*dialog, QStringLiteral("Text2"))->text(), QStringLiteral("gone.skn"));
            click(*dialog, "Command2");
            QCOMPARE(m_fixture->settings.read(Settings::skinName), QString());
        }
        // 应用 above rewrote the file with an empty name, so the missing name is stored again.
        m_fixture->putOptionFile(QStringLiteral("[皮肤]\n名称=gone.skn\n"));
        const auto dialog = newDialog();
        QVERIFY(!dialog->skinClicksArmed());
        // The first click only arms, so nothing is loaded and the main window keeps its empty
        // style sheet.
        clickSkin(*dialog, QStringLiteral("winaqua.skn"));
        QVERIFY(dialog->skinClicksArmed());
        QVERIFY(!m_skin.isLoaded());
        QCOMPARE(m_mainWindow->styleSheet(), QString());
        clickSkin(*dialog, QStringLiteral("jade.skn"));
        QCOMPARE(m_mainWindow->styleSheet(), jade);
    }

    // 取消 does not take back a skin applied by a click, and writes nothing.
    void cancelKeepsTheClickedSkin()
    {
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        const QString jade = m_fixture->addSkin(QStringLiteral("jade.skn"));
        const auto dialog = newDialog();
        clickSkin(*dialog, QStringLiteral("jade.skn"));
        click(*dialog, "Command3");
        QCOMPARE(m_mainWindow->styleSheet(), jade);
        QVERIFY(!m_fixture->optionFileExists());
    }

    // A file that is no style sheet text leaves the skin that was loaded.
    void notASkinKeepsThePreviousOne()
    {
        m_fixture->addSkin(QStringLiteral("winaqua.skn"));
        const QString jade = m_fixture->addSkin(QStringLiteral("jade.skn"));
        // The length is given explicitly because the bytes include a NUL, which would end a C
        // string early.
        m_fixture->addFile(QStringLiteral("broken.skn"), QByteArray("\xff\xfe\x00\x01 not text", 12));
        const auto dialog = newDialog();
        clickSkin(*dialog, QStringLiteral("jade.skn"));
        clickSkin(*dialog, QStringLiteral("broken.skn"));
        QCOMPARE(m_skin.styleSheet(), jade);
        QCOMPARE(m_mainWindow->styleSheet(), jade);
    }

    // The skin loaded in the main window is applied to the dialog when it loads.
    void dialogTakesTheMainWindowsSkin()
    {
        const QString jade = m_fixture->addSkin(QStringLiteral("jade.skn"));
        // The skin is loaded before the dialog is built, so the dialog takes it during
        // construction.
        QVERIFY(m_skin.load(m_fixture->skinsFolder() + QStringLiteral("/jade.skn")));
        const auto dialog = newDialog();
        QCOMPARE(dialog->styleSheet(), jade);
    }

    // The buttons run left to right in the order 0, 1, 2, 4, 3, 5; the page shown follows the last
    // digit of the button's name, not its position.
    void pageButtons()
    {
        const auto dialog = newDialog();
        const QStringList order = {QStringLiteral("Option1_0"), QStringLiteral("Option1_1"),
                                   QStringLiteral("Option1_2"), QStringLiteral("Option1_4"),
                                   QStringLiteral("Option1_3"), QStringLiteral("Option1_5")};
        int previousLeft = -1;
        for (const QString &name : order) {
            auto *button = control<QToolButton>(*dialog, name);
            QVERIFY(button->x() > previousLeft);
            previousLeft = button->x();
            button->click();
            const QString page = QStringLiteral("Frame1_") + name.right(1);
            QCOMPARE(dialog->currentPage(), name.right(1).toInt());
            for (int i = 0; i < OptionsDialog::kPages; ++i) {
                QWidget *frame = control(*dialog, QStringLiteral("Frame1_%1").arg(i));
                // Exactly one frame is visible after each click: the one whose suffix matches the
                // clicked button.
                QCOMPARE(!frame->isHidden(), frame->objectName() == page);
            }
        }
        // Each time the dialog comes up it opens on its first page.
        dialog->show();
        // The last click left page 5 showing; showing the dialog resets it to the speech page and
        // its button.
        QCOMPARE(dialog->currentPage(), int(OptionsDialog::SpeechPage));
        QVERIFY(control<QToolButton>(*dialog, QStringLiteral("Option1_0"))->isChecked());
        dialog->hide();
    }

    // 拼音样式: the page is as wide as the sixth button asks, its choices go to option.ini's
    // [拼音样式] and to the program's settings at once, and only a change is signalled.
    void pinyinStylePage()
    {
        // zhuyin selects Option8_3, and 一不变调=1 checks Check8_2.
        m_fixture->putOptionFile(QStringLiteral("[拼音样式]\n声调=zhuyin\n一不变调=1\n"));
        const auto dialog = newDialog();
        QVERIFY(control<QRadioButton>(*dialog, QStringLiteral("Option8_3"))->isChecked());
        QVERIFY(control<QCheckBox>(*dialog, QStringLiteral("Check8_2"))->isChecked());
        // Zhuyin has no g and no ü to write otherwise.
        QVERIFY(!control<QCheckBox>(*dialog, QStringLiteral("Check8_0"))->isEnabled());
        QVERIFY(!control<QCheckBox>(*dialog, QStringLiteral("Check8_1"))->isEnabled());
        QWidget *page = control(*dialog, QStringLiteral("Frame1_5"));
        // Page 5 is as wide as page 0, and the sixth button still fits inside the dialog.
        QCOMPARE(page->width(), control(*dialog, QStringLiteral("Frame1_0"))->width());
        QVERIFY(control(*dialog, QStringLiteral("Option1_5"))->geometry().right() < dialog->width());
        // 取消 ends where the pages end, as in the narrower dialog.
        QVERIFY(qAbs(control(*dialog, QStringLiteral("Command3"))->geometry().right() - page->geometry().right()) <= 1);

        QSignalSpy changed(dialog.get(), &OptionsDialog::pinyinStyleChanged);
        // Choosing numbers must enable the g and ü boxes, since a click on a disabled box would do
        // nothing and the expected g and u values would not follow.
        click(*dialog, "Option8_1");
        click(*dialog, "Check8_0");
        click(*dialog, "Check8_1");
        click(*dialog, "Check8_2");
        // The example reflects numbered tones, v for ü, and no sandhi change on 一.
        QCOMPARE(control<QLabel>(*dialog, QStringLiteral("Label8"))->text(),
                 QStringLiteral("例：绿色的一个  lv4 se4 de5 yi1 ge4"));
        click(*dialog, "Command2");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_modes.style.tones, ToneStyle::Numbers);
        QCOMPARE(m_modes.style.g, LetterG::Ascii);
        QCOMPARE(m_modes.style.u, LetterU::V);
        QCOMPARE(m_modes.sandhi, ToneSandhi::Off);
        QCOMPARE(m_fixture->settings.read(Settings::pinyinToneStyle), QStringLiteral("numbers"));
        QCOMPARE(m_fixture->settings.read(Settings::pinyinSandhi), QStringLiteral("0"));
        // A second 应用 with nothing changed emits no further signal.
        click(*dialog, "Command2");
        QCOMPARE(changed.count(), 1);
    }

    // The test and help buttons only emit signals, and the sample text is read from Text1 through
    // sampleText.
    void speechButtonsAreSignals()
    {
        const auto dialog = newDialog();
        QSignalSpy test(dialog.get(), &OptionsDialog::speechTestRequested);
        QSignalSpy help(dialog.get(), &OptionsDialog::speechHelpRequested);
        click(*dialog, "Command1");
        click(*dialog, "Command5");
        QCOMPARE(test.count(), 1);
        QCOMPARE(help.count(), 1);
        control<QLineEdit>(*dialog, QStringLiteral("Text1"))->setText(QStringLiteral("你好"));
        QCOMPARE(dialog->sampleText(), QStringLiteral("你好"));
    }

    // 我的读音: the count it is given, and 编辑… as a signal.
    void userReadingsFrame()
    {
        const auto dialog = newDialog();
        QSignalSpy edit(dialog.get(), &OptionsDialog::userReadingsEditRequested);
        // In the lower part of the 拼音样式 page.
        QVERIFY(control(*dialog, QStringLiteral("Frame1_5"))->isAncestorOf(control(*dialog, QStringLiteral("FrameUserReadings"))));
        // The dialog only shows the count it is given; the label text begins with that count.
        dialog->setUserReadingsCount(12);
        QVERIFY(control<QLabel>(*dialog, QStringLiteral("UserReadingsCount"))->text().startsWith(QStringLiteral("共 12 条")));
        click(*dialog, "UserReadingsEdit");
        QCOMPARE(edit.count(), 1);
    }
};

// QTEST_MAIN creates the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OptionsDialogTest)
#include "OptionsDialogTest.moc"
