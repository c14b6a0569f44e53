/*
 * Builds the test page, with the TestGrid on the left and four frames on the right for source,
 * options, score and progress, and maps their events onto TestSession. Most actions first pass the
 * hidden imported-text box into the session when it has changed, then call the session. Whatever
 * messages the outcome carries are shown in order through StudyMessageBox, and the grid, buttons
 * and figures are redrawn from that outcome. showRunning keeps 开始测试 opposite 结束测试 and 下一组题, and
 * these buttons are the only gate on which actions the user can reach. Saved progress goes through
 * a TestProgressStore built over the shared settings for each action, and overall statistics are
 * reloaded from the statistics store whenever the page is shown.
 */
#include "gui/study/TestPage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/settings/IniFile.h"
#include "core/settings/UserStatisticsStore.h"
#include "core/study/StudyMessages.h"
#include "core/study/TestProgressStore.h"
#include "core/window/MainWindowLayout.h"
#include "core/window/Twips.h"
#include "gui/shell/NamedWidget.h"
#include "gui/study/StudyMessageBox.h"
#include "gui/study/TestGrid.h"

namespace {

// The four frames beside the grid share the page's designed height (5690 twips, less on
// a window of the design size, where the page ends above the page buttons); with the
// taller CJK faces of Linux their rows fit only with narrow margins inside the frames.
void useNarrowMargins(QLayout *layout)
{
    // Left and right 6, top 2, bottom 4 pixels. Only a grid layout also gets a 2-pixel vertical
    // spacing; box layouts keep their own spacing.
    layout->setContentsMargins(6, 2, 6, 4);
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        grid->setVerticalSpacing(2);
}

} // namespace

// The grid is created in the initializer list because buildControls adds m_grid to the page's
// layout.
TestPage::TestPage(const StudyItems &items, const ToneDigitRule &toneRule, QRandomGenerator generator,
                   Services services, QWidget *parent)
    : QWidget(parent)
    , m_session(items, std::move(generator))
    , m_messageBoxes(services.messageBoxes)
    , m_settings(services.settings)
    , m_statistics(services.statistics)
    , m_grid(new TestGrid(toneRule, this))
{
    setObjectName(QStringLiteral("Frame9"));
    buildControls();
    connectControls();
}

TestPage::~TestPage() = default;

