/*
 * Records each dialog's object name, then returns the test handler's result or Rejected.
 */
#include "support/FakeDialogRunner.h"

#include <QDialog>

int FakeDialogRunner::run(QDialog &dialog)
{
    m_ran.append(dialog.objectName());
    return m_handler ? m_handler(dialog) : QDialog::Rejected;
}
