#pragma once

class QFrame;
class QPushButton;

// The controls of the main window that a long task (a conversion, an export) shows while
// it runs: the progress strip picProgress with its fill picFill, and 停止 (Command3).
struct TaskControls final
{
    QFrame *progressStrip = nullptr;
    QFrame *progressFill = nullptr; // inside the strip
    QPushButton *stopButton = nullptr;
};
