#include "gui/documents/RichTextBox.h"

#include <QFontInfo>
#include <QHash>
#include <QSignalBlocker>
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

// Replaces the content the way QTextEdit::setPlainText does, which lets the box lay out
// a large text in steps while events run (a cursor's insertions into the box's document
// are laid out at once: 2 s instead of 0.3 s for two million characters), then gives the
// runs their formats, ranges of one format at a time. The box reports one change, when
// everything is in place: a handler of textChanged (the conversion page's) sees the
// whole new content.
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
        if (formats) {
            QTextCursor cursor(box.document());
            cursor.beginEditBlock();
            int position = 0;
            int rangeStart = 0;
            const CharFormat *rangeFormat = nullptr;
            const auto applyRange = [&](int end) {
                if (rangeFormat && *rangeFormat != CharFormat() && end > rangeStart) {
                    cursor.setPosition(rangeStart);
                    cursor.setPosition(end, QTextCursor::KeepAnchor);
                    cursor.setCharFormat(charFormatOf(*rangeFormat));
                }
            };
            for (const RichParagraph &paragraph : formats->paragraphs) {
                for (const TextRun &run : paragraph.runs) {
                    if (!rangeFormat || run.format != *rangeFormat) {
                        applyRange(position);
                        rangeStart = position;
                        rangeFormat = &run.format;
                    }
                    position += int(run.text.size());
                }
                position += 1; // the paragraph's end
            }
            applyRange(position - 1);
            cursor.endEditBlock();
        }
        box.moveCursor(QTextCursor::Start);
    }
    // The change the blocker kept back, once.
    emit box.textChanged();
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
    replaceContent(box, document.plainText(), &document);
}

void RichTextBox::loadPlainText(QTextEdit &box, const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    replaceContent(box, lines, nullptr);
}
