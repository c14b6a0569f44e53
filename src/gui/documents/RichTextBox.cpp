#include "gui/documents/RichTextBox.h"

#include <QFontInfo>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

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

// Replaces the content in one edit block without recording it for undo: a large import
// would otherwise keep the old text and the new one in memory.
template <typename Fill> void replaceContent(QTextEdit &box, Fill fill)
{
    QTextDocument *document = box.document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    cursor.setCharFormat(QTextCharFormat());
    fill(cursor);
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
    box.moveCursor(QTextCursor::Start);
}

} // namespace

RichDocument RichTextBox::documentOf(const QTextEdit &box)
{
    const QTextDocument *document = box.document();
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
    replaceContent(box, [&document](QTextCursor &cursor) {
        for (qsizetype p = 0; p < document.paragraphs.size(); ++p) {
            if (p > 0)
                cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            for (const TextRun &run : document.paragraphs[p].runs)
                cursor.insertText(run.text, charFormatOf(run.format));
        }
    });
}

void RichTextBox::loadPlainText(QTextEdit &box, const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    replaceContent(box, [&lines](QTextCursor &cursor) { cursor.insertText(lines); });
}
