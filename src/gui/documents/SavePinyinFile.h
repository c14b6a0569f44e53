#pragma once

#include <QString>

#include "core/documents/DocumentFormats.h"

class MessageBoxes;
class PinyinContent;
class QWidget;

// SavePinyinFile: writes the pinyin (the box text2 as PinyinBoxContent reads it) to the
// path the save dialog confirmed, as plain text or RTF by the path's final extension
// (".txt", ".rtf", in any case), else in the format of the menu entry that opened the
// dialog. The file is written through QSaveFile: a write that fails leaves the file that
// was there whole and shows a message naming the file and the reason. Plain text is in
// the encoding chosen: UTF-8 with LF, or GBK with CR LF, where a character GBK cannot hold
// becomes "?" and a message says how many did. An RTF of the above/below layout keeps its
// line pairs whole on a page wide enough. Returns whether the file was written.
bool savePinyinFile(const PinyinContent &pinyin, const QString &path, const DocumentFormat &entry,
                    TextFile::Choice encoding, MessageBoxes &messageBoxes, QWidget *parent);
