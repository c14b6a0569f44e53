/*
 * Gives the box's plain text, and its formatted runs through RichTextBox::documentOf.
 */
#include "gui/documents/PinyinBoxContent.h"

#include <QPlainTextEdit>

#include "gui/documents/RichTextBox.h"

QString PinyinBoxContent::plainText() const
{
    return m_box.toPlainText();
}

RichDocument PinyinBoxContent::document() const
{
    return RichTextBox::documentOf(*m_box.document());
}
