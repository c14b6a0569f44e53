#pragma once

#include <functional>

#include <QFont>
#include <QString>
#include <QTextOption>

#include "core/documents/RichDocument.h"

class QTextDocument;
class QTextEdit;

// A text box's content as a document model and back, for the RTF export and the import.
class RichTextBox final
{
public:
    // A box's text (its document) with the format it shows: where a piece of text has no font of its
    // own, the box's font, named as the face that is drawn ("Noto Sans CJK SC" where
    // 宋体 is not installed) in points. A line break inside a paragraph starts a new one.
    static RichDocument documentOf(const QTextDocument &document);

    // Replaces the whole content of the box by the document; the box reports one change
    // (textChanged once, with the new content complete) and lays a large text out in
    // steps while events run. What a run does not give (no font, no size) stays the
    // box's. The replaced text cannot be brought back with undo.
    static void load(QTextEdit &box, const RichDocument &document);
    // The same for plain text (LF, CR LF or CR line breaks), in the box's own format.
    static void loadPlainText(QTextEdit &box, const QString &text);

    // What a document made for the box takes from the box's own: font, wrapping, margins.
    struct DocumentSettings
    {
        QFont defaultFont;
        QTextOption textOption;
        qreal margin = 0;
        qreal indentWidth = 0;
        bool useDesignMetrics = false;
        QString styleSheet;
        int maximumBlockCount = 0;
        bool undoRedo = true;
    };
    static DocumentSettings settingsOf(const QTextEdit &box);

    // load() and loadPlainText() in two halves, for a large import: fill() makes the
    // content in a document of its own, on any thread (no layout is made there);
    // keepGoing is asked now and then with the runs formatted so far and their count, and
    // false stops it (the document is then half made, and false returned). adopt() makes
    // that document the box's, on the window's thread: the box owns it, reports one
    // change and lays it out in steps while events run.
    static bool fill(QTextDocument &document, const DocumentSettings &settings, const QString &text,
                     const RichDocument *formats, const std::function<bool(qsizetype, qsizetype)> &keepGoing);
    static void adopt(QTextEdit &box, QTextDocument *document);

    // The stretches of one format that load() gives formats to: neighbouring runs of the
    // same format are one stretch, and the box's own format needs none.
    static qsizetype formatRanges(const RichDocument &document);
};
