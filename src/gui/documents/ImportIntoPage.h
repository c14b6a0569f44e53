#pragma once

#include <QString>

class GuiExportHost;
class MessageBoxes;
class QTextEdit;
class QWidget;

// ImportIntoPage: loads the file the open dialog confirmed into the box of the page that
// is showing (the caller picks the box). A file whose content starts with "{\rtf" is read
// as RTF with its formatting, whatever its name; any other as text: UTF-16 or UTF-8 by
// its byte-order mark, else UTF-8, else GBK. The box's whole content is replaced in one
// edit, so its change handling runs once, as for any edit.
//
// An RTF document of more formats than the box can lay out while the window stays
// answered (ImportReading::keepsFormats) comes in as its text alone, with a message.
//
// The file is read and its document made on a thread of their own (ImportReading). With
// progress, the window shows the strip meanwhile and stays answered, and 停止 ends the
// import with the box as it was; without, the caller's thread waits.
//
// A file that cannot be read, is larger than 64 MB, holds NUL bytes, is neither UTF-8 nor
// GBK, or is an RTF document cut short or nested too deep leaves the box as it was and
// gets a message naming the file and the reason. Returns whether the box was filled.
bool importIntoPage(const QString &path, QTextEdit &box, MessageBoxes &messageBoxes, QWidget *parent,
                    GuiExportHost *progress = nullptr);
