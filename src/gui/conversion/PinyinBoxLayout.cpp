#include "gui/conversion/PinyinBoxLayout.h"

#include <QTextBlock>
#include <QTextBlockFormat>

PinyinBoxLayout::PinyinBoxLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{
}

QRectF PinyinBoxLayout::blockBoundingRect(const QTextBlock &block) const
{
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    // The box paints each line under the one before by this height, and finds the line
    // under the mouse by it: the room is below the line's text.
    if (!rect.isNull()) {
        const qreal below = block.blockFormat().bottomMargin();
        if (below > 0)
            rect.setHeight(rect.height() + below);
    }
    return rect;
}
