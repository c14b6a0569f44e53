/*
 * Gives a dialog a fixed-size frame that has only a title and a close box, and centres its outer
 * frame on the available area of the dialog's screen.
 */
#include "gui/documents/FileDialogFrame.h"

#include <QDialog>
#include <QLayout>
#include <QScreen>

namespace FileDialogFrame {

void setUp(QDialog &dialog)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint);
    if (dialog.layout())
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void centreOnScreen(QDialog &dialog)
{
    if (QScreen *screen = dialog.screen()) {
        // The frame geometry includes the title bar and border, so the whole window is centred and
        // not only its client area.
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
}

} // namespace FileDialogFrame
