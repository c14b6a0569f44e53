#pragma once

#include <QPointer>
#include <QWidget>

// Gives the keyboard focus back, when it goes out of scope, to the widget that had it when
// it was made, and activates that widget's window. A window manager does this when a
// modal dialog closes; without one nobody does, and the user's typing would go nowhere.
//   { FocusReturn back(&mainWindow); dialog.exec(); }   // Text1 has the focus again
class FocusReturn final
{
public:
    // The widget with the application's focus; when no widget has it (no window is
    // active), the one that had it last in fallback's window.
    explicit FocusReturn(QWidget *fallback = nullptr);
    ~FocusReturn();
    Q_DISABLE_COPY_MOVE(FocusReturn)

private:
    QPointer<QWidget> m_widget;
};
