#include "gui/conversion/ConversionController.h"

#include <utility>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "core/conversion/RememberedReading.h"
#include "core/settings/IniFile.h"
#include "core/settings/StoredModes.h"
#include "core/settings/UserReadingsStore.h"
#include "core/text/TextDecoding.h"
#include "gui/conversion/ChoosePinyinDialog.h"
#include "gui/conversion/ConversionPage.h"
#include "gui/conversion/SlicedPasteBox.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/WindowDialogs.h"

ConversionController::ConversionController(const Services &services, QObject *parent)
    : QObject(parent)
    , m_dialogs(services.dialogs)
    , m_window(services.dialogs.window())
    , m_modes(services.modes)
    , m_dictionary(services.dictionary)
    , m_settings(services.settings)
    , m_messageBoxes(services.messageBoxes)
    , m_chineseBox(&services.page.chineseBox())
    , m_pinyinBox(&services.page.pinyinBox())
    , m_task(services.task)
    , m_panel(services.panel)
    , m_host({m_pinyinBox, m_task.progressStrip, m_task.progressFill},
             [this](qsizetype position, QChar c, const QStringList &readings, const QString &before,
                    const QString &after) { return askForReading(position, c, readings, before, after); })
    , m_driver(std::make_unique<ConversionDriver>(services.dictionary, services.modes, m_host))
{
    // The pinyin box is rewritten on every conversion: undo would only keep old outputs.
    m_pinyinBox->document()->setUndoRedoEnabled(false);
    connect(m_chineseBox, &QTextEdit::textChanged, this, &ConversionController::textChanged);
    connect(m_panel.convert, &QAbstractButton::clicked, this, &ConversionController::convertClicked);
    for (QAbstractButton *layout : m_panel.layouts)
        connect(layout, &QAbstractButton::clicked, this, &ConversionController::layoutClicked);
    connect(m_panel.automatic, &QAbstractButton::clicked, this, &ConversionController::automaticClicked);
    connect(m_panel.manual, &QAbstractButton::clicked, this, &ConversionController::manualClicked);
    connect(m_task.stopButton, &QAbstractButton::clicked, this, &ConversionController::stopClicked);
    // 清除 (the tool panel sets its own idle count).
    connect(m_panel.clear, &QAbstractButton::clicked, this, &ConversionController::clear);
    m_chineseBox->installEventFilter(this);
    m_window->installEventFilter(this);
    // A long paste's next slice waits while the last one converts.
    m_chineseBox->setBusyCheck([this] { return isBusy(); });
}

ConversionController::~ConversionController() = default;

QString ConversionController::input() const
{
    return TextDecoding::withCrLf(m_chineseBox->toPlainText());
}

Layout ConversionController::selectedLayout() const
{
    for (std::size_t i = 0; i < m_panel.layouts.size(); ++i)
        if (m_panel.layouts[i]->isChecked())
            return static_cast<Layout>(i);
    return Layout::FullPinyin;
}

bool ConversionController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chineseBox) {
        // Keys that type something (not arrows or Shift), and text an input method
        // commits, count as typing.
        if ((event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty())
            || (event->type() == QEvent::InputMethod
                && !static_cast<QInputMethodEvent *>(event)->commitString().isEmpty()))
            m_driver->keyTyped();
    } else if (watched == m_window && event->type() == QEvent::Close) {
        // Closing the window ends a conversion that is letting events run.
        m_driver->stop();
        m_host.stopFilling();
    }
    return QObject::eventFilter(watched, event);
}

void ConversionController::convert(Strip strip, Scope scope)
{
    // Asked for while the box fills with the last one's output, the fill stops and this
    // conversion runs when it has unwound; no conversion starts inside the fill.
    if (m_host.isFilling()) {
        m_host.stopFilling();
        m_convertAfterFill = strip;
        return;
    }
    std::optional<Strip> next = strip;
    while (next) {
        const QString text = input();
        if (*next == Strip::ForLongInput && text.size() > kStripThreshold) {
            m_task.progressStrip->show();
            m_task.stopButton->show();
        }
        // Asked for while one runs (typing, or a click, during a long conversion), the
        // call returns at once: the running one stops before its next character and
        // starts over on this text, and its own trigger hides the strip when it is done.
        m_pinyinLayout = selectedLayout();
        m_answers.startText(text);
        if (scope == Scope::Edit)
            m_driver->convertEdited(text, m_pinyinLayout);
        else
            m_driver->convert(text, m_pinyinLayout);
        if (m_driver->isRunning())
            return;
        m_host.flushOutput();
        next = std::exchange(m_convertAfterFill, std::nullopt);
        scope = Scope::Whole;
    }
}

bool ConversionController::isBusy() const
{
    return m_driver->isRunning() || m_host.isFilling();
}

