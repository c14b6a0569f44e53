/*
 * Shows the pinyin learning page and hands each control's action to a LearningSession, then puts
 * the session's answers on screen: mode buttons and timer, the scope button, message boxes, focus
 * and the selection in text5. A step comes from 下一个, from Enter, or from the timer while the mode
 * is automatic; a flag keeps steps from nesting while one reads aloud or waits on a message box.
 * Edits in text5 only set a flag, and takeCustomText hands the text over before any action that
 * depends on it. Progress goes through a LearnProgressStore made over the settings for each button
 * press.
 */
#include "gui/study/LearningPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/settings/IniFile.h"
#include "core/study/LearnProgressStore.h"
#include "core/study/LearningSpeed.h"
#include "core/window/MainWindowLayout.h"
#include "core/window/Twips.h"
#include "gui/shell/Artwork.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/DesignFonts.h"
#include "gui/shell/NamedWidget.h"
#include "gui/shell/Speaker.h"
#include "gui/study/StudyMessageBox.h"

namespace {

} // namespace

// connectControls needs every widget that buildControls creates, so the two run in this order,
// before anything can signal.
LearningPage::LearningPage(const StudyItems &items, QRandomGenerator generator, Services services, QWidget *parent)
    : QWidget(parent)
    , m_session(items, std::move(generator))
    , m_messageBoxes(services.messageBoxes)
    , m_settings(services.settings)
    , m_speaker(services.speaker)
{
    setObjectName(QStringLiteral("Frame4"));
    buildControls();
    connectControls();
}

LearningPage::~LearningPage() = default;

