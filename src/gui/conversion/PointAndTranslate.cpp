#include "gui/conversion/PointAndTranslate.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "core/conversion/ReadingInContext.h"
#include "core/pinyin/SyllableStyler.h"
#include "core/dictionary/CharClass.h"
#include "core/dictionary/Dictionary.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "core/text/TextDecoding.h"
#include "gui/conversion/ReadingPopup.h"
#include "gui/shell/ToolPanel.h"

namespace {

constexpr int kHideAfterTicks = 7;

// Whether a point of the box's viewport lies on a character: inside a line of text and
// between the left edge of its first character and the right edge of its last. The
// padding round the text, the room after the end of a line and below the last line are
// not: a click there places the caret at the nearest character all the same.
bool landsOnCharacter(const QTextEdit &box, QPoint position)
{
    const QPointF inDocument =
        QPointF(position) + QPointF(box.horizontalScrollBar()->value(), box.verticalScrollBar()->value());
    return box.document()->documentLayout()->hitTest(inDocument, Qt::ExactHit) >= 0;
}

} // namespace

PointAndTranslate::PointAndTranslate(const Services &services, QObject *parent)
    : QObject(parent)
    , m_chineseBox(services.chineseBox)
    , m_viewport(services.chineseBox.viewport())
    , m_popup(services.popup)
    , m_toolPanel(services.toolPanel)
    , m_dictionary(services.dictionary)
    , m_settings(services.settings)
    , m_modes(services.modes)
    , m_layout(services.layout)
    , m_answers(services.answers)
    , m_timer(new QTimer(this))
{
    // The box has no menu of its own: the right button's release opens the edit menu.
    m_chineseBox.setContextMenuPolicy(Qt::NoContextMenu);
    m_viewport->setMouseTracking(true);
    m_viewport->installEventFilter(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &PointAndTranslate::tick);
    m_timer->start();
}

PointAndTranslate::~PointAndTranslate()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
}

bool PointAndTranslate::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the pointer kept from the start: while the box is being destroyed its
    // viewport still sends events, and the box can no longer be asked for it.
    if (watched == m_viewport) {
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
        m_chineseBox.setFocus();
        emit editMenuRequested(&m_chineseBox, m_chineseBox.viewport()->mapToGlobal(position));
        return;
    }
    if (SettingValue::containsFalse(m_settings.read(Settings::pointAndTranslate)))
        return;
    m_toolPanel.setIdleTicks(0);

    // The character after the caret; a drag selection's caret is where it starts. A click
    // shows it only when it lands on a character; a drag may end anywhere.
    const QTextCursor cursor = m_chineseBox.textCursor();
    const int caret = cursor.selectionStart();
    const QTextDocument &document = *m_chineseBox.document();
    const bool atEnd = caret >= document.characterCount() - 1;
    const QChar c = atEnd ? QChar() : document.characterAt(caret);
    // A character beyond the basic plane is both halves of its pair; a hanzi GBK cannot
    // hold is shown when the rare characters' table reads it.
    QString character(c);
    if (c.isHighSurrogate() && caret + 1 < document.characterCount() - 1
        && document.characterAt(caret + 1).isLowSurrogate())
        character += document.characterAt(caret + 1);
    const bool onCharacter = cursor.hasSelection() || landsOnCharacter(m_chineseBox, position);
    const bool shown = onCharacter && !atEnd && c != QChar::ParagraphSeparator
        && (charClass(c, ClassRule::Narrow) == CharClass::Other || m_dictionary.rareReading(character));
    if (!shown) {
        m_timer->stop();
        m_popup.hide();
        return;
    }
    m_timer->start();
    // 10 points right of and 20 points below the pointer, in the page that holds the
    // pop-up.
    const qreal pixelsPerPoint = m_chineseBox.logicalDpiX() / 72.0;
    QPoint where = m_chineseBox.viewport()->mapTo(m_popup.parentWidget(), position);
    where += QPoint(qRound(10 * pixelsPerPoint), qRound(20 * pixelsPerPoint));
    // The conversion's input has CR LF where the box has a paragraph break.
    const QString plain = m_chineseBox.toPlainText();
    const qsizetype inInput = caret + QStringView(plain).first(caret).count(QLatin1Char('\n'));
    QString text = character;
    if (const auto reading = ReadingInContext::at(m_dictionary, m_modes, m_layout ? m_layout() : Layout::FullPinyin,
                                                  TextDecoding::withCrLf(plain), inInput, m_answers))
        text += SyllableStyler(m_modes.style).styled(*reading);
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
