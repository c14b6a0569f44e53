#pragma once

#include "gui/shell/MessageBoxes.h"

// Message boxes shown with QMessageBox.
class QtMessageBoxes final : public MessageBoxes
{
public:
    Answer show(QWidget *parent, const QString &title, const QString &text, Icon icon, Buttons buttons) override;
};