void LearningPage::buildControls()
{
    auto *scopeFrame = named<QGroupBox>("Frame10", QStringLiteral("学习范围"), this);
    const QString scopeCaptions[] = {QStringLiteral("2500个常用字"), QStringLiteral("1000个次常用字"),
                                     QStringLiteral("自定义")};
    // Each radio button's id is cast to LearnScope in scopeClicked, and m_scopeButtons is indexed
    // by the scope's value in apply and openClicked. The captions must therefore stay in the
    // enum's order.
    m_scopeGroup = new QButtonGroup(this);
    auto *scopeRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_scopeButtons[i] = named<QRadioButton>(QStringLiteral("Option6_%1").arg(i), scopeCaptions[i], scopeFrame);
        m_scopeGroup->addButton(m_scopeButtons[i], i);
        scopeRow->addWidget(m_scopeButtons[i]);
    }
    // Checking a button from code emits no idClicked, so the session is not asked about this
    // default.
    m_scopeButtons[0]->setChecked(true);
    m_customTextBox = new QTextEdit(scopeFrame);
    m_customTextBox->setObjectName(QStringLiteral("text5"));
    // Pasted formatting is dropped, as in the program's other boxes.
    m_customTextBox->setAcceptRichText(false);
    m_customTextBox->setFont(DesignFonts::song(12));
    auto *scopeLayout = new QVBoxLayout(scopeFrame);
    scopeLayout->addLayout(scopeRow);
    scopeLayout->addWidget(m_customTextBox, 1);

    auto *directionFrame = named<QGroupBox>("Frame14", QStringLiteral("方    向"), this);
    // Ids are cast to LearnDirection in directionClicked, and openClicked indexes the array with
    // LearnDirection::Ordered.
    m_directionGroup = new QButtonGroup(this);
    auto *directionLayout = new QVBoxLayout(directionFrame);
    const QString directionCaptions[] = {QStringLiteral("按顺序显示"), QStringLiteral("随机显示")};
    for (int i = 0; i < 2; ++i) {
        m_directionButtons[i] =
            named<QRadioButton>(QStringLiteral("Option7_%1").arg(i), directionCaptions[i], directionFrame);
        m_directionGroup->addButton(m_directionButtons[i], i);
        directionLayout->addWidget(m_directionButtons[i]);
    }
    m_directionButtons[0]->setChecked(true);

    auto *modeFrame = named<QGroupBox>("Frame15", QStringLiteral("方    式"), this);
    // showMode indexes m_modeButtons by the LearnMode value and modeClicked casts the id back, so
    // each id must equal the mode it stands for.
    m_modeGroup = new QButtonGroup(this);
    auto *modeLayout = new QGridLayout(modeFrame);
    const QString modeCaptions[] = {QStringLiteral("手动"), QStringLiteral("自动")};
    for (int i = 0; i < 2; ++i) {
        m_modeButtons[i] = named<QRadioButton>(QStringLiteral("Option9_%1").arg(i), modeCaptions[i], modeFrame);
        m_modeGroup->addButton(m_modeButtons[i], i);
        modeLayout->addWidget(m_modeButtons[i], i, 0);
    }
    m_modeButtons[0]->setChecked(true);
    m_speedList = new QComboBox(modeFrame);
    m_speedList->setObjectName(QStringLiteral("Combo1"));
    // The names are the keys: speedChosen and modeClicked look the interval up by an item's text.
    for (const LearningSpeed::Choice &choice : LearningSpeed::kSpeedList)
        m_speedList->addItem(choice.name.toString());
    // No item is current until 自动 is clicked, which sets one itself.
    m_speedList->setCurrentIndex(-1);
    // Hidden while 手动 is selected; its place stays, so that nothing moves.
    QSizePolicy keepPlace = m_speedList->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_speedList->setSizePolicy(keepPlace);
    m_speedList->hide();
    modeLayout->addWidget(m_speedList, 1, 1);

    auto *optionFrame = named<QGroupBox>("Frame16", QStringLiteral("选    项"), this);
    m_showPinyin = new QCheckBox(QStringLiteral("自动显示拼音"), optionFrame);
    m_showPinyin->setObjectName(QStringLiteral("Check3"));
    m_showPinyin->setChecked(true);
    m_readAloud = new QCheckBox(QStringLiteral("自动朗读文字"), optionFrame);
    m_readAloud->setObjectName(QStringLiteral("Check4"));
    m_readAloud->setChecked(true);
    auto *optionLayout = new QVBoxLayout(optionFrame);
    optionLayout->addWidget(m_showPinyin);
    optionLayout->addWidget(m_readAloud);

    auto *progressFrame = named<QGroupBox>("Frame17", QStringLiteral("学习进度管理"), this);
    m_openButton = named<QPushButton>("Command17", QStringLiteral("打开进度"), progressFrame);
    m_saveButton = named<QPushButton>("Command21", QStringLiteral("保存进度"), progressFrame);
    m_deleteButton = named<QPushButton>("Command22", QStringLiteral("删除进度"), progressFrame);
    auto *progressLayout = new QHBoxLayout(progressFrame);
    progressLayout->addWidget(m_openButton);
    progressLayout->addWidget(m_saveButton);
    progressLayout->addWidget(m_deleteButton);

    // The big character fills its frame (the font follows the frame's height).
    m_characterFrame = new QFrame(this);
    m_characterFrame->setObjectName(QStringLiteral("Frame6"));
    m_characterFrame->setFrameShape(QFrame::StyledPanel);
    m_characterLabel = named<QLabel>("Label4", LearningSession::kStartCharacter.toString(), m_characterFrame);
    m_characterLabel->setAlignment(Qt::AlignCenter);
    m_characterLabel->setFont(DesignFonts::song(72));
    auto *characterLayout = new QVBoxLayout(m_characterFrame);
    characterLayout->setContentsMargins(0, 0, 0, 0);
    characterLayout->addWidget(m_characterLabel);
    m_characterFrame->installEventFilter(this);

    m_readingCaption = named<QLabel>("SkinLabel1", QStringLiteral("拼音："), this);
    m_readingLabel = named<QLabel>("Label9", LearningSession::kStartReading.toString(), this);
    m_readingLabel->setFont(DesignFonts::song(20));
    // Unticking 自动显示拼音 hides the reading label; keeping its size stops the speaker row from moving
    // up.
    QSizePolicy keepReadingPlace = m_readingLabel->sizePolicy();
    keepReadingPlace.setRetainSizeWhenHidden(true);
    m_readingLabel->setSizePolicy(keepReadingPlace);
    m_speakerCaption = named<QLabel>("SkinLabel2", QStringLiteral("读音："), this);
    m_speakerPicture = new ClickableLabel(this);
    m_speakerPicture->setObjectName(QStringLiteral("Picture2"));
    m_speakerPicture->setPixmap(Artwork::icon(QStringLiteral("speaker")).pixmap(32, 32));
    m_speakerPicture->setCursor(Qt::PointingHandCursor);
    m_speakerPicture->setToolTip(QStringLiteral("单击朗读拼音"));
    m_nextButton = named<QPushButton>("Command20", QStringLiteral("下一个"), this);
    m_nextButton->setIcon(Artwork::icon(QStringLiteral("arrow-right")));

    auto *readingRow = new QGridLayout;
    readingRow->addWidget(m_readingCaption, 0, 0);
    readingRow->addWidget(m_readingLabel, 0, 1);
    readingRow->addWidget(m_speakerCaption, 1, 0);
    readingRow->addWidget(m_speakerPicture, 1, 1, Qt::AlignLeft);
    // 下一个 spans both rows in the third column, beside the reading and the speaker.
    readingRow->addWidget(m_nextButton, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    readingRow->setColumnStretch(1, 1);

    // The timer runs only while the mode is automatic; showMode starts and stops it.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(LearningSpeed::kStartIntervalMs);
    // The fastest speed is 400 ms: a coarse timer may drift by 5 % of that each tick.
    m_timer->setTimerType(Qt::PreciseTimer);

    auto *left = new QVBoxLayout;
    left->addWidget(scopeFrame, 1);
    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->addWidget(directionFrame);
    buttonsRow->addWidget(modeFrame);
    buttonsRow->addWidget(optionFrame);
    left->addLayout(buttonsRow);
    left->addWidget(progressFrame);

    auto *right = new QVBoxLayout;
    right->addWidget(m_characterFrame, 1);
    right->addLayout(readingRow);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Spare width goes three parts to the controls and two to the character: 500 extra pixels give
    // 300 and 200.
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
}

