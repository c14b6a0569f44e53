#pragma once

#include <QPlainTextDocumentLayout>

// The pinyin box's layout. A plain-text layout lays out only the lines it shows and the
// ones an edit touches; the rich-text one would place every line below an edit again, so
// that a keystroke in the middle of a megabyte cost the box tens of milliseconds for each
// place the output changed. Unlike the plain-text layout, this one keeps the room a
// line's block format asks for below it (the above/below layout's space after each line
// of characters).
class PinyinBoxLayout final : public QPlainTextDocumentLayout
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinyinBoxLayout)

public:
    explicit PinyinBoxLayout(QTextDocument *document);

    QRectF blockBoundingRect(const QTextBlock &block) const override;
};
