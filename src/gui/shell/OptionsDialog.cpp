/*
 * Builds the 设置 dialog and moves settings between its controls, the ini file, the skin and the
 * shared ConversionSettings. The constructor builds six pages at fixed twip positions and the row
 * of page buttons, shows one page, and then runs loadSettings, which needs every control to exist.
 * loadSettings fills the lists and sets each control from the stored values. applySettings copies
 * the recognition modes and pinyin style into the shared settings, writes every control back in
 * one batch, and emits pinyinStyleChanged only when the style or sandhi changed. A click in the
 * skin list loads and applies that skin at once, but the first selection change only arms the
 * clicks.
 */
#include "gui/shell/OptionsDialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/conversion/ConversionModes.h"
#include "core/pinyin/SyllableStyler.h"
#include "core/pinyin/ToneStyles.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "core/settings/SpeechWords.h"
#include "core/settings/StoredModes.h"
#include "core/settings/StoredPinyinStyle.h"
#include "core/window/SkinFolders.h"
#include "core/window/SkinName.h"
#include "core/window/Twips.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/NamedWidget.h"
#include "gui/shell/Skin.h"

namespace {

// The user's own skins folder as a person types it: "~/.local/share/yinyunxing/skins".
QString shownUserSkinFolder()
{
    // The user's skin folder sits under the platform's generic data location.
    const QString folder =
        SkinFolders::userFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString home = QDir::homePath();
    // The trailing slash keeps a sibling such as "/home/u2/…" from matching the home "/home/u".
    // For example, home "/home/u" with folder "/home/u/.local/share/x/skins" gives mid(7) =
    // "/.local/share/x/skins", shown as "~/.local/share/x/skins".
    if (folder.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + folder.mid(home.size());
    // A folder outside the home folder is shown as its full path.
    return folder;
}

// The bound that showPage checks page numbers against.
constexpr int pageCount = OptionsDialog::kPages;

// A combo box with an edit field, like the design's: a typed text is kept as it is,
// neither completed from the list nor added to it.
QComboBox *newCombo(const char *name, const QStringList &items, const QString &text, QWidget *parent)
{
    // Creates an editable combo whose typed text is kept as it is, never completed and never added
    // to the list.
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    // NoInsert keeps a typed entry out of the list; dropping the completer stops the list from
    // finishing what the user types.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->addItems(items);
    // This comes after addItems because adding items to an empty editable combo makes the first
    // item current and puts its text in the edit field. This line then replaces that text with the
    // design's.
    combo->setEditText(text);
    return combo;
}

// The pages are the design's size, made for 宋体; the CJK faces of Linux are taller, so
// the frames of the fuller pages keep narrow margins to show every line whole.
void useNarrowMargins(QLayout *layout)
{
    // No top or bottom margin and no spacing, with 6 pixels at each side.
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(0);
}

// The width of the 拼音样式 page button, which the dialog and its pages grow by.
constexpr int kStylePageRoom = 960;

// The example of the 拼音样式 page: 绿色的一个 as the conversion reads it (ü, a neutral
// tone, 一 before a fourth tone, ɡ).
constexpr std::array<QStringView, 5> kPreviewSyllables {u"lǜ", u"sè", u"de", u"yī", u"ɡè"};

// Lists the font sizes the two 字号 combos offer.
QStringList fontSizes()
{
    // " 8", " 9", "10" … "24": the one-digit sizes carry a leading blank.
    QStringList sizes;
    for (int size = 8; size <= 24; ++size)
        sizes.append(QStringLiteral("%1").arg(size, 2));
    return sizes;
}

// Returns "0" … last, which is last + 1 entries; for 20 that is 21.
QStringList numbersUpTo(int last)
{
    QStringList numbers;
    for (int n = 0; n <= last; ++n)
        numbers.append(QString::number(n));
    return numbers;
}

// Lists the installed font families, sorted without regard to case so that "arial" and "Arial"
// stand together.
QStringList installedFonts()
{
    QStringList families = QFontDatabase::families();
    std::sort(families.begin(), families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return families;
}

} // namespace

// The dialog works on the shared skin and modes by reference; m_mainWindow is the window that a
// newly picked skin is applied to.
OptionsDialog::OptionsDialog(const ShellServices &services, Skin &skin, ConversionSettings &modes, QWidget *mainWindow)
    : QDialog(mainWindow)
    , m_services(services)
    , m_skin(skin)
    , m_modes(modes)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("koluoption"));
    setWindowTitle(QStringLiteral("设置"));
    setFont(DesignFonts::song(10.5));

    // Twips converts the design's twip measures to pixels at the dialog's vertical DPI.
    const Twips twips(logicalDpiY());
    // The design's 5310 twips, and room for the sixth page button (拼音样式).
    setFixedSize(twips.toPixels(5310 + kStylePageRoom), twips.toPixels(4335));