void TestPage::buildControls()
{
    // The imported-text box is never shown. The window fills it through importBox, and each change
    // only sets a flag and updates the character count.
    m_importedTextBox = new QTextEdit(this);
    m_importedTextBox->setObjectName(QStringLiteral("Text7"));
    m_importedTextBox->setAcceptRichText(false);
    m_importedTextBox->hide();

    auto *sourceFrame = named<QGroupBox>("Frame12", QStringLiteral("测试评分"), this);
    // Two by two, in the order of their indices: 2500常用字 综合 / 1000次常用字 导入文本.
    auto *sourceLayout = new QGridLayout(sourceFrame);
    useNarrowMargins(sourceLayout);
    const QString sourceCaptions[] = {QStringLiteral("2500常用字"), QStringLiteral("综合"),
                                      QStringLiteral("1000次常用字"), QStringLiteral("导入文本")};
    m_sourceGroup = new QButtonGroup(this);
    // Button ids double as TestSource values, cast in sourceClicked. openClicked indexes this
    // array by the same values, so the caption order must follow that enum. Slot i goes to row i /
    // 2, column i % 2.
    for (int i = 0; i < 4; ++i) {
        m_sourceButtons[i] = new QRadioButton(sourceCaptions[i], sourceFrame);
        m_sourceButtons[i]->setObjectName(QStringLiteral("Option4_%1").arg(i));
        m_sourceGroup->addButton(m_sourceButtons[i], i);
        sourceLayout->addWidget(m_sourceButtons[i], i / 2, i % 2);
    }
    m_importedInfo = new QLabel(sourceFrame);
    m_importedInfo->setObjectName(QStringLiteral("importedTextInfo"));
    m_importedInfo->setWordWrap(true);
    m_importedInfo->hide();
    // The imported-text count spans both columns under the four buttons and shows only while the
    // box holds text.
    sourceLayout->addWidget(m_importedInfo, 2, 0, 1, 2);
    m_sourceButtons[0]->setChecked(true);

    auto *optionFrame = named<QGroupBox>("Frame21", QStringLiteral("测试选项"), this);
    auto *orderFrame = new QFrame(optionFrame);
    orderFrame->setObjectName(QStringLiteral("Frame24"));
    auto *orderLayout = new QHBoxLayout(orderFrame);
    orderLayout->setContentsMargins(0, 0, 0, 0);
    const QString orderCaptions[] = {QStringLiteral("顺序出题"), QStringLiteral("随机出题")};
    m_orderGroup = new QButtonGroup(this);
    // As with the sources, each id is cast to TestOrder in orderClicked and used as the array
    // index in openClicked.
    for (int i = 0; i < 2; ++i) {
        m_orderButtons[i] = new QRadioButton(orderCaptions[i], orderFrame);
        m_orderButtons[i]->setObjectName(QStringLiteral("Option8_%1").arg(i));
        m_orderGroup->addButton(m_orderButtons[i], i);
        orderLayout->addWidget(m_orderButtons[i]);
    }
    m_orderButtons[0]->setChecked(true);
    m_startButton = named<QPushButton>("Command23", QStringLiteral("开始测试"), optionFrame);
    m_endButton = named<QPushButton>("Command24", QStringLiteral("结束测试"), optionFrame);
    m_endButton->setToolTip(QStringLiteral("结束本次测试并进行系统评分"));
    m_nextGroupButton = named<QPushButton>("Command10", QStringLiteral("下一组题"), optionFrame);
    m_nextGroupButton->setToolTip(QStringLiteral("请测试完后单击结束测试按钮"));
    m_helpButton = named<QPushButton>("Command11", QStringLiteral("输入帮助"), optionFrame);
    // Enter on a focused button presses it, so a test runs from the keyboard alone.
    for (QPushButton *button : {m_startButton, m_endButton, m_nextGroupButton, m_helpButton})
        button->setAutoDefault(true);
    auto *optionLayout = new QGridLayout(optionFrame);
    useNarrowMargins(optionLayout);
    optionLayout->addWidget(orderFrame, 0, 0, 1, 2);
    optionLayout->addWidget(m_startButton, 1, 0);
    optionLayout->addWidget(m_endButton, 1, 1);
    optionLayout->addWidget(m_nextGroupButton, 2, 0);
    optionLayout->addWidget(m_helpButton, 2, 1);

    auto *scoreFrame = named<QGroupBox>("Frame25", QStringLiteral("成绩"), this);
    auto *scoreLayout = new QGridLayout(scoreFrame);
    useNarrowMargins(scoreLayout);
    m_thisCount = named<QLabel>(QStringLiteral("SkinLabel8_0"), QStringLiteral("0"), scoreFrame);
    m_thisRate = named<QLabel>(QStringLiteral("SkinLabel8_1"), QStringLiteral("0%"), scoreFrame);
    m_overallCount = named<QLabel>(QStringLiteral("SkinLabel8_2"), QStringLiteral("0"), scoreFrame);
    // The overall rate starts as a bare "0" because the separate label after it supplies the
    // percent sign.
    m_overallRate = named<QLabel>(QStringLiteral("SkinLabel8_3"), QStringLiteral("0"), scoreFrame);
    scoreLayout->addWidget(named<QLabel>(QStringLiteral("SkinLabel6"), QStringLiteral("本次测试:"), scoreFrame), 0, 0);
    scoreLayout->addWidget(m_thisCount, 0, 1);
    scoreLayout->addWidget(named<QLabel>(QStringLiteral("SkinLabel7"), QStringLiteral("正确率:"), scoreFrame), 0, 2);
    scoreLayout->addWidget(m_thisRate, 0, 3);
    scoreLayout->addWidget(named<QLabel>(QStringLiteral("SkinLabel4"), QStringLiteral("总共测试:"), scoreFrame), 1, 0);
    scoreLayout->addWidget(m_overallCount, 1, 1);
    scoreLayout->addWidget(named<QLabel>(QStringLiteral("SkinLabel5"), QStringLiteral("正确率:"), scoreFrame), 1, 2);
    // With no spacing and a trailing stretch, the percent sign sits right after the number
    // whatever its width.
    auto *overallRate = new QHBoxLayout;
    overallRate->setSpacing(0);
    overallRate->addWidget(m_overallRate);
    overallRate->addWidget(named<QLabel>(QStringLiteral("SkinLabel3"), QStringLiteral("%"), scoreFrame));
    overallRate->addStretch();
    scoreLayout->addLayout(overallRate, 1, 3);
    // 下一组题 clears the grid at once; the group it graded stays readable here.
    m_lastGroup = new QLabel(scoreFrame);
    m_lastGroup->setObjectName(QStringLiteral("lastGroupResult"));
    m_lastGroup->hide();
    m_lastGroupDetails = new QPushButton(QStringLiteral("详情"), scoreFrame);
    m_lastGroupDetails->setObjectName(QStringLiteral("lastGroupDetails"));
    m_lastGroupDetails->setAutoDefault(true);
    m_lastGroupDetails->hide();
    auto *lastGroupRow = new QHBoxLayout;
    lastGroupRow->addWidget(m_lastGroup, 1);
    lastGroupRow->addWidget(m_lastGroupDetails);
    scoreLayout->addLayout(lastGroupRow, 2, 0, 1, 4);

    auto *progressFrame = named<QGroupBox>("Frame26", QStringLiteral("进度"), this);
    m_openButton = named<QPushButton>("Command25", QStringLiteral("打开进度"), progressFrame);
    m_saveButton = named<QPushButton>("Command26", QStringLiteral("保存进度"), progressFrame);
    m_deleteButton = named<QPushButton>("Command27", QStringLiteral("删除进度"), progressFrame);
    auto *progressLayout = new QHBoxLayout(progressFrame);
    useNarrowMargins(progressLayout);
    progressLayout->addWidget(m_openButton);
    progressLayout->addWidget(m_saveButton);
    progressLayout->addWidget(m_deleteButton);

    // No test runs yet: only 开始测试 is enabled.
    showRunning(false);

    auto *side = new QVBoxLayout;
    side->addWidget(sourceFrame);
    side->addWidget(optionFrame);
    side->addWidget(scoreFrame);
    side->addWidget(progressFrame);
    side->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The grid takes all spare width; the side column keeps its natural size.
    layout->addWidget(m_grid, 1);
    layout->addLayout(side);
}