void LearningPage::connectControls()
{
    // idClicked comes only from a click by the user, not from setChecked.
    connect(m_scopeGroup, &QButtonGroup::idClicked, this, &LearningPage::scopeClicked);
    connect(m_directionGroup, &QButtonGroup::idClicked, this, &LearningPage::directionClicked);
    connect(m_modeGroup, &QButtonGroup::idClicked, this, &LearningPage::modeClicked);
    // textActivated fires only when the user picks an item, not on setCurrentText, which is why
    // modeClicked calls speedChosen itself.
    connect(m_speedList, &QComboBox::textActivated, this, &LearningPage::speedChosen);
    connect(m_customTextBox, &QTextEdit::textChanged, this, &LearningPage::customTextEdited);
    connect(m_nextButton, &QPushButton::clicked, this, [this] { step(StepTrigger::Button); });
    // Enter on a focused button presses it; anywhere else on the page but in text5 (which
    // takes its line breaks) it steps as 下一个 does.
    for (QPushButton *button : {m_nextButton, m_openButton, m_saveButton, m_deleteButton})
        button->setAutoDefault(true);
    connect(m_timer, &QTimer::timeout, this, [this] { step(StepTrigger::Timer); });
    connect(m_showPinyin, &QCheckBox::toggled, m_readingLabel, &QLabel::setVisible);
    connect(m_speakerPicture, &ClickableLabel::clicked, this, &LearningPage::speakerClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &LearningPage::saveClicked);
    connect(m_openButton, &QPushButton::clicked, this, &LearningPage::openClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &LearningPage::deleteClicked);
}

// A frame 200 pixels high gets a 150-pixel character. One 15 pixels high would give 11, which is
// raised to the floor of 12.
bool LearningPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_characterFrame && event->type() == QEvent::Resize) {
        // The character takes about three quarters of its frame's height.
        QFont font = m_characterLabel->font();
        font.setPixelSize(qMax(12, m_characterFrame->height() * 3 / 4));
        m_characterLabel->setFont(font);
    }
    // The base result (false) lets the frame still receive its resize and lay out its label.
    return QWidget::eventFilter(watched, event);
}

