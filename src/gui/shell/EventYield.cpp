/*
 * Counts calls and checks the clock only every 64th call. With an interval of 0 every call reads
 * the clock and runs events, since no elapsed time is below zero.
 */
#include "gui/shell/EventYield.h"

#include <QCoreApplication>

bool EventYield::yield()
{
    if (m_intervalMs > 0 && ++m_callsSinceClock < 64)
        return false;
    m_callsSinceClock = 0;
    if (m_sinceYield.elapsed() < m_intervalMs)
        return false;
    QCoreApplication::processEvents();
    m_sinceYield.restart();
    return true;
}

void EventYield::yieldNow()
{
    QCoreApplication::processEvents();
    restart();
}

void EventYield::restart()
{
    m_callsSinceClock = 0;
    m_sinceYield.restart();
}