void TestPage::connectControls()
{
    connect(m_sourceGroup, &QButtonGroup::idClicked, this, &TestPage::sourceClicked);
    connect(m_orderGroup, &QButtonGroup::idClicked, this, &TestPage::orderClicked);
    connect(m_importedTextBox, &QTextEdit::textChanged, this, [this] {
        // The session is told nothing here; the next action that takes the imported text does
        // that.
        m_importedTextChanged = true;
        showImportedInfo();
    });
    connect(m_startButton, &QPushButton::clicked, this, &TestPage::startClicked);
    connect(m_nextGroupButton, &QPushButton::clicked, this, &TestPage::nextGroupClicked);
    connect(m_endButton, &QPushButton::clicked, this, &TestPage::endClicked);
    connect(m_helpButton, &QPushButton::clicked, this, &TestPage::inputHelpRequested);
    connect(m_saveButton, &QPushButton::clicked, this, &TestPage::saveClicked);
    connect(m_openButton, &QPushButton::clicked, this, &TestPage::openClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &TestPage::deleteClicked);
    connect(m_lastGroupDetails, &QPushButton::clicked, this, [this] {
        // 详情 shows the whole multi-line result of the last graded group in a message box.
        showMessage(StudyMessage {u"拼音测试", m_lastGroupResult});
    });
    connect(m_grid, &TestGrid::groupAnswered, this, [this] {
        // Enter and Ctrl+Enter in the grid act only while the matching button is enabled, that is,
        // while a test runs. Otherwise they do nothing.
        if (m_nextGroupButton->isEnabled())
            nextGroupClicked();
    });
    connect(m_grid, &TestGrid::endRequested, this, [this] {
        if (m_endButton->isEnabled())
            endClicked();
    });
}

