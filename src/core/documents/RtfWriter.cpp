#include "core/documents/RtfWriter.h"

#include <QHash>

#include "core/text/GbkCodec.h"

namespace {

void appendUnicode(QByteArray &out, char16_t unit)
{
    // \uN takes a signed 16-bit number: U+4E2D is \u20013, U+D840 is \u-10176. Written
    // digit by digit: once a character, a number made as a string of its own would cost
    // more than all the rest.
    char buffer[10];
    char *end = buffer + sizeof buffer;
    char *p = end;
    *--p = '?';
    int value = unit < 0x8000 ? int(unit) : 0x10000 - int(unit);
    do {
        *--p = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (unit >= 0x8000)
        *--p = '-';
    *--p = 'u';
    *--p = '\\';
    out.append(p, end - p);
}

void appendText(QByteArray &out, QStringView text)
{
    char16_t previous = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' && previous == ' ')
            out += "{}";
        previous = u;
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else {
            appendUnicode(out, u);
        }
    }
}

// A font name in the code page of \fcharset134, so that readers without \u read it too;
// ";" ends a name in the table and is written as a byte.
void appendFontName(QByteArray &out, const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        if (u == ';' || u == '\\' || u == '{' || u == '}') {
            out += "\\'" + QByteArray::number(u, 16);
            continue;
        }
        if (u >= 0x20 && u < 0x7F) {
            out += char(u);
            continue;
        }
        const QByteArray bytes =
            u >= 0x80 ? GbkCodec::encodeExactly(name.sliced(i, 1)).value_or(QByteArray()) : QByteArray();
        if (bytes.size() == 2) {
            for (const char b : bytes)
                out += "\\'" + QByteArray::number(static_cast<unsigned char>(b), 16);
        } else {
            appendUnicode(out, u);
        }
    }
}

} // namespace

RtfWriter::Page RtfWriter::pageHolding(qsizetype columns, double pointSize)
{
    constexpr int kCentimetre = 567;
    const double lineTwips = double(columns) * pointSize * 10; // half an em: 10 twips a point
    Page page;
    if (lineTwips <= page.width - 2 * page.margin)
        return page;
    std::swap(page.width, page.height);
    if (lineTwips > page.width - 2 * page.margin) {
        // A little room to spare: a word processor does not set a line on the margin itself.
        const int margin = int((page.width - lineTwips) / 2) - 20;
        page.margin = qMax(kCentimetre, margin);
    }
    return page;
}

QByteArray RtfWriter::write(const RichDocument &document)
{
    return write(document, Options());
}

QByteArray RtfWriter::write(const RichDocument &document, const Options &options)
{
    // The tables in the order of first use; the numbers of their entries.
    QStringList families;
    QHash<QString, qsizetype> familyNumbers;
    QList<quint32> colours;
    QHash<quint32, qsizetype> colourNumbers;
    qsizetype textSize = 0;
    for (const RichParagraph &paragraph : document.paragraphs) {
        for (const TextRun &run : paragraph.runs) {
            textSize += run.text.size();
            const QString &family = run.format.fontFamily;
            if (!family.isEmpty() && !familyNumbers.contains(family)) {
                familyNumbers.insert(family, families.size());
                families.append(family);
            }
            if (run.format.colour && !colourNumbers.contains(*run.format.colour)) {
                colours.append(*run.format.colour);
                colourNumbers.insert(*run.format.colour, colours.size()); // entry 0 is automatic
            }
        }
    }

    QByteArray out;
    out.reserve(256 + textSize * 2 + document.paragraphs.size() * 32);
    out += "{\\rtf1\\ansi\\ansicpg936\\uc1";
    if (!families.isEmpty()) {
        out += "{\\fonttbl";
        for (qsizetype f = 0; f < families.size(); ++f) {
            out += "{\\f" + QByteArray::number(f) + "\\fnil\\fcharset134 ";
            appendFontName(out, families[f]);
            out += ";}";
        }
        out += '}';
    }
    if (!colours.isEmpty()) {
        out += "{\\colortbl;"; // entry 0 is the automatic colour
        for (const quint32 rgb : colours)
            out += "\\red" + QByteArray::number((rgb >> 16) & 0xFF) + "\\green" + QByteArray::number((rgb >> 8) & 0xFF)
                + "\\blue" + QByteArray::number(rgb & 0xFF) + ';';
        out += '}';
    }
    if (options.page) {
        const Page &page = *options.page;
        const QByteArray margin = QByteArray::number(page.margin);
        out += "\\paperw" + QByteArray::number(page.width) + "\\paperh" + QByteArray::number(page.height)
            + "\\margl" + margin + "\\margr" + margin + "\\margt" + margin + "\\margb" + margin;
        if (page.landscape())
            out += "\\landscape";
    }
    out += "\r\n";

    for (qsizetype p = 0; p < document.paragraphs.size(); ++p) {
        const RichParagraph &paragraph = document.paragraphs[p];
        // \keepn keeps this paragraph on the page of the next.
        if (options.keepLinePairs)
            out += p % 2 == 0 ? "\\pard\\keepn " : "\\pard ";
        for (const TextRun &run : paragraph.runs) {
            const CharFormat &f = run.format;
            out += "{\\plain";
            if (!f.fontFamily.isEmpty()) {
                // \f is the font of Latin text; \dbch\af the font of Chinese text, which
                // LibreOffice takes from there only.
                const QByteArray number = QByteArray::number(familyNumbers.value(f.fontFamily));
                out += "\\f" + number + "\\dbch\\af" + number;
            }
            const int halfPoints = qRound(f.pointSize * 2);
            if (halfPoints > 0)
                out += "\\fs" + QByteArray::number(halfPoints);
            if (f.bold)
                out += "\\b";
            if (f.italic)
                out += "\\i";
            if (f.underline)
                out += "\\ul";
            if (f.colour)
                out += "\\cf" + QByteArray::number(colourNumbers.value(*f.colour));
            out += ' ';
            appendText(out, run.text);
            out += '}';
        }
        out += "\\par\r\n";
    }
    out += '}';
    return out;
}
