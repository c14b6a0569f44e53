#pragma once

#include <QElapsedTimer>

// Lets pending events run now and then during a long loop on the window's thread, so that
// 停止, typing and painting stay live. Called before every character, millions of times a
// second, it reads the clock only every 64th call (a few microseconds apart) and lets
// events run when the interval has passed since they last did.
class EventYield final
{
public:
    // Events run at least this often: 停止 answers within it.
    static constexpr int kIntervalMs = 20;

    EventYield() { m_sinceYield.start(); }

    // True when events ran.
    bool yield();
    // Lets events run now, whatever the interval.
    void yieldNow();
    // The interval starts again now: after a modal question, or when a loop begins.
    void restart();
    // Tests make events run at every call with 0.
    void setInterval(int milliseconds) { m_intervalMs = milliseconds; }

private:
    QElapsedTimer m_sinceYield;
    int m_callsSinceClock = 0;
    int m_intervalMs = kIntervalMs;
};