void TestPage::showPage()
{
    // Called each time the page is shown, through the shown callback of shellPage, so the overall
    // figures track the statistics store.
    showOverall(TestSession::loadOverall(m_statistics));
}

void TestPage::sourceClicked(int id)
{
    const auto source = static_cast<TestSource>(id);
    // With a direct connection, any text the handler puts into the box sets the changed flag
    // before takeImportedText runs, so it reaches the session in the same click.
    if (source == TestSource::Imported)
        emit importTextRequested();
    takeImportedText();
    m_session.chooseSource(source);
    // Whether progress can be saved depends on the chosen source, so the button follows each
    // choice.
    m_saveButton->setEnabled(m_session.canSaveProgress());
}

void TestPage::orderClicked(int id)
{
    m_session.chooseOrder(static_cast<TestOrder>(id));
}

void TestPage::takeImportedText()
{
    if (!m_importedTextChanged)
        return;
    // The flag is cleared first, so the text is compared again only after the next edit.
    m_importedTextChanged = false;
    // Line breaks count as one character each (LF), as the box's positions do.
    const QString text = m_importedTextBox->toPlainText();
    // The session is left alone when it already holds this exact text.
    if (text != m_session.sourceText(TestSource::Imported))
        m_session.setImportedText(text);
}

void TestPage::startClicked()
{
    takeImportedText();
    const TestDrawOutcome outcome = m_session.start();
    for (const StudyMessage &message : outcome.messages)
        showMessage(message);
    // When nothing was drawn, the grid and buttons keep their state and only the messages appear.
    if (outcome.drawn) {
        // An empty string hides the summary of a group from an earlier test.
        showLastGroup(QString());
        showDrawn(outcome, Focus::FirstAnswer);
    }
}

void TestPage::nextGroupClicked()
{
    const TestAnswers answers = m_grid->answers();
    // Empty boxes lead to a question. Declining it returns before the session or the grid changes.
    if (TestGrading::hasEmptyAnswer(answers) && !showMessage(StudyMessages::emptyAnswersAtNextGroup))
        return;
    takeImportedText();
    const TestDrawOutcome outcome = m_session.nextGroup(answers);
    for (const StudyMessage &message : outcome.messages)
        showMessage(message);
    if (!outcome.drawn)
        return;
    // The summary appears only when the session graded a group on the way to the next one.
    if (outcome.gradedGroup)
        showLastGroup(TestGrading::summary(*outcome.gradedGroup, outcome.gradedGrade));
    // 综合 leaves the focus where it is, as the page always has.
    showDrawn(outcome, outcome.source == TestSource::Combined ? Focus::Unchanged : Focus::FirstAnswer);
}

void TestPage::endClicked()
{
    const TestAnswers answers = m_grid->answers();
    if (TestGrading::hasEmptyAnswer(answers) && !showMessage(StudyMessages::emptyAnswersAtEnd))
        return;
    // The session grades the group and records the test into the statistics store. The page then
    // shows the result.
    const TestEndOutcome outcome = m_session.end(answers, m_statistics);
    showRunning(false);
    m_grid->showGrades(outcome.grade);
    // This clears the result and hides 详情. The next lines show the label again with the grading
    // note in place of a group summary.
    showLastGroup(QString());
    m_lastGroup->setText(kGradingNote.toString());
    m_lastGroup->setToolTip(kGradingReason.toString());
    m_lastGroup->show();
    showFigures(outcome.figures);
    showOverall(outcome.overall);
}

