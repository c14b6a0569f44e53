#include "gui/conversion/ConversionPage.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextEdit>

#include "core/settings/IniFile.h"
#include "core/settings/StoredModes.h"
#include "core/text/TextDecoding.h"
#include "gui/conversion/ChoosePinyinDialog.h"
#include "gui/shell/MainWindow.h"

namespace {

template <typename T> T *child(QObject &parent, const char *name)
{
    return parent.findChild<T *>(QLatin1String(name));
}

} // namespace

ConversionPage::ConversionPage(MainWindow &window, const Dictionary &dictionary, IniFile &settings)
    : QObject(&window)
    , m_window(window)
    , m_settings(settings)
    , m_text1(child<QTextEdit>(window, "Text1"))
    , m_text2(child<QTextEdit>(window, "text2"))
    , m_progress(child<QWidget>(window, "picProgress"))
    , m_stop(child<QWidget>(window, "Command3"))
    , m_convert(child<QAbstractButton>(window, "Command4"))
    , m_automatic(child<QAbstractButton>(window, "Option1"))
    , m_manual(child<QAbstractButton>(window, "Option2"))
    , m_layouts {child<QAbstractButton>(window, "Option5_0"), child<QAbstractButton>(window, "Option5_1"),
                 child<QAbstractButton>(window, "Option5_2"), child<QAbstractButton>(window, "Option5_3")}
    , m_host({m_text2, child<QFrame>(window, "picProgress"), child<QFrame>(window, "picFill")},
             [this](QChar c, const QStringList &readings, const QString &before, const QString &after) {
                 return askForReading(c, readings, before, after);
             })
    , m_driver(std::make_unique<ConversionDriver>(dictionary, window.conversionSettings(), m_host))
{
    // The pinyin box is rewritten on every conversion: undo would only keep old outputs.
    m_text2->document()->setUndoRedoEnabled(false);
    connect(m_text1, &QTextEdit::textChanged, this, &ConversionPage::textChanged);
    connect(m_convert, &QAbstractButton::clicked, this, &ConversionPage::convertClicked);
    for (QAbstractButton *layout : m_layouts)
        connect(layout, &QAbstractButton::clicked, this, &ConversionPage::layoutClicked);
    connect(m_automatic, &QAbstractButton::clicked, this, &ConversionPage::automaticClicked);
    connect(m_manual, &QAbstractButton::clicked, this, &ConversionPage::manualClicked);
    if (auto *stop = qobject_cast<QAbstractButton *>(m_stop))
        connect(stop, &QAbstractButton::clicked, this, &ConversionPage::stopClicked);
    // 清除 (the tool panel sets its own idle count).
    connect(child<QAbstractButton>(window, "Command13"), &QAbstractButton::clicked, this, &ConversionPage::clear);
    m_text1->installEventFilter(this);
    m_window.installEventFilter(this);
}

ConversionPage::~ConversionPage() = default;

QString ConversionPage::input() const
{
    return TextDecoding::withCrLf(m_text1->toPlainText());
}

Layout ConversionPage::selectedLayout() const
{
    for (int i = 0; i < 4; ++i)
        if (m_layouts[i]->isChecked())
            return static_cast<Layout>(i);
    return Layout::FullPinyin;
}

bool ConversionPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text1) {
        // Keys that type something (not arrows or Shift), and text an input method
        // commits, count as typing.
        if ((event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty())
            || (event->type() == QEvent::InputMethod
                && !static_cast<QInputMethodEvent *>(event)->commitString().isEmpty()))
            m_driver->keyTyped();
    } else if (watched == &m_window && event->type() == QEvent::Close) {
        // Closing the window ends a conversion that is letting events run.
        m_driver->stop();
    }
    return QObject::eventFilter(watched, event);
}

void ConversionPage::convert(Strip strip)
{
    const QString text = input();
    if (strip == Strip::ForLongInput && text.size() > kStripThreshold) {
        m_progress->show();
        m_stop->show();
    }
    // Asked for while one runs (typing, or a click, during a long conversion), the call
    // returns at once: the running one stops before its next character and starts over
    // on this text, and its own trigger hides the strip when it is done.
    m_driver->convert(text, selectedLayout());
    if (!m_driver->isRunning())
        m_host.flushOutput();
}

void ConversionPage::textChanged()
{
    if (!isAutomatic())
        return;
    const bool nested = m_driver->isRunning();
    convert(Strip::ForLongInput);
    if (!nested)
        hideStrip(Fill::Reset);
}

void ConversionPage::convertClicked()
{
    if (!m_manual->isChecked())
        return;
    const bool nested = m_driver->isRunning();
    convert(Strip::ForLongInput);
    if (!nested)
        hideStrip(Fill::Reset);
}

void ConversionPage::layoutClicked()
{
    const bool nested = m_driver->isRunning();
    if (isAutomatic())
        convert(Strip::ForLongInput);
    // The fill keeps its width here; the next conversion moves it from the start.
    if (!nested)
        hideStrip(Fill::Kept);
}

void ConversionPage::automaticClicked()
{
    const bool nested = m_driver->isRunning();
    if (isAutomatic()) {
        m_convert->setEnabled(false);
        convert(Strip::Never);
    } else {
        m_convert->setEnabled(true);
    }
    if (!nested)
        m_progress->hide();
}

void ConversionPage::hideStrip(Fill fill)
{
    m_progress->hide();
    if (fill == Fill::Reset)
        m_host.resetProgress();
    m_stop->hide();
}

void ConversionPage::clear()
{
    // A conversion of the old text must not go on filling the emptied pinyin box.
    m_driver->stop();
    m_text1->clear();
    m_text2->clear();
}

void ConversionPage::manualClicked()
{
    m_convert->setEnabled(m_manual->isChecked());
    m_progress->hide();
}

void ConversionPage::stopClicked()
{
    m_driver->stop();
    m_stop->hide();
}

bool ConversionPage::isAutomatic() const
{
    return m_automatic->isChecked();
}

QString ConversionPage::askForReading(QChar character, const QStringList &readings, const QString &before,
                                      const QString &after)
{
    ChoosePinyinDialog dialog(character, readings, before, after, &m_window);
    connect(&dialog, &ChoosePinyinDialog::automaticRecognitionChosen, this, [this] {
        // From the next character on, and in later conversions, the pair table decides.
        m_window.conversionSettings().polyphone = PolyphoneMode::Automatic;
        StoredModes::writePolyphoneMode(m_settings, PolyphoneMode::Automatic);
    });
    connect(&dialog, &ChoosePinyinDialog::abortRequested, this, [this] {
        m_driver->stop();
        m_stop->hide();
    });
    m_window.runSkinnedDialog(dialog);
    if (const auto answer = dialog.answer())
        m_lastAnswer = *answer;
    return m_lastAnswer;
}
