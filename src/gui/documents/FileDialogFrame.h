#pragma once

class QDialog;

// What both file dialogs look like as windows: a fixed border without minimise and
// maximise boxes, centred on the screen when shown.
namespace FileDialogFrame {

void setUp(QDialog &dialog);
void centreOnScreen(QDialog &dialog);

} // namespace FileDialogFrame
