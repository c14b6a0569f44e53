/*
 * Converts between a RichDocument's paragraphs and a plain text split or joined at line breaks.
 */
#include "core/documents/RichDocument.h"

QString RichParagraph::text() const
{
    QString out;
    for (const TextRun &run : runs)
        out += run.text;
    return out;
}

QString RichDocument::plainText() const
{
    // Counting one unit per paragraph covers the newlines between them with one to spare, so a
    // single reserve is enough.
    qsizetype size = paragraphs.size();
    for (const RichParagraph &paragraph : paragraphs)
        for (const TextRun &run : paragraph.runs)
            size += run.text.size();
    QString out;
    out.reserve(size);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        for (const TextRun &run : paragraphs[i].runs)
            out += run.text;
    }
    return out;
}

RichDocument RichDocument::fromPlainText(const QString &text, const CharFormat &format)
{
    RichDocument document;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // The loop runs one step past the end so the last line is kept. A CR LF pair is one break, so
    // "a\r\nb" gives "a" and "b", "a\n" gives "a" and an empty paragraph, and "" gives one empty
    // paragraph.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r'))
            continue;
        RichParagraph paragraph;
        if (i > start)
            paragraph.runs.append({text.sliced(start, i - start), format});
        document.paragraphs.append(std::move(paragraph));
        if (i + 1 < n && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return document;
}