    // The list must follow the page numbers: showPage indexes m_pages by the number the page
    // buttons carry (其它 is 3, 界面皮肤 is 4).
    m_pages = {buildSpeechPage(), buildOutputPage(), buildRecognitionPage(), buildOtherPage(), buildSkinPage(),
               buildStylePage()};
    for (QWidget *page : m_pages)
        page->setGeometry(twips.toPixels(QRect(105, 840, 5070 + kStylePageRoom, 2700)));
    // The buttons come after the pages: showPage, called next, touches both.
    buildPageButtons();
    buildButtons();
    showPage(SpeechPage);

    // This runs last, because it sets controls that every build step has created.
    loadSettings();
}

// Places the six checkable page buttons in one row, in twips, and ties them to showPage through a
// button group.
void OptionsDialog::buildPageButtons()
{
    const Twips twips(logicalDpiY());
    struct Design
    {
        int page;
        const char *caption;
        int left;
        int width;
    };
    // In the order of the row (and of the tab key): 界面皮肤 (4) stands before 其它 (3).
    const Design designs[] = {
        {SpeechPage, "拼音朗读", 120, 960},
        {OutputPage, "拼音输出", 1073, 960},
        {RecognitionPage, "多音字与轻声", 2040, 1485},
        {SkinPage, "界面皮肤", 3525, 960},
        {OtherPage, "其它", 4470, 705},
        {StylePage, "拼音样式", 5175, kStylePageRoom},
    };
    // A QButtonGroup is exclusive by default, so checking one page button unchecks the one before.
    auto *group = new QButtonGroup(this);
    for (const Design &design : designs) {
        auto *button = new QToolButton(this);
        // The object name carries the page number, not the position in the row. 界面皮肤 is Option1_4
        // although it stands fourth.
        button->setObjectName(QStringLiteral("Option1_%1").arg(design.page));
        button->setText(QString::fromUtf8(design.caption));
        button->setCheckable(true);
        button->setProperty("role", QStringLiteral("page"));
        button->setGeometry(twips.toPixels(QRect(design.left, 165, design.width, 555)));
        // The button's id is its page number, and idClicked hands that number to showPage.
        group->addButton(button, design.page);
        // Indexed by page number; showPage checks the button through this array.
        m_pageButtons[design.page] = button;
    }
    connect(group, &QButtonGroup::idClicked, this, &OptionsDialog::showPage);
}