// A change of Text1 in 自动 and 转换 in 手动.
void ConversionController::convertNow(Scope scope)
{
    const bool nested = isBusy();
    convert(Strip::ForLongInput, scope);
    if (!nested)
        hideStrip(Fill::Reset);
}

void ConversionController::textChanged()
{
    if (!isAutomatic())
        return;
    if (m_pasteStopped) {
        if (m_chineseBox->isPasting())
            return;
        m_pasteStopped = false;
    }
    // A key's edit (a paste with Ctrl+V above all) is laid out by the box up to its caret
    // once the key is handled, all at once. Done before the conversion instead, it is not
    // done in steps of up to 200,000 characters from the box's own timer, which would run
    // between the conversion's slices and hold the window each time.
    if (m_driver->isKeyTyped() && !isBusy()) {
        QTextDocument *document = m_chineseBox->document();
        document->documentLayout()->blockBoundingRect(document->lastBlock());
    }
    convertNow(Scope::Edit);
}

void ConversionController::convertClicked()
{
    if (m_panel.manual->isChecked())
        convertNow(Scope::Whole);
}

void ConversionController::layoutClicked()
{
    const bool nested = isBusy();
    if (isAutomatic())
        convert(Strip::ForLongInput);
    // The fill keeps its width here; the next conversion moves it from the start.
    if (!nested)
        hideStrip(Fill::Kept);
}

void ConversionController::automaticClicked()
{
    const bool nested = isBusy();
    if (isAutomatic()) {
        m_panel.convert->setEnabled(false);
        convert(Strip::Never);
    } else {
        m_panel.convert->setEnabled(true);
    }
    if (!nested)
        m_task.progressStrip->hide();
}

void ConversionController::hideStrip(Fill fill)
{
    m_task.progressStrip->hide();
    if (fill == Fill::Reset)
        m_host.resetProgress();
    m_task.stopButton->hide();
}

void ConversionController::clear()
{
    // A conversion of the old text must not go on filling the emptied pinyin box.
    m_driver->stop();
    m_chineseBox->cancelPaste();
    m_chineseBox->clear();
    m_host.discardOutput();
}

void ConversionController::manualClicked()
{
    m_panel.convert->setEnabled(m_panel.manual->isChecked());
    m_task.progressStrip->hide();
}

void ConversionController::stopClicked()
{
    m_pasteStopped = m_chineseBox->isPasting();
    m_driver->stop();
    m_host.stopFilling();
    m_task.stopButton->hide();
}

bool ConversionController::isAutomatic() const
{
    return m_panel.automatic->isChecked();
}

QString ConversionController::askForReading(qsizetype position, QChar character, const QStringList &readings,
                                            const QString &before, const QString &after)
{
    if (const auto kept = m_answers.answerAt(position); kept && readings.contains(*kept))
        return *kept;
    ChoosePinyinDialog dialog(character, readings, before, after, m_dialogs.window(), m_modes.style);
    if (m_userReadings)
        dialog.offerToRemember(
            RememberedReading::entryFor(m_dictionary, before, character, after, readings.value(0)).word);
    connect(&dialog, &ChoosePinyinDialog::automaticRecognitionChosen, this, [this] {
        // From the next character on, and in later conversions, the pair table decides.
        m_modes.polyphone = PolyphoneMode::Automatic;
        StoredModes::writePolyphoneMode(m_settings, PolyphoneMode::Automatic);
    });
    connect(&dialog, &ChoosePinyinDialog::abortRequested, this, [this] {
        m_driver->stop();
        m_task.stopButton->hide();
    });
    m_dialogs.runSkinnedDialog(dialog);
    if (const auto answer = dialog.answer()) {
        m_lastAnswer = *answer;
        m_answers.remember(position, *answer);
        // From the next character on the entry answers instead of the dialog.
        if (m_userReadings && dialog.rememberAnswer())
            rememberReading(RememberedReading::entryFor(m_dictionary, before, character, after, *answer));
    }
    return m_lastAnswer;
}

void ConversionController::rememberReading(const UserReading &entry)
{
    const QString error = m_userReadings->set(entry);
    if (error.isEmpty())
        return;
    // The entry answers for the rest of this run all the same; the user should know that
    // it will be gone at the next start.
    m_messageBoxes.show(
        m_dialogs.window(), QStringLiteral("我的读音"),
        QStringLiteral("无法把“%1”写入文件 %2：%3\n\n这个读音在这次使用中照样有效，下次启动后就没有了。")
            .arg(UserReadingsText::formatEntry(entry), QDir::toNativeSeparators(m_userReadings->path()), error),
        MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
}

void ConversionController::userReadingsChanged()
{
    if (isAutomatic() && !isBusy())
        convertNow(Scope::Whole);
}
