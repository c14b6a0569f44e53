#include "gui/documents/RichTextBox.h"

#include <functional>

#include <QFontInfo>
#include <QHash>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/text/TextDecoding.h"

namespace {

CharFormat formatOf(const QTextCharFormat &charFormat, const QFont &boxFont)
{
    const QFont font = charFormat.font().resolve(boxFont);
    const QFontInfo shown(font);
    CharFormat format;
    format.fontFamily = shown.family();
    format.pointSize = shown.pointSizeF();
    format.bold = font.bold();
    format.italic = font.italic();
    format.underline = font.underline();
    if (charFormat.hasProperty(QTextFormat::ForegroundBrush) && charFormat.foreground().style() != Qt::NoBrush)
        format.colour = charFormat.foreground().color().rgb() & 0xFFFFFF;
    return format;
}

QTextCharFormat charFormatOf(const CharFormat &format)
{
    QTextCharFormat charFormat;
    if (!format.fontFamily.isEmpty())
        charFormat.setFontFamilies({format.fontFamily});
    if (format.pointSize > 0)
        charFormat.setFontPointSize(format.pointSize);
    if (format.bold)
        charFormat.setFontWeight(QFont::Bold);
    if (format.italic)
        charFormat.setFontItalic(true);
    if (format.underline)
        charFormat.setFontUnderline(true);
    if (format.colour)
        charFormat.setForeground(QColor::fromRgb(*format.colour));
    return charFormat;
}

// Gives the runs of formats their formats in a document that holds their plain text,
// ranges of one format at a time. keepGoing is asked every few thousand runs with the
// runs done and their count; false ends the formatting there.
bool applyFormats(QTextDocument &document, const RichDocument &formats,
                  const std::function<bool(qsizetype, qsizetype)> &keepGoing)
{
    qsizetype runCount = 0;
    for (const RichParagraph &paragraph : formats.paragraphs)
        runCount += paragraph.runs.size();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    int position = 0;
    int rangeStart = 0;
    qsizetype runsDone = 0;
    const CharFormat *rangeFormat = nullptr;
    const auto applyRange = [&](int end) {
        if (rangeFormat && *rangeFormat != CharFormat() && end > rangeStart) {
            cursor.setPosition(rangeStart);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.setCharFormat(charFormatOf(*rangeFormat));
        }
    };
    bool finished = true;
    for (const RichParagraph &paragraph : formats.paragraphs) {
        for (const TextRun &run : paragraph.runs) {
            if (!rangeFormat || run.format != *rangeFormat) {
                applyRange(position);
                rangeStart = position;
                rangeFormat = &run.format;
            }
            position += int(run.text.size());
            if (++runsDone % 4096 == 0 && keepGoing && !keepGoing(runsDone, runCount)) {
                finished = false;
                break;
            }
        }
        if (!finished)
            break;
        position += 1; // the paragraph's end
    }
    if (finished)
        applyRange(position - 1);
    cursor.endEditBlock();
    return finished;
}

// Plain text with every line break as LF, as the box takes it.
QString withLineFeeds(const QString &text)
{
    QString lines;
    bool afterCr = false;
    TextDecoding::appendWithLineFeeds(lines, text, afterCr);
    return lines;
}

// Replaces the content the way QTextEdit::setPlainText does, which lets the box lay out
// a large text in steps while events run (a cursor's insertions into the box's document
// are laid out at once: 2 s instead of 0.3 s for two million characters), then gives the
// runs their formats. The box reports one change, when everything is in place: a handler
// of textChanged (the conversion page's) sees the whole new content.
void replaceContent(QTextEdit &box, const QString &text, const RichDocument *formats)
{
    {
        const QSignalBlocker blocker(&box);
        // setPlainText gives the whole text the format of the cursor's position.
        QTextCursor start = box.textCursor();
        start.clearSelection();
        box.setTextCursor(start);
        box.setCurrentCharFormat(QTextCharFormat());
        box.setPlainText(text);
        if (formats)
            applyFormats(*box.document(), *formats, {});
        box.moveCursor(QTextCursor::Start);
    }
    // The change the blocker kept back, once.
    emit box.textChanged();
}

} // namespace