QWidget *OptionsDialog::buildSpeechPage()
{
    auto *page = new QGroupBox(QStringLiteral("拼音朗读"), this);
    page->setObjectName(QStringLiteral("Frame1_0"));
    const Twips twips(logicalDpiY());

    // Speed runs 1 to 10 and starts at the design value 5.
    auto *speed = m_speedBar = new QScrollBar(Qt::Horizontal, page);
    speed->setObjectName(QStringLiteral("HScroll1"));
    speed->setRange(1, 10);
    speed->setPageStep(1);
    speed->setValue(5);
    speed->setFixedWidth(twips.toPixels(3300));
    auto *speedWord = named<QLabel>("Label12", QStringLiteral("中速"), page);
    // The words follow every change of the value, also while the thumb is dragged; a
    // value set to what the bar already holds is no change and leaves the word.
    connect(speed, &QScrollBar::valueChanged, speedWord,
            [speedWord](int value) { speedWord->setText(SpeechWords::speed(value)); });

    auto *volume = m_volumeBar = new QScrollBar(Qt::Horizontal, page);
    volume->setObjectName(QStringLiteral("HScroll2"));
    // Volume runs 1 to 100, moves by 10 on a page step, and starts at 10.
    volume->setRange(1, 100);
    volume->setPageStep(10);
    volume->setValue(10);
    volume->setFixedWidth(twips.toPixels(3300));
    // The design starts the bar at 10 with the word of the top volume; the word is right
    // again as soon as the value changes.
    auto *volumeWord = named<QLabel>("Label10", QStringLiteral("最高"), page);
    connect(volume, &QScrollBar::valueChanged, volumeWord,
            [volumeWord](int value) { volumeWord->setText(SpeechWords::volume(value)); });

    // The sentence the 测试 button speaks; sampleText() reads it as edited.
    auto *sample = m_sampleText = new QLineEdit(QStringLiteral("欢迎你使用音韵星软件"), page);
    sample->setObjectName(QStringLiteral("Text1"));
    sample->setFixedWidth(twips.toPixels(4470));

    auto *help = new QPushButton(QStringLiteral("帮助"), page);
    help->setObjectName(QStringLiteral("Command5"));
    // Neither button does speech work here: each only emits its signal for the speech code to
    // handle.
    connect(help, &QPushButton::clicked, this, &OptionsDialog::speechHelpRequested);
    auto *test = new QPushButton(QStringLiteral("测试"), page);
    test->setObjectName(QStringLiteral("Command1"));
    connect(test, &QPushButton::clicked, this, &OptionsDialog::speechTestRequested);

    auto *grid = new QGridLayout(page);
    grid->addWidget(named<QLabel>("SkinLabel2", QStringLiteral("语速"), page), 0, 0);
    grid->addWidget(speed, 0, 1);
    grid->addWidget(speedWord, 0, 2);
    grid->addWidget(named<QLabel>("SkinLabel3", QStringLiteral("音量"), page), 1, 0);
    grid->addWidget(volume, 1, 1);
    grid->addWidget(volumeWord, 1, 2);
    // The sample spans all three columns and is left-aligned, so its fixed width is kept.
    grid->addWidget(sample, 2, 0, 1, 3, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(test);
    grid->addLayout(buttons, 3, 0, 1, 3);
    // Column 2, the word column, takes the spare width, so the bars keep their fixed width.
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *OptionsDialog::buildOutputPage()
{
    auto *page = new QGroupBox(QStringLiteral("拼音输出"), this);
    page->setObjectName(QStringLiteral("Frame1_1"));

    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(4);
    grid->addWidget(named<QLabel>("SkinLabel5", QStringLiteral("文字字体"), page), 0, 0);
    // The font combos start empty apart from their edit text; loadSettings adds the installed
    // families.
    m_characterFont = newCombo("Combo1", {}, QStringLiteral("宋体"), page);
    grid->addWidget(m_characterFont, 0, 1);
    grid->addWidget(named<QLabel>("SkinLabel8", QStringLiteral("字号"), page), 0, 2);
    m_characterSize = newCombo("Combo3", fontSizes(), QStringLiteral("14"), page);
    grid->addWidget(m_characterSize, 0, 3);
    grid->addWidget(named<QLabel>("SkinLabel6", QStringLiteral("拼音字体"), page), 1, 0);
    m_pinyinFont = newCombo("Combo2", {}, QStringLiteral("宋体"), page);
    grid->addWidget(m_pinyinFont, 1, 1);
    grid->addWidget(named<QLabel>("SkinLabel10", QStringLiteral("字号"), page), 1, 2);
    m_pinyinSize = newCombo("Combo4", fontSizes(), QStringLiteral("14"), page);
    grid->addWidget(m_pinyinSize, 1, 3);

    auto *spacingRow = new QHBoxLayout;
    spacingRow->addWidget(named<QLabel>("SkinLabel7", QStringLiteral("拼音与文字的间距"), page));
    auto *spacing = m_spacing = newCombo("Combo5", {}, QStringLiteral("5"), page);
    // The check runs on every edit, typed or set by code, including the setEditText in
    // loadSettings.
    connect(spacing, &QComboBox::editTextChanged, this, &OptionsDialog::checkSpacingDigits);
    spacingRow->addWidget(spacing);
    spacingRow->addStretch();
    grid->addLayout(spacingRow, 2, 0, 1, 4);
    auto *note = named<QLabel>("SkinLabel4", QStringLiteral("此功能在Word和LibreOffice中都有效"), page);
    grid->addWidget(note, 3, 0, 1, 4);

    auto *arrangement = new QHBoxLayout;
    m_pinyinAbove = named<QRadioButton>("Option2_0", QStringLiteral("上拼下字"), page);
    // Radio buttons with the same parent exclude each other, so the two arrangements form one
    // group.
    m_pinyinAbove->setChecked(true);
    arrangement->addWidget(m_pinyinAbove);
    m_pinyinBelow = named<QRadioButton>("Option2_1", QStringLiteral("上字下拼"), page);
    arrangement->addWidget(m_pinyinBelow);
    arrangement->addStretch();
    grid->addLayout(arrangement, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *OptionsDialog::buildRecognitionPage()
{
    auto *page = new QGroupBox(this);
    page->setObjectName(QStringLiteral("Frame1_2"));

    auto *polyphone = new QGroupBox(QStringLiteral("多音字识别"), page);
    polyphone->setObjectName(QStringLiteral("Frame8"));
    auto *polyphoneColumn = new QVBoxLayout(polyphone);
    // The order of the buttons is the order of PolyphoneMode. loadSettings checks the button at
    // the mode's index, and applySettings casts the checked index back to the mode.
    m_polyphoneModes = {named<QRadioButton>("Option4_0", QStringLiteral("智能自动识别"), polyphone),
                        named<QRadioButton>("Option4_1", QStringLiteral("手动识别"), polyphone),
                        named<QRadioButton>("Option4_2", QStringLiteral("不识别"), polyphone)};
    m_polyphoneModes[0]->setChecked(true);
    for (QRadioButton *option : m_polyphoneModes)
        polyphoneColumn->addWidget(option);
    polyphoneColumn->addStretch();

    auto *neutral = new QGroupBox(QStringLiteral("轻声识别"), page);
    neutral->setObjectName(QStringLiteral("Frame7"));
    auto *neutralColumn = new QVBoxLayout(neutral);
    // Same rule as for the polyphone buttons: the index is the NeutralToneMode value.
    m_neutralToneModes = {named<QRadioButton>("Option7_0", QStringLiteral("智能自动识别"), neutral),
                          named<QRadioButton>("Option7_1", QStringLiteral("不识别"), neutral)};
    m_neutralToneModes[0]->setChecked(true);
    for (QRadioButton *option : m_neutralToneModes)
        neutralColumn->addWidget(option);
    neutralColumn->addStretch();

    auto *row = new QHBoxLayout(page);
    row->addWidget(polyphone);
    row->addWidget(neutral);
    return page;
}

// Builds the 我的读音 frame: a count label and an 编辑… button that only emits
// userReadingsEditRequested.
QWidget *OptionsDialog::buildUserReadingsFrame(QWidget *parent)
{
    auto *frame = new QGroupBox(QStringLiteral("我的读音"), parent);
    frame->setObjectName(QStringLiteral("FrameUserReadings"));
    auto *row = new QHBoxLayout(frame);
    useNarrowMargins(row);
    m_userReadingsCount = new QLabel(frame);
    m_userReadingsCount->setObjectName(QStringLiteral("UserReadingsCount"));
    auto *edit = new QPushButton(QStringLiteral("编辑…"), frame);
    edit->setObjectName(QStringLiteral("UserReadingsEdit"));
    // Without this, the button would become the default while it has focus, and Enter would open
    // the editor instead of pressing 确定.
    edit->setAutoDefault(false);
    row->addWidget(m_userReadingsCount, 1);
    row->addWidget(edit);
    // Shows 0 until the owner reports the real count.
    setUserReadingsCount(0);
    connect(edit, &QPushButton::clicked, this, &OptionsDialog::userReadingsEditRequested);
    return frame;
}

void OptionsDialog::setUserReadingsCount(qsizetype count)
{
    // For example, a count of 3 reads "共 3 条：词语或单字的读音先于内置词表".
    m_userReadingsCount->setText(QStringLiteral("共 %1 条：词语或单字的读音先于内置词表").arg(count));
}

QWidget *OptionsDialog::buildOtherPage()
{
    // A plain frame without a title, since its three group boxes carry their own.
    auto *page = new QFrame(this);
    page->setObjectName(QStringLiteral("Frame1_3"));
    page->setFrameShape(QFrame::NoFrame);

    auto *startFrame = new QGroupBox(QStringLiteral("启动"), page);
    startFrame->setObjectName(QStringLiteral("Frame2"));
    auto *startRow = new QHBoxLayout(startFrame);
    useNarrowMargins(startRow);
    auto *noSplash = m_noSplash = new QCheckBox(QStringLiteral("启动时不显示启动封面"), startFrame);
    noSplash->setObjectName(QStringLiteral("Check1"));
    startRow->addWidget(noSplash);

    auto *inputFrame = new QGroupBox(QStringLiteral("拼音输入"), page);
    inputFrame->setObjectName(QStringLiteral("Frame3"));
    auto *inputGrid = new QGridLayout(inputFrame);
    useNarrowMargins(inputGrid);
    inputGrid->setVerticalSpacing(0);
    // applySettings stores 1 only for the second way (the digit after the syllable); loadSettings
    // checks the first way for a zero flag.
    m_digitAfterVowel = named<QRadioButton>("Option3_0", QStringLiteral("第一种：例如 "), inputFrame);
    m_digitAfterVowel->setChecked(true);
    inputGrid->addWidget(m_digitAfterVowel, 0, 0);
    inputGrid->addWidget(named<QLabel>("SkinLabel12", QStringLiteral("pi1n->pīn"), inputFrame), 0, 1);
    m_digitAfterSyllable = named<QRadioButton>("Option3_1", QStringLiteral("第二种：例如 "), inputFrame);
    inputGrid->addWidget(m_digitAfterSyllable, 1, 0);
    inputGrid->addWidget(named<QLabel>("SkinLabel11", QStringLiteral("pin1->pīn"), inputFrame), 1, 1);
    inputGrid->setColumnStretch(1, 1);

    auto *popupFrame = new QGroupBox(QStringLiteral("即指即译提示"), page);
    popupFrame->setObjectName(QStringLiteral("Frame4"));
    auto *popupRow = new QHBoxLayout(popupFrame);
    useNarrowMargins(popupRow);
    m_showPopup = named<QRadioButton>("Option5", QStringLiteral("显示"), popupFrame);
    m_showPopup->setChecked(true);
    popupRow->addWidget(m_showPopup);
    m_hidePopup = named<QRadioButton>("Option6", QStringLiteral("不显示"), popupFrame);
    popupRow->addWidget(m_hidePopup);
    popupRow->addStretch();

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(startFrame);
    column->addWidget(inputFrame);
    column->addWidget(popupFrame);
    return page;
}

QWidget *OptionsDialog::buildSkinPage()
{
    auto *page = new QGroupBox(QStringLiteral("设置皮肤"), this);
    page->setObjectName(QStringLiteral("Frame1_4"));

    auto *noteFrame = new QGroupBox(QStringLiteral("说明"), page);
    noteFrame->setObjectName(QStringLiteral("Frame6"));
    // The note names the user's skin folder as shownUserSkinFolder writes it.
    auto *note =
        named<QLabel>("SkinLabel1",
                      QStringLiteral("    音韵星新版本增加了更换皮肤的功能，右边显示的是已安装的皮肤，想使用更多的"
                                     "皮肤，请到网站中下载，然后拷贝到\"%1\"中。")
                          .arg(shownUserSkinFolder()),
                      noteFrame);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *noteColumn = new QVBoxLayout(noteFrame);
    useNarrowMargins(noteColumn);
    noteColumn->addWidget(note);

    auto *listFrame = new QGroupBox(QStringLiteral("请选择皮肤"), page);
    listFrame->setObjectName(QStringLiteral("Frame5"));
    auto *list = m_skinList = new QListWidget(listFrame);
    list->setObjectName(QStringLiteral("File1"));
    // Single selection: applySettings and skinSelectionChanged take the first selected item as the
    // only one.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list, &QListWidget::itemSelectionChanged, this, &OptionsDialog::skinSelectionChanged);
    auto *listColumn = new QVBoxLayout(listFrame);
    useNarrowMargins(listColumn);
    listColumn->addWidget(list);

    // Hidden; it holds the skin name exactly as option.ini stores it, before SkinName::fromSetting
    // maps it to a list entry.
    auto *configured = m_configuredSkin = new QLineEdit(page);
    configured->setObjectName(QStringLiteral("Text2"));
    configured->hide();

    // The note takes two thirds of the width: its text runs to six lines.
    auto *row = new QHBoxLayout(page);
    useNarrowMargins(row);
    // The stretch factors give the note two parts of the width and the list one.
    row->addWidget(noteFrame, 2);
    row->addWidget(listFrame, 1);
    return page;
}

QWidget *OptionsDialog::buildStylePage()
{
    auto *page = new QFrame(this);
    page->setObjectName(QStringLiteral("Frame1_5"));
    page->setFrameShape(QFrame::NoFrame);

    auto *styleFrame = new QGroupBox(QStringLiteral("拼音样式"), page);
    styleFrame->setObjectName(QStringLiteral("Frame9"));
    auto *grid = new QGridLayout(styleFrame);
    useNarrowMargins(grid);
    // One radio button per ToneStyles row, in column i. Index i links m_toneStyles to
    // ToneStyles::all() in chosenStyle, loadSettings and this loop.
    for (std::size_t i = 0; i < ToneStyles::all().size(); ++i) {
        const ToneStyleRow &row = ToneStyles::all()[i];
        auto *option = m_toneStyles[i] = named<QRadioButton>(qPrintable(QStringLiteral("Option8_%1").arg(i)),
                                                             row.caption.toString(), styleFrame);
        option->setToolTip(row.example.toString());
        grid->addWidget(option, 0, int(i));
        // toggled fires for the button being checked and for the one being unchecked, so the
        // preview is rebuilt on each.
        connect(option, &QRadioButton::toggled, this, &OptionsDialog::showStylePreview);
    }
    // This toggles the first button while m_sandhi is not yet set, so showStylePreview returns
    // without a preview.
    m_toneStyles[0]->setChecked(true);
    m_asciiG = named<QCheckBox>("Check8_0", QStringLiteral("ɡ写作普通字母g"), styleFrame);
    m_letterV = named<QCheckBox>("Check8_1", QStringLiteral("ü写作v"), styleFrame);
    m_sandhi = named<QCheckBox>("Check8_2", QStringLiteral("一、不按口语变调"), styleFrame);
    m_asciiG->setToolTip(QStringLiteral("复制到其他程序后，搜索和拼写检查能认出“zhong”"));
    m_letterV->setToolTip(QStringLiteral("数字声调和不标声调时：lv4"));
    m_sandhi->setToolTip(QStringLiteral("一样 yí yànɡ，一天 yì tiān，不是 bú shì；第一、十一仍读 yī"));
    auto *letters = new QHBoxLayout;
    letters->addWidget(m_asciiG);
    letters->addWidget(m_letterV);
    letters->addWidget(m_sandhi);
    letters->addStretch(1);
    grid->addLayout(letters, 1, 0, 1, 4);
    m_stylePreview = named<QLabel>("Label8", QString(), styleFrame);
    grid->addWidget(m_stylePreview, 2, 0, 1, 4);
    // The boxes are connected only now, after all three exist.
    for (QCheckBox *box : {m_asciiG, m_letterV, m_sandhi})
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::showStylePreview);

    // The frames of the page from the top: the style, then the user's own readings.
    m_stylePageColumn = new QVBoxLayout(page);
    m_stylePageColumn->setContentsMargins(0, 0, 0, 0);
    m_stylePageColumn->addWidget(styleFrame);
    m_stylePageColumn->addStretch(1);
    m_stylePageColumn->addWidget(buildUserReadingsFrame(page));
    // This is the first preview that can be built, since every control it reads now exists.
    showStylePreview();
    return page;
}

// Starts from a copy of the shared modes and replaces only the style fields shown on this page. If
// no tone button is checked, the tones stay as m_modes has them.
ConversionSettings OptionsDialog::chosenStyle() const
{
    ConversionSettings chosen = m_modes;
    for (std::size_t i = 0; i < m_toneStyles.size(); ++i)
        if (m_toneStyles[i]->isChecked())
            chosen.style.tones = ToneStyles::all()[i].style;
    chosen.style.g = m_asciiG->isChecked() ? LetterG::Ascii : LetterG::Script;
    chosen.style.u = m_letterV->isChecked() ? LetterU::V : LetterU::Umlaut;
    chosen.sandhi = m_sandhi->isChecked() ? ToneSandhi::Spoken : ToneSandhi::Off;
    return chosen;
}

void OptionsDialog::showStylePreview()
{
    // During the build, toggles reach this slot before the last checkbox exists.
    if (!m_sandhi)
        return; // still being built
    const ConversionSettings chosen = chosenStyle();
    // The letters the style has no use for are greyed out, and keep their tick.
    m_asciiG->setEnabled(chosen.style.tones != ToneStyle::Zhuyin);
    m_letterV->setEnabled(chosen.style.tones == ToneStyle::Numbers || chosen.style.tones == ToneStyle::None);
    const SyllableStyler styler(chosen.style);
    QStringList syllables;
    // Styles each of the five preview syllables with the chosen style.
    for (std::size_t i = 0; i < kPreviewSyllables.size(); ++i) {
        // 一 before the fourth tone of 个.
        const bool spokenYi = i == 3 && chosen.sandhi == ToneSandhi::Spoken;
        syllables << styler.styled(spokenYi ? QStringView(u"yí") : kPreviewSyllables[i]);
    }
    // One line, short enough for zhuyin, so that the page's two frames fit in the default font.
    m_stylePreview->setText(QStringLiteral("例：绿色的一个  ") + syllables.join(QLatin1Char(' ')));
}

void OptionsDialog::buildButtons()
{
    const Twips twips(logicalDpiY());
    auto *apply = new QPushButton(QStringLiteral("应用"), this);
    apply->setObjectName(QStringLiteral("Command2"));
    // 应用 writes the settings and leaves the dialog open.
    apply->setGeometry(twips.toPixels(QRect(120, 3675, 1050, 420)));
    connect(apply, &QPushButton::clicked, this, &OptionsDialog::applySettings);

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command4"));
    // 确定 and 取消 keep to the right edge of the wider dialog, as in the design's.
    ok->setGeometry(twips.toPixels(QRect(2985 + kStylePageRoom, 3675, 1050, 420)));
    // As the default button, 确定 takes Enter wherever focus is on a button that is not
    // auto-default.
    ok->setDefault(true);
    // The settings are written before accept() closes the dialog.
    connect(ok, &QPushButton::clicked, this, [this] {
        applySettings();
        accept();
    });

    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Command3"));
    cancel->setGeometry(twips.toPixels(QRect(4125 + kStylePageRoom, 3675, 1050, 420)));
    // 取消 writes nothing. A skin picked in the list was already applied to both windows by
    // skinSelectionChanged and stays applied.
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::reject);
}

void OptionsDialog::showPage(int page)
{
    // Numbers outside 0 to 5 are ignored and the current page stays.
    if (page < 0 || page >= pageCount)
        return;
    for (int i = 0; i < pageCount; ++i)
        m_pages[i]->setVisible(i == page);
    // Checking by code does not emit idClicked, so this does not call showPage again.
    m_pageButtons[page]->setChecked(true);
    // The page now showing, as recorded by showPage.
    m_currentPage = page;
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    // Each time the dialog comes up it opens on 拼音朗读, the first page button.
    if (!event->spontaneous())
        showPage(SpeechPage);
    QDialog::showEvent(event);
}

// The controls are filled in a set order: skin, lists, values, and last the skin selection.
void OptionsDialog::loadSettings()
{
    const IniFile &ini = m_services.settings;

    // Disarmed so that the selection made at the end of this method loads no skin.
    m_skinClicksArmed = false;
    m_skin.applyTo(*this);

    m_skinList->clear();
    m_skinList->addItems(SkinFolders::skinNames(m_services.skinFolders));

    const QStringList fonts = installedFonts();
    m_characterFont->addItems(fonts);
    m_pinyinFont->addItems(fonts);
    // Gives the spacing combo the choices 0 to 20.
    m_spacing->addItems(numbersUpTo(20));

    // A stored number outside the bar's range is refused: the bar keeps its design
    // value (speed 5, volume 10) and its word.
    const int speed = SettingValue::roundedNumber(ini.read(Settings::speechSpeed));
    // For example, a stored speed of 12 lies outside 1 to 10, so the bar stays at 5 and keeps its
    // word.
    if (speed >= m_speedBar->minimum() && speed <= m_speedBar->maximum())
        m_speedBar->setValue(speed);
    const int volume = SettingValue::roundedNumber(ini.read(Settings::speechVolume));
    if (volume >= m_volumeBar->minimum() && volume <= m_volumeBar->maximum())
        m_volumeBar->setValue(volume);

    // Any stored text is shown, even the name of a font that is not installed.
    m_characterFont->setEditText(ini.read(Settings::outputCharacterFont));
    m_pinyinFont->setEditText(ini.read(Settings::outputPinyinFont));
    m_characterSize->setEditText(ini.read(Settings::outputCharacterSize));
    m_pinyinSize->setEditText(ini.read(Settings::outputPinyinSize));

    (SettingValue::isZeroFlag(ini.read(Settings::outputArrangement)) ? m_pinyinAbove : m_pinyinBelow)->setChecked(true);

    // Runs the digit check: a stored "1a" draws its message already here.
    m_spacing->setEditText(ini.read(Settings::outputSpacing));

    // Every control shows what the program does with the stored value, so that 确定
    // without a change changes nothing: a stored "0x" is automatic recognition here as
    // at start-up, and a missing 即指即译 shows 显示 as the window shows the pop-up.
    m_polyphoneModes[static_cast<std::size_t>(StoredModes::polyphoneMode(ini))]->setChecked(true);
    // The stored mode's value is the index of its button, as in the order set in
    // buildRecognitionPage.
    m_neutralToneModes[static_cast<std::size_t>(StoredModes::neutralToneMode(ini))]->setChecked(true);

    // Any value that is not a zero flag ticks 启动时不显示启动封面.
    m_noSplash->setChecked(!SettingValue::isZeroFlag(ini.read(Settings::hideSplash)));
    (SettingValue::isZeroFlag(ini.read(Settings::pinyinInputWay)) ? m_digitAfterVowel : m_digitAfterSyllable)
        ->setChecked(true);

    ConversionSettings stored;
    // Starts from default ConversionSettings and lets the stored style overwrite what option.ini
    // holds.
    StoredPinyinStyle::read(ini, stored);
    for (std::size_t i = 0; i < m_toneStyles.size(); ++i)
        m_toneStyles[i]->setChecked(ToneStyles::all()[i].style == stored.style.tones);
    m_asciiG->setChecked(stored.style.g == LetterG::Ascii);
    m_letterV->setChecked(stored.style.u == LetterU::V);
    m_sandhi->setChecked(stored.sandhi == ToneSandhi::Spoken);

    // Only a value that containsFalse recognises selects 不显示; anything else, an absent key
    // included, selects 显示.
    const bool showPopup = !SettingValue::containsFalse(ini.read(Settings::pointAndTranslate));
    (showPopup ? m_showPopup : m_hidePopup)->setChecked(true);

    // Selecting the configured skin is the first selection change: it arms the clicks
    // and loads nothing. When the file is missing nothing is selected, and the user's
    // first click arms instead.
    const QString skinName = ini.read(Settings::skinName);
    // Kept as read, even when no list entry matches it.
    m_configuredSkin->setText(skinName);
    // The entry of the file start-up loads ("jade.skn.bak" is jade.skn), so that 确定 keeps
    // the skin the window has.
    const QList<QListWidgetItem *> matches =
        m_skinList->findItems(SkinName::fromSetting(skinName), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!matches.isEmpty()) {
        // In single selection, making an item current also selects it and fires
        // itemSelectionChanged. That first change only arms the clicks.
        m_skinList->setCurrentItem(matches.first());
        matches.first()->setSelected(true);
    }
}

void OptionsDialog::checkSpacingDigits(const QString &text)
{
    // Checks each character for 0 to 9. Empty text passes, and the first non-digit ends the check.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            // One error box per edit that holds a non-digit. The text stays in the field and focus
            // returns to it.
            m_services.messageBoxes.show(this, QStringLiteral("输入错误"), QStringLiteral("请输入数字！"),
                                         MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
            m_spacing->setFocus();
            return;
        }
    }
}

// Loads and applies the newly selected skin, except on the first selection change after
// loadSettings, which only arms.
void OptionsDialog::skinSelectionChanged()
{
    const QList<QListWidgetItem *> selected = m_skinList->selectedItems();
    // A change that leaves nothing selected loads nothing, but it still arms.
    if (m_skinClicksArmed && !selected.isEmpty()) {
        // A file that is no skin leaves the skin loaded before; applying that again
        // changes nothing.
        m_skin.load(SkinFolders::filePath(m_services.skinFolders, selected.first()->text()));
        if (m_mainWindow)
            m_skin.applyTo(*m_mainWindow);
        // The dialog is skinned as well, so it matches the window behind it.
        m_skin.applyTo(*this);
    }
    m_skinClicksArmed = true;
}

void OptionsDialog::applySettings()
{
    // Returns the index of the first checked option, or the last index when none is checked.
    const auto checkedIndex = [](const auto &options) {
        const auto found = std::find_if(options.begin(), options.end(), [](auto *o) { return o->isChecked(); });
        // None checked cannot happen in an exclusive group; the last option ("none") then.
        return found == options.end() ? options.size() - 1 : std::size_t(found - options.begin());
    };
    // The casts depend on the button order matching the enum order, as set in
    // buildRecognitionPage.
    m_modes.polyphone = static_cast<PolyphoneMode>(checkedIndex(m_polyphoneModes));
    m_modes.neutralTone = static_cast<NeutralToneMode>(checkedIndex(m_neutralToneModes));
    const ConversionSettings chosen = chosenStyle();
    // Compared before m_modes takes the new style; afterwards the two would always be equal.
    const bool styleChanged = chosen.style != m_modes.style || chosen.sandhi != m_modes.sandhi;
    m_modes.style = chosen.style;
    m_modes.sandhi = chosen.sandhi;

    // The order of the writes gives a new file its sections in this order: 拼音朗读,
    // 拼音输出, 多音字, 轻声, 其他, 皮肤, all replacing the file once. A failed write is not
    // reported; the modes above hold until the program ends all the same.
    IniFile &ini = m_services.settings;
    // Every write below falls within this one batch, which lasts until the method returns.
    const IniFile::WriteBatch oneWrite(ini);
    // Turns a tick into "1" and an empty tick into "0".
    const auto flag = [](bool one) { return one ? QStringLiteral("1") : QStringLiteral("0"); };
    ini.write(Settings::speechSpeed, QString::number(speechSpeed()));
    ini.write(Settings::speechVolume, QString::number(speechVolume()));
    ini.write(Settings::outputCharacterFont, m_characterFont->currentText());
    ini.write(Settings::outputCharacterSize, m_characterSize->currentText());
    ini.write(Settings::outputPinyinFont, m_pinyinFont->currentText());
    ini.write(Settings::outputPinyinSize, m_pinyinSize->currentText());
    ini.write(Settings::outputSpacing, m_spacing->currentText());
    // Stores 1 for 上字下拼. loadSettings reads a zero flag as 上拼下字.
    ini.write(Settings::outputArrangement, flag(m_pinyinBelow->isChecked()));
    StoredModes::writePolyphoneMode(ini, m_modes.polyphone);
    StoredModes::writeNeutralToneMode(ini, m_modes.neutralTone);
    ini.write(Settings::hideSplash, flag(m_noSplash->isChecked()));
    ini.write(Settings::pinyinInputWay, flag(m_digitAfterSyllable->isChecked()));
    // Written as "True" or "False"; loadSettings reads it back with containsFalse.
    ini.write(Settings::pointAndTranslate, m_showPopup->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    const QList<QListWidgetItem *> selected = m_skinList->selectedItems();
    // An empty name is stored when no skin is selected.
    ini.write(Settings::skinName, selected.isEmpty() ? QString() : selected.first()->text());
    StoredPinyinStyle::write(ini, m_modes);
    if (styleChanged)
        emit pinyinStyleChanged();
}

// The live bar position, unsaved changes included, which is what 测试 and the speech code read.
int OptionsDialog::speechSpeed() const
{
    return m_speedBar->value();
}

int OptionsDialog::speechVolume() const
{
    return m_volumeBar->value();
}

// The sample as it stands in the field, edits included, even before 应用.
QString OptionsDialog::sampleText() const
{
    return m_sampleText->text();
}
