#pragma once

class QPlainTextEdit;
class QTextEdit;
class QWidget;

// A text box of the window's pages (Text1, text2, text3 …): plain text in 宋体 12 pt;
// pasted formatting is dropped.
QTextEdit *newPlainTextBox(const char *objectName, QWidget *parent);
// The same look for a box of a class of its own.
void setUpPlainTextBox(QTextEdit &box, const char *objectName);
void setUpPlainTextBox(QPlainTextEdit &box, const char *objectName);
