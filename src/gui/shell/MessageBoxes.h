#pragma once

#include <QString>

class QWidget;

// Every message box of the program goes through this interface, so that tests can
// replace it and no test ever waits on a real modal box.
class MessageBoxes
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    virtual ~MessageBoxes() = default;

    // Shows a modal box and returns the button the user pressed; closing the box with
    // its close button or Esc answers Cancel, or No where there is no Cancel.
    virtual Answer show(QWidget *parent, const QString &title, const QString &text, Icon icon, Buttons buttons) = 0;
};
