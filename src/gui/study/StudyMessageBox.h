#pragma once

#include "core/study/StudyMessage.h"
#include "gui/shell/MessageBoxes.h"

class QWidget;

// Shows a message of the study rules through the program's message boxes.
class StudyMessageBox final
{
public:
    // True when the user chose OK or Yes; what matters for a question.
    static bool show(MessageBoxes &boxes, QWidget *parent, const StudyMessage &message);
};
