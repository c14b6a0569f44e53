#include "gui/documents/GuiExportHost.h"

#include <QFrame>

GuiExportHost::GuiExportHost(Widgets widgets)
    : m_widgets(widgets)
    , m_fill(widgets.progress, widgets.fill)
{
}

void GuiExportHost::begin()
{
    m_stopped = false;
    m_active = true;
    m_events.restart();
    m_stripWasHidden = m_widgets.progress->isHidden();
    m_stopWasHidden = m_widgets.stopButton->isHidden();
    showStrip();
    // The strip's inner area, read once a walk rather than at every character.
    m_fill.measure();
    m_fill.placeAtStart();
}

void GuiExportHost::end()
{
    m_active = false;
    m_fill.reset();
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
    if (!m_events.yield())
        return true;
    return afterEvents();
}

bool GuiExportHost::keepWaiting()
{
    if (m_stopped)
        return false;
    m_events.yieldNow();
    return afterEvents();
}

bool GuiExportHost::afterEvents()
{
    if (m_stopped)
        return false;
    // A conversion that typing started during the yield hid the strip and 停止 when it
    // ended, and took the fill back to zero.
    if (m_active && (m_widgets.progress->isHidden() || m_widgets.stopButton->isHidden()))
        showStrip();
    m_fill.forget();
    return true;
}

void GuiExportHost::reportProgress(qsizetype done, qsizetype total)
{
    m_fill.show(done, total);
}