void TestPage::saveClicked()
{
    // The save outcome is always shown as a message, whatever it reports.
    TestProgressStore store(m_settings);
    showMessage(m_session.saveProgress(store));
}

void TestPage::openClicked()
{
    takeImportedText();
    const TestDrawOutcome outcome = m_session.openProgress(TestProgressStore(m_settings));
    for (const StudyMessage &message : outcome.messages)
        showMessage(message);
    if (!outcome.drawn)
        return;
    {
        // Signals of both groups are blocked while the radio buttons are set to the opened source
        // and order.
        const QSignalBlocker sources(m_sourceGroup);
        const QSignalBlocker orders(m_orderGroup);
        m_sourceButtons[static_cast<int>(outcome.source)]->setChecked(true);
        m_orderButtons[static_cast<int>(outcome.order)]->setChecked(true);
    }
    // The opened source may differ from the one chosen before, so the save button is set again.
    m_saveButton->setEnabled(m_session.canSaveProgress());
    showLastGroup(QString());
    showDrawn(outcome, Focus::Unchanged);
}

void TestPage::deleteClicked()
{
    TestProgressStore store(m_settings);
    showMessage(m_session.deleteProgress(store));
}

void TestPage::showDrawn(const TestDrawOutcome &outcome, Focus focus)
{
    m_grid->showGroup(outcome.group);
    showRunning(true);
    showFigures(outcome.figures);
    // Focus moves last, after showRunning has set the buttons and the group is on screen.
    if (focus == Focus::FirstAnswer)
        m_grid->focusFirstAnswer();
}

void TestPage::showRunning(bool running)
{
    // Starting and running are exclusive: exactly one of 开始测试 and the pair 结束测试 / 下一组题 is enabled.
    m_startButton->setEnabled(!running);
    m_endButton->setEnabled(running);
    m_nextGroupButton->setEnabled(running);
}

void TestPage::showFigures(const ThisTestFigures &figures)
{
    m_thisCount->setText(figures.countText());
    m_thisRate->setText(figures.rateText());
}

void TestPage::showOverall(const OverallFigures &overall)
{
    m_overallCount->setText(overall.countText());
    m_overallRate->setText(overall.percentText());
}

void TestPage::showLastGroup(const QString &result)
{
    m_lastGroupResult = result;
    // Only the first line is shown, with the full text in the tooltip. For "A\nB" the label reads
    // "A" and 详情 shows; for "A" 详情 is hidden; for an empty string both are hidden.
    m_lastGroup->setText(result.section(u'\n', 0, 0));
    m_lastGroup->setToolTip(result);
    m_lastGroup->setVisible(!result.isEmpty());
    m_lastGroupDetails->setVisible(result.contains(u'\n'));
}

void TestPage::showImportedInfo()
{
    const QString text = m_importedTextBox->toPlainText();
    // Line breaks are left out of the count: "你好\n世界" has size 5 and one '\n', so the label says
    // 4.
    const qsizetype characters = text.size() - text.count(u'\n');
    m_importedInfo->setText(QStringLiteral("已导入测试文本：%1 个字符").arg(characters));
    m_importedInfo->setVisible(!text.isEmpty());
}

bool TestPage::showMessage(const StudyMessage &message)
{
    // The result matters only for questions: true when the user chose OK or Yes.
    return StudyMessageBox::show(m_messageBoxes, this, message);
}

ShellPage TestPage::shellPage()
{
    // fit turns the study-page rectangle of the main window layout from twips into pixels and
    // places the page there.
    return ShellPage {
        .caption = QStringLiteral("拼音测试"),
        .icon = QStringLiteral("page-test"),
        .importToolTip = QStringLiteral("导入文本来测试"),
        .content = this,
        .importBox = m_importedTextBox,
        .showsBanner = true,
        .shown = [this] { showPage(); },
        .fit = [this](const PageFit &fit) { setGeometry(fit.twips.toPixels(MainWindowLayout::studyPage(fit.window))); },
    };
}