RichDocument RichTextBox::documentOf(const QTextDocument &shown)
{
    const QTextDocument *document = &shown;
    const QFont boxFont = document->defaultFont();
    QHash<int, CharFormat> formats; // by the document's format index: one QFontInfo each
    RichDocument result;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        result.paragraphs.append(RichParagraph());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            auto known = formats.constFind(fragment.charFormatIndex());
            if (known == formats.constEnd())
                known = formats.insert(fragment.charFormatIndex(), formatOf(fragment.charFormat(), boxFont));
            const QStringList lines = fragment.text().split(QChar::LineSeparator);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    result.paragraphs.append(RichParagraph());
                if (lines[i].isEmpty())
                    continue;
                QList<TextRun> &runs = result.paragraphs.back().runs;
                if (!runs.isEmpty() && runs.back().format == *known)
                    runs.back().text += lines[i];
                else
                    runs.append({lines[i], *known});
            }
        }
    }
    return result;
}

void RichTextBox::load(QTextEdit &box, const RichDocument &document)
{
    replaceContent(box, document.plainText(), &document);
}

void RichTextBox::loadPlainText(QTextEdit &box, const QString &text)
{
    replaceContent(box, withLineFeeds(text), nullptr);
}

RichTextBox::DocumentSettings RichTextBox::settingsOf(const QTextEdit &box)
{
    const QTextDocument &document = *box.document();
    DocumentSettings settings;
    settings.defaultFont = document.defaultFont();
    settings.textOption = document.defaultTextOption();
    settings.margin = document.documentMargin();
    settings.indentWidth = document.indentWidth();
    settings.useDesignMetrics = document.useDesignMetrics();
    settings.styleSheet = document.defaultStyleSheet();
    settings.maximumBlockCount = document.maximumBlockCount();
    settings.undoRedo = document.isUndoRedoEnabled();
    return settings;
}

bool RichTextBox::fill(QTextDocument &document, const DocumentSettings &settings, const QString &text,
                       const RichDocument *formats, const std::function<bool(qsizetype, qsizetype)> &keepGoing)
{
    document.setDefaultFont(settings.defaultFont);
    document.setDefaultTextOption(settings.textOption);
    document.setDocumentMargin(settings.margin);
    document.setIndentWidth(settings.indentWidth);
    document.setUseDesignMetrics(settings.useDesignMetrics);
    document.setDefaultStyleSheet(settings.styleSheet);
    document.setMaximumBlockCount(settings.maximumBlockCount);
    // The new content cannot be undone, as with setPlainText.
    document.setUndoRedoEnabled(false);
    document.setPlainText(formats ? text : withLineFeeds(text));
    const bool finished = !formats || applyFormats(document, *formats, keepGoing);
    document.setUndoRedoEnabled(settings.undoRedo);
    return finished;
}

qsizetype RichTextBox::formatRanges(const RichDocument &document)
{
    qsizetype ranges = 0;
    const CharFormat *previous = nullptr;
    for (const RichParagraph &paragraph : document.paragraphs) {
        for (const TextRun &run : paragraph.runs) {
            if ((!previous || run.format != *previous) && run.format != CharFormat())
                ++ranges;
            previous = &run.format;
        }
    }
    return ranges;
}

void RichTextBox::adopt(QTextEdit &box, QTextDocument *document)
{
    {
        const QSignalBlocker blocker(&box);
        QTextDocument *old = box.document();
        // The box deletes a document of its own making; one it adopted before is its child.
        const bool adoptedBefore = old->parent() == &box;
        document->setParent(&box);
        box.setDocument(document);
        if (adoptedBefore)
            delete old;
        box.moveCursor(QTextCursor::Start);
    }
    emit box.textChanged();
}
