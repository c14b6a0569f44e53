#pragma once

#include <QString>

#include "core/documents/RichDocument.h"

// A document as readable text, for fixtures with their expected reading beside them:
// a line "¶" starts each paragraph, then a line per run with its format in brackets
// (family, size in points, b i u, colour; "-" for what is not given) and its text.
//   ¶
//   [Arial 12 b #ff0000] bold red
// Characters that would not show are written \u{XXXX}: the tab, a no-break space,
// U+FFFD.
inline QString dumpRichDocument(const RichDocument &document)
{
    QString out;
    for (const RichParagraph &paragraph : document.paragraphs) {
        out += QStringLiteral("¶\n");
        for (const TextRun &run : paragraph.runs) {
            const CharFormat &f = run.format;
            out += QLatin1Char('[') + (f.fontFamily.isEmpty() ? QStringLiteral("-") : f.fontFamily) + QLatin1Char(' ')
                + (f.pointSize > 0 ? QString::number(f.pointSize) : QStringLiteral("-"));
            if (f.bold)
                out += QStringLiteral(" b");
            if (f.italic)
                out += QStringLiteral(" i");
            if (f.underline)
                out += QStringLiteral(" u");
            if (f.colour)
                out += QStringLiteral(" #%1").arg(*f.colour, 6, 16, QLatin1Char('0'));
            out += QStringLiteral("] ");
            for (const QChar c : run.text) {
                const char16_t u = c.unicode();
                if (u < 0x20 || u == 0xA0 || u == 0x2011 || u == 0x200C || u == 0x200D || u == 0xFFFD
                    || (u >= 0x2002 && u <= 0x2005))
                    out += QStringLiteral("\\u{%1}").arg(int(u), 4, 16, QLatin1Char('0'));
                else
                    out += c;
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}
