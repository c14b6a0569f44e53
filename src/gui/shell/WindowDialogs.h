#pragma once

class QDialog;
class QWidget;

// How a feature opens a window of the main window's: modal, with the skin applied, and
// always-on-top released first where the window is a new one the user asked for.
class WindowDialogs
{
public:
    virtual ~WindowDialogs() = default;

    // ReleaseTopmost, the skin, then the dialog run modally; afterwards the focus is back
    // where it was. Returns the dialog's result.
    virtual int runDialog(QDialog &dialog) = 0;
    // The same without ReleaseTopmost, for a dialog that a running task opens or that one
    // of the main window's dialogs opens.
    virtual int runSkinnedDialog(QDialog &dialog) = 0;
    // When 顶层显示 is ticked, unticks it and makes the window a normal window again.
    virtual void releaseTopmost() = 0;
    // The main window: the parent of dialogs and message boxes.
    virtual QWidget *window() = 0;
};
