#pragma once

#include "core/documents/RichDocument.h"

class QTextEdit;

// A text box's content as a document model and back, for the RTF export and the import.
class RichTextBox final
{
public:
    // The box's text with the format it shows: where a piece of text has no font of its
    // own, the box's font, named as the face that is drawn ("Noto Sans CJK SC" where
    // 宋体 is not installed) in points. A line break inside a paragraph starts a new one.
    static RichDocument documentOf(const QTextEdit &box);

    // Replaces the whole content of the box by the document; the box reports one change
    // (textChanged once, with the new content complete) and lays a large text out in
    // steps while events run. What a run does not give (no font, no size) stays the
    // box's. The replaced text cannot be brought back with undo.
    static void load(QTextEdit &box, const RichDocument &document);
    // The same for plain text (LF, CR LF or CR line breaks), in the box's own format.
    static void loadPlainText(QTextEdit &box, const QString &text);
};
