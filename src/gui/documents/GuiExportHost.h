#pragma once

#include "core/documents/ExportHost.h"
#include "gui/shell/EventYield.h"
#include "gui/shell/ProgressFill.h"

class QFrame;
class QWidget;

// The window's side of the page and document exports: while the walk runs, the progress
// strip and 停止 show, pending events run every few milliseconds (so 停止, typing and
// painting stay live over a long text) and the red fill moves with the walk.
//
// Typing in automatic mode may start a conversion inside the export's yield; when it ends
// it hides the strip and 停止, which come back at the next yield. An export started during
// a conversion's yield leaves the strip and 停止 as it found them.
class GuiExportHost final : public ExportHost
{
public:
    // Events run at least this often during a walk: 停止 answers within it.
    static constexpr int kYieldIntervalMs = EventYield::kIntervalMs;

    struct Widgets
    {
        QFrame *progress = nullptr; // picProgress
        QFrame *fill = nullptr; // picFill, inside it
        QWidget *stopButton = nullptr; // Command3 停止
    };

    explicit GuiExportHost(Widgets widgets);

    // Before a walk: 停止 not pressed, the fill at the start, the strip and 停止 shown.
    void begin();
    // After it, however it ended: the strip and 停止 as begin() found them, the fill empty.
    void end();
    // 停止: the walk ends before its next character.
    void stop() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

    bool keepGoing() override;
    // For a loop that waits on another thread rather than walking: lets pending events
    // run now, and answers as keepGoing() does.
    bool keepWaiting();
    void reportProgress(qsizetype done, qsizetype total) override;

    // How often events run; tests make it happen at every character.
    void setYieldInterval(int milliseconds) { m_events.setInterval(milliseconds); }

private:
    void showStrip();
    bool afterEvents();

    Widgets m_widgets;
    EventYield m_events;
    ProgressFill m_fill;
    bool m_stopped = false;
    bool m_active = false;
    bool m_stripWasHidden = true;
    bool m_stopWasHidden = true;
};