void LearningPage::keyPressEvent(QKeyEvent *event)
{
    // Shift still counts as plain Enter; with Ctrl, Alt or Meta held, the key goes to the base
    // class. Keys arrive here only when the focused child leaves them unhandled, so text5 keeps
    // its line breaks.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        step(StepTrigger::Button);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The session decides which mode the page keeps once the user goes elsewhere; showMode then stops
// the timer if that mode is manual.
void LearningPage::leavePage()
{
    m_session.leavePage();
    showMode(m_session.mode());
}

void LearningPage::scopeClicked(int id)
{
    // Pending text5 edits are handed over first, so a switch to 自定义 sees the latest text.
    takeCustomText();
    apply(m_session.chooseScope(static_cast<LearnScope>(id)));
}

void LearningPage::directionClicked(int id)
{
    // Choosing a direction returns no outcome, so nothing on screen changes.
    m_session.chooseDirection(static_cast<LearnDirection>(id));
}

void LearningPage::modeClicked(int id)
{
    takeCustomText();
    const auto mode = static_cast<LearnMode>(id);
    if (mode == LearnMode::Automatic) {
        // 自动 always starts at 中速, like a choice in the list.
        m_speedList->show();
        const QString speed = LearningSpeed::kAutomaticSpeed.toString();
        // The blocker keeps setCurrentText's index signals quiet. speedChosen is then called
        // directly, so the interval is set before apply starts the timer.
        const QSignalBlocker blocker(m_speedList);
        m_speedList->setCurrentText(speed);
        speedChosen(speed);
    }
    // If the session keeps 手动, showMode inside apply hides the list again and stops the timer.
    apply(m_session.chooseMode(mode));
}

// An unknown name leaves the interval as it was. Qt restarts an active timer when its interval
// changes, so the next tick comes a full new interval after the choice.
void LearningPage::speedChosen(const QString &name)
{
    // A running timer keeps running at the new speed.
    if (const std::optional<int> interval = LearningSpeed::intervalOf(name))
        m_timer->setInterval(*interval);
}

void LearningPage::customTextEdited()
{
    // The flag records that text5 may differ from what the session last saw; only takeCustomText
    // clears it.
    m_customTextChanged = true;
    // Typing into text5 selects 自定义 at once. Otherwise the text is taken when it is
    // next needed: reading a megabyte on every keystroke would slow typing down.
    if (m_session.scope() != LearnScope::Custom && !m_customTextBox->document()->isEmpty())
        takeCustomText();
}

void LearningPage::takeCustomText()
{
    // The flag is cleared before the session sees the text. An edit made while apply's message box
    // is open therefore sets it again instead of being lost.
    if (!m_customTextChanged)
        return;
    m_customTextChanged = false;
    // The whole box is read in one go, which is why this runs only when the text is needed.
    apply(m_session.customTextChanged(m_customTextBox->toPlainText()));
}

void LearningPage::apply(const LearnControlOutcome &outcome)
{
    // The mode first: a timer stopped by the outcome must not tick under its message.
    showMode(outcome.mode);
    // The session may change the scope itself, for example to 自定义 when text arrives. The radio
    // button is made to follow without signalling.
    if (outcome.scopeChanged) {
        const QSignalBlocker blocker(m_scopeGroup);
        m_scopeButtons[static_cast<int>(m_session.scope())]->setChecked(true);
    }
    if (outcome.message)
        showMessage(*outcome.message);
    if (outcome.focusCustomText)
        m_customTextBox->setFocus();
}

void LearningPage::showMode(LearnMode mode)
{
    {
        // The blocker ends with this inner block, before the timer is touched.
        const QSignalBlocker blocker(m_modeGroup);
        m_modeButtons[static_cast<int>(mode)]->setChecked(true);
    }
    // 手动 stops the timer and hides the speed list. Otherwise the timer is started only when idle,
    // since start() on a running timer would restart its count and delay the next character.
    if (mode == LearnMode::Manual) {
        m_timer->stop();
        m_speedList->hide();
    } else if (!m_timer->isActive()) {
        m_timer->start();
    }
}

void LearningPage::step(StepTrigger trigger)
{
    // A tick that falls due while a step reads aloud or waits for an answer is dropped:
    // a step never runs inside another.
    if (m_stepping)
        return;
    // Restores false on every return below, including after a message box.
    const QScopedValueRollback stepping(m_stepping, true);
    // Custom text is handed over first, so the session steps through what text5 holds now.
    takeCustomText();
    const LearningStep step = m_session.step(trigger);
    switch (step.result) {
    case LearningStep::Result::Shown:
        // A negative selectionStart means there is nothing to mark in text5.
        if (step.selectionStart >= 0) {
            if (step.focusCustomText)
                m_customTextBox->setFocus();
            selectInCustomText(step.selectionStart);
        }
        showCharacter(step.character, step.reading);
        // Reading aloud happens only when 自动朗读文字 is ticked and the step carries a reading.
        if (m_readAloud->isChecked() && !step.reading.isEmpty()) {
            // Painted before the reading blocks the window.
            m_characterLabel->repaint();
            m_readingLabel->repaint();
            m_speaker.speakAndWait(step.character);
        }
        return;
    case LearningStep::Result::EndOfSource:
        // A true answer from the message box makes the session start the source again from its
        // beginning.
        if (showMessage(*step.message))
            m_session.restartFromBeginning();
        return;
    // Both results fall through to the same handling as apply: mode first, then the message, then
    // focus.
    case LearningStep::Result::EmptyText:
    case LearningStep::Result::NoItems:
        break;
    }
    showMode(step.mode);
    if (step.message)
        showMessage(*step.message);
    if (step.focusCustomText)
        m_customTextBox->setFocus();
}

void LearningPage::showCharacter(const QString &character, const QString &reading)
{
    m_characterLabel->setText(character);
    m_readingLabel->setText(reading);
}

// characterCount counts the closing paragraph separator, so end is the number of positions that
// can be selected. In "你好" it is 3 and end is 2: start 1 selects 好, while start 2 selects nothing.
void LearningPage::selectInCustomText(qint64 start)
{
    QTextCursor cursor(m_customTextBox->document());
    const int end = m_customTextBox->document()->characterCount() - 1;
    if (start < 0 || start >= end)
        return;
    cursor.setPosition(int(start));
    // The anchor stays at start and the cursor moves one position on, selecting one UTF-16 unit.
    cursor.setPosition(int(start) + 1, QTextCursor::KeepAnchor);
    m_customTextBox->setTextCursor(cursor);
}

void LearningPage::speakerClicked()
{
    // Nothing is said while the reading is empty. Unlike a step, a click speaks in the background
    // and does not block the page.
    if (m_readingLabel->text().isEmpty())
        return;
    m_speaker.speakAsync(m_characterLabel->text());
}

void LearningPage::saveClicked()
{
    takeCustomText();
    // The store is built over the settings for this call only.
    LearnProgressStore store(m_settings);
    // Saving may yield several messages, each shown in turn.
    for (const StudyMessage &message : m_session.saveProgress(store))
        showMessage(message);
}

void LearningPage::openClicked()
{
    // Pending text5 edits go first, so the session holds the current text when it opens the
    // record.
    takeCustomText();
    const LearnOpenOutcome outcome = m_session.openProgress(LearnProgressStore(m_settings));
    if (!outcome.opened) {
        // Nothing saved shows the page as it started (拼, pīn), not a deleted position; a
        // damaged record leaves the page as it is.
        if (!outcome.character.isEmpty())
            m_characterLabel->setText(outcome.character);
        if (!outcome.reading.isEmpty())
            m_readingLabel->setText(outcome.reading);
        if (outcome.message)
            showMessage(*outcome.message);
        return;
    }
    // The text first, then the scope: the session holds both already, so the edit of
    // text5 changes nothing more.
    if (outcome.scope == LearnScope::Custom)
        m_customTextBox->setPlainText(outcome.customText);
    {
        // Both groups are blocked while their buttons follow the opened record. After an open, the
        // direction always shows 按顺序显示.
        const QSignalBlocker scopes(m_scopeGroup);
        const QSignalBlocker directions(m_directionGroup);
        m_scopeButtons[static_cast<int>(outcome.scope)]->setChecked(true);
        m_directionButtons[static_cast<int>(LearnDirection::Ordered)]->setChecked(true);
    }
    showCharacter(outcome.character, outcome.reading);
    if (outcome.selectionStart >= 0)
        selectInCustomText(outcome.selectionStart);
}

void LearningPage::deleteClicked()
{
    // Deleting takes no custom text, so pending text5 edits stay pending.
    LearnProgressStore store(m_settings);
    showMessage(m_session.deleteProgress(store));
}

bool LearningPage::showMessage(const StudyMessage &message)
{
    // The box's answer is returned; only step's end-of-source case acts on it.
    return StudyMessageBox::show(m_messageBoxes, this, message);
}

ShellPage LearningPage::shellPage()
{
    // The shell calls left when the page is left, which runs leavePage. It calls fit to place the
    // page, turning the window layout's study area from twips into pixels.
    return ShellPage {
        .caption = QStringLiteral("拼音学习"),
        .icon = QStringLiteral("page-learn"),
        .importToolTip = QStringLiteral("导入文本来学习"),
        .content = this,
        .importBox = m_customTextBox,
        .showsBanner = true,
        .left = [this] { leavePage(); },
        .fit = [this](const PageFit &fit) { setGeometry(fit.twips.toPixels(MainWindowLayout::studyPage(fit.window))); },
    };
}
