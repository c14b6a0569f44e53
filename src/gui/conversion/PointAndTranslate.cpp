#include "gui/conversion/PointAndTranslate.h"

#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "core/dictionary/CharClass.h"
#include "core/dictionary/Dictionary.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "gui/conversion/ReadingPopup.h"
#include "gui/shell/ToolPanel.h"

namespace {

constexpr int kHideAfterTicks = 7;

} // namespace

PointAndTranslate::PointAndTranslate(QTextEdit &text1, ReadingPopup &popup, ToolPanel &toolPanel,
                                     const Dictionary &dictionary, const IniFile &settings, ShowEditMenu showEditMenu,
                                     QObject *parent)
    : QObject(parent)
    , m_text1(text1)
    , m_popup(popup)
    , m_toolPanel(toolPanel)
    , m_dictionary(dictionary)
    , m_settings(settings)
    , m_showEditMenu(std::move(showEditMenu))
    , m_timer(new QTimer(this))
{
    // The box has no menu of its own: the right button's release opens the edit menu.
    m_text1.setContextMenuPolicy(Qt::NoContextMenu);
    m_text1.viewport()->setMouseTracking(true);
    m_text1.viewport()->installEventFilter(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &PointAndTranslate::tick);
    m_timer->start();
}

bool PointAndTranslate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text1.viewport()) {
        if (event->type() == QEvent::MouseMove) {
            m_pointer = static_cast<QMouseEvent *>(event)->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            m_pointer = mouse->position().toPoint();
            // Once the box has handled the release and placed its caret and selection.
            QMetaObject::invokeMethod(
                this, [this, button = mouse->button(), at = m_pointer] { buttonReleased(button, at); },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void PointAndTranslate::buttonReleased(Qt::MouseButton button, QPoint position)
{
    if (button == Qt::RightButton) {
        m_text1.setFocus();
        if (m_showEditMenu)
            m_showEditMenu(m_text1, m_text1.viewport()->mapToGlobal(position));
        return;
    }
    if (SettingValue::containsFalse(m_settings.read(Settings::pointAndTranslateInMainWindow)))
        return;
    m_toolPanel.setIdleTicks(0);

    // The character after the caret; a drag selection's caret is where it starts.
    const QTextCursor cursor = m_text1.textCursor();
    const int caret = cursor.selectionStart();
    const QTextDocument &document = *m_text1.document();
    const bool atEnd = caret >= document.characterCount() - 1;
    const QChar c = atEnd ? QChar() : document.characterAt(caret);
    const bool shown = !atEnd && charClass(c, ClassRule::Narrow) == CharClass::Other && c != QChar::ParagraphSeparator;
    if (!shown) {
        m_timer->stop();
        m_popup.hide();
        return;
    }
    m_timer->start();
    // 10 points right of and 20 points below the pointer, in the page that holds the
    // pop-up.
    const qreal pixelsPerPoint = m_text1.logicalDpiX() / 72.0;
    QPoint where = m_text1.viewport()->mapTo(m_popup.parentWidget(), position);
    where += QPoint(qRound(10 * pixelsPerPoint), qRound(20 * pixelsPerPoint));
    QString text(c);
    if (const auto reading = m_dictionary.lookUpReadingWindow(c))
        text += *reading;
    m_popup.showText(text, where);
}

void PointAndTranslate::tick()
{
    m_toolPanel.setIdleTicks(m_toolPanel.idleTicks() + 1);
    if (m_toolPanel.idleTicks() >= kHideAfterTicks) {
        m_popup.hide();
        m_timer->stop();
        m_toolPanel.setIdleTicks(0);
    }
}
