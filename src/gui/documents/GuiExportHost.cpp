#include "gui/documents/GuiExportHost.h"

#include <QCoreApplication>
#include <QFrame>

GuiExportHost::GuiExportHost(Widgets widgets)
    : m_widgets(widgets)
{
    m_sinceYield.start();
}

void GuiExportHost::begin()
{
    m_stopped = false;
    m_active = true;
    m_callsSinceClock = 0;
    m_sinceYield.restart();
    m_stripWasHidden = m_widgets.progress->isHidden();
    m_stopWasHidden = m_widgets.stopButton->isHidden();
    showStrip();
    // The strip's inner area, read once a walk rather than at every character.
    m_stripArea = m_widgets.progress->contentsRect();
    m_fillWidth = 0;
    m_widgets.fill->setGeometry(m_stripArea.left(), m_stripArea.top(), 0, m_stripArea.height());
}

void GuiExportHost::end()
{
    m_active = false;
    m_widgets.fill->resize(0, m_widgets.fill->height());
    m_widgets.progress->setHidden(m_stripWasHidden);
    m_widgets.stopButton->setHidden(m_stopWasHidden);
}

void GuiExportHost::showStrip()
{
    m_widgets.progress->show();
    m_widgets.stopButton->show();
}

bool GuiExportHost::keepGoing()
{
    if (m_stopped)
        return false;
    // Called before every character, millions of times a second: the clock is read only
    // every 64th time (a few microseconds apart), and events run every kYieldIntervalMs.
    if (m_yieldIntervalMs > 0 && ++m_callsSinceClock < 64)
        return true;
    m_callsSinceClock = 0;
    if (m_sinceYield.elapsed() < m_yieldIntervalMs)
        return true;
    QCoreApplication::processEvents();
    m_sinceYield.restart();
    if (m_stopped)
        return false;
    // A conversion that typing started during the yield hid the strip and 停止 when it
    // ended, and took the fill back to zero.
    if (m_active && (m_widgets.progress->isHidden() || m_widgets.stopButton->isHidden()))
        showStrip();
    m_fillWidth = -1;
    return true;
}

void GuiExportHost::reportProgress(qsizetype done, qsizetype total)
{
    if (total <= 0)
        return;
    const int width = int(done * m_stripArea.width() / total);
    if (width == m_fillWidth)
        return;
    m_fillWidth = width;
    m_widgets.fill->setGeometry(m_stripArea.left(), m_stripArea.top(), width, m_stripArea.height());
}
