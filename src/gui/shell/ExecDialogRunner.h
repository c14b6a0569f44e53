#pragma once

#include "gui/shell/DialogRunner.h"

// Runs a dialog with QDialog::exec().
class ExecDialogRunner final : public DialogRunner
{
public:
    int run(QDialog &dialog) override;
};
