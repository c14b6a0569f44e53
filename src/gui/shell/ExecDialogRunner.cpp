/*
 * Runs the dialog's own modal loop and returns its exec() result.
 */
#include "gui/shell/ExecDialogRunner.h"

#include <QDialog>

int ExecDialogRunner::run(QDialog &dialog)
{
    return dialog.exec();
}
