#include "gui/conversion/GuiConversionHost.h"

#include <QCoreApplication>
#include <QFrame>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "gui/shell/DesignFonts.h"

namespace {

// The pinyin box's font for the layouts that need no alignment.
QFont proseFont()
{
    return DesignFonts::song(12);
}

} // namespace

GuiConversionHost::GuiConversionHost(Widgets widgets, Chooser chooser)
    : m_widgets(widgets)
    , m_chooser(std::move(chooser))
{
    m_sinceYield.start();
    m_sinceShown.start();
}

void GuiConversionHost::yieldToEvents()
{
    // Called before every character, 20 million times a second: the clock is read only
    // every 64th time (a few microseconds apart), and events run every kYieldIntervalMs.
    if (m_yieldIntervalMs > 0 && ++m_callsSinceClock < 64)
        return;
    m_callsSinceClock = 0;
    if (m_sinceYield.elapsed() < m_yieldIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_sinceYield.restart();
}

void GuiConversionHost::reportProgress(qsizetype done, qsizetype total)
{
    if (!m_widgets.progress || !m_widgets.fill || total <= 0)
        return;
    const int width = int(done * m_stripArea.width() / total);
    if (width == m_fillWidth)
        return;
    m_fillWidth = width;
    m_widgets.fill->setGeometry(m_stripArea.left(), m_stripArea.top(), width, m_stripArea.height());
}

void GuiConversionHost::resetProgress()
{
    m_fillWidth = 0;
    if (m_widgets.fill)
        m_widgets.fill->resize(0, m_widgets.fill->height());
}

void GuiConversionHost::clearOutput(Layout layout)
{
    // The strip's inner area, read once a conversion rather than at every character.
    if (m_widgets.progress)
        m_stripArea = m_widgets.progress->contentsRect();
    m_afterCr = false;
    m_pending.clear();
    m_sinceShown.restart();
    QTextEdit *box = m_widgets.output;
    box->clear();
    // The above/below layout lines characters up under their syllables: only a font in
    // which a hanzi is exactly two pinyin letters wide keeps them there.
    const QFont font = layout == Layout::AboveBelow ? DesignFonts::mono(16) : proseFont();
    if (box->document()->defaultFont() != font)
        box->document()->setDefaultFont(font);
    box->setLineWrapMode(layout == Layout::AboveBelow ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

void GuiConversionHost::appendOutput(QStringView text)
{
    // A CR alone and CR LF are both one line break in the box.
    m_pending.reserve(m_pending.size() + text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\n') && m_afterCr) {
            m_afterCr = false;
            continue;
        }
        m_afterCr = c == QLatin1Char('\r');
        m_pending += m_afterCr ? QChar(QLatin1Char('\n')) : c;
    }
    if (m_sinceShown.elapsed() >= m_showIntervalMs)
        flushOutput();
}

void GuiConversionHost::flushOutput()
{
    m_sinceShown.restart();
    if (m_pending.isEmpty())
        return;
    QTextEdit *box = m_widgets.output;
    if (box->document()->isEmpty()) {
        // Into an empty box the whole text goes ten times faster this way than through
        // a cursor (the box lays the text out once instead of block by block).
        box->setPlainText(m_pending);
    } else {
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        end.beginEditBlock();
        end.insertText(m_pending);
        end.endEditBlock();
    }
    m_pending.clear();
}

QString GuiConversionHost::choosePinyin(QChar character, const QList<QStringView> &readings, QStringView before,
                                        QStringView after)
{
    QStringList items;
    for (QStringView r : readings)
        items << r.toString();
    const QString answer = m_chooser ? m_chooser(character, items, before.toString(), after.toString()) : QString();
    m_sinceYield.restart();
    return answer;
}
