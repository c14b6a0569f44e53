#pragma once

#include <QString>

#include "core/documents/DocumentFormats.h"

class MessageBoxes;
class QTextEdit;
class QWidget;

// SavePinyinFile: writes the pinyin box text2 to the path the save dialog confirmed, as
// plain text or RTF by the path's final extension (".txt", ".rtf", in any case), else in
// the format of the menu entry that opened the dialog. The file is written through
// QSaveFile: a write that fails leaves the file that was there whole and shows a message
// naming the file and the reason. Plain text is GBK with CR LF line breaks and one CR LF
// at the end; when GBK cannot hold every character it is UTF-8 with a byte-order mark,
// and a message says so. Returns whether the file was written.
bool savePinyinFile(const QTextEdit &pinyinBox, const QString &path, const DocumentFormat &entry,
                    MessageBoxes &messageBoxes, QWidget *parent);
