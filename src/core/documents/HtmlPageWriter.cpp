/*
 * Streams the page export as a GBK-encoded HTML table. The constructor writes the head and opens
 * the first row, write turns each walk unit into one or two cells of pinyin over character, and
 * finish closes the table. Output collects in m_page and goes to the device in large pieces; a
 * failed write sets m_failed, which finish reports. m_counter counts the cells of the current row,
 * and rowBreakIfFull starts a new row once it reaches m_perRow.
 */
#include "core/documents/HtmlPageWriter.h"

#include <cmath>

#include <QIODevice>
#include <QLocale>

#include "core/text/GbkCodec.h"

namespace {

constexpr qint16 kUnrepresentable = 63;

const char kCellStart[] = "<td width='45' align='center'>";
const char kRowBreak[] = "</tr><tr>";

// The page is handed to the device in pieces of about this size.
constexpr qsizetype kFlushAt = 64 * 1024;

// Writes the code point as uppercase hexadecimal: 0xAC00 gives "&#xAC00;".
void appendReference(QByteArray &out, char32_t codePoint)
{
    out += "&#x";
    out += QByteArray::number(static_cast<quint32>(codePoint), 16).toUpper();
    out += ';';
}

// Text as GBK with the characters HTML gives a meaning escaped, and a character GBK
// cannot hold as a numeric reference: "a<b" -> "a&lt;b", "😀" -> "&#x1F600;". A lone
// half of a surrogate pair is no character at all and becomes U+FFFD.
void appendText(QByteArray &out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        switch (unit) {
        case u'<':
            out += "&lt;";
            continue;
        case u'>':
            out += "&gt;";
            continue;
        case u'&':
            out += "&amp;";
            continue;
        case u'"':
            out += "&quot;";
            continue;
        default:
            break;
        }
        // GbkCodec::code answers 63 for a character it cannot hold, so a real "?" is told apart by
        // its unit. Codes 0..255 are written as one byte, and any other code as two bytes, high
        // byte first.
        const qint16 code = GbkCodec::code(unit);
        if (code == kUnrepresentable && unit != u'?') {
            if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                appendReference(out, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
                ++i;
            } else {
                appendReference(out, QChar::isSurrogate(unit) ? char32_t(0xFFFD) : char32_t(unit));
            }
        } else if (code >= 0 && code < 0x100) {
            out += static_cast<char>(code);
        } else {
            const auto bits = static_cast<quint16>(code);
            out += static_cast<char>(bits >> 8);
            out += static_cast<char>(bits & 0xFF);
        }
    }
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// A NaN per-row value is kept as NaN, which makes rowBreakIfFull break before every cell, giving
// one cell per row; any other value is capped at kMaxPerRow. The head is flushed at once, so a
// device that refuses writes sets m_failed from the start.
HtmlPageWriter::HtmlPageWriter(double perRow, QIODevice &out)
    : m_perRow(std::isnan(perRow) ? perRow : qMin(perRow, kMaxPerRow))
    , m_out(out)
{
    m_page += "<html><head>";
    m_page += GbkCodec::encode(u"<title>音韵星导出文档</title>");
    m_page += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">";
    m_page += "</head>";
    m_page += "<body bgcolor='#FFFFFF' text='#000000' leftmargin='1' topmargin='8' class='ahre'>";
    m_page += "<table border='0' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
              "bordercolor='#111111' width='";
    m_page += tableWidth(perRow).toLatin1();
    m_page += "' id='AutoNumber1'>";
    m_page += "<tr>";
    flush(true);
}

void HtmlPageWriter::write(const ExportUnit &unit)
{
    switch (unit.kind) {
    // A line break ends the row and resets the counter; a per-row value of zero or less then
    // breaks once more at once. The closing increment leaves the counter at 1, so with perRow 17 a
    // row after a line break holds 16 cells, while the first row holds 17.
    case ExportUnit::Kind::LineBreak:
        m_page += kRowBreak;
        m_counter = 0;
        rowBreakIfFull();
        break;
    // Two spaces fill one empty cell and count as one.
    case ExportUnit::Kind::TwoSpaces:
        rowBreakIfFull();
        m_page += kCellStart;
        m_page += "</td>";
        break;
    case ExportUnit::Kind::Plain:
        rowBreakIfFull();
        cell({}, unit.text);
        break;
    case ExportUnit::Kind::Reading:
        rowBreakIfFull();
        cell(unit.reading, unit.text);
        break;
    // Fullness is checked only before the pair, so both cells land in the same row and the counter
    // rises by two: at 16 of 17 it reaches 18.
    case ExportUnit::Kind::Word:
        rowBreakIfFull();
        cell(unit.reading, unit.text.first(1));
        cell(unit.secondReading, unit.text.sliced(1));
        ++m_counter;
        break;
    }
    ++m_counter;
    flush();
}

bool HtmlPageWriter::finish()
{
    // The page once closed a <center> and a <div> it never opened; they are left out.
    m_page += "</tr></table></body></html>\r\n";
    flush(true);
    return !m_failed;
}

// Without always, the buffer waits until it holds kFlushAt bytes. After a failed write, later
// pieces are dropped rather than written, but the buffer is still cleared so it does not grow.
void HtmlPageWriter::flush(bool always)
{
    if (m_page.isEmpty() || (!always && m_page.size() < kFlushAt))
        return;
    if (!m_failed && m_out.write(m_page) != m_page.size())
        m_failed = true;
    m_page.clear();
}

void HtmlPageWriter::rowBreakIfFull()
{
    if (static_cast<double>(m_counter) >= m_perRow || std::isnan(m_perRow)) {
        m_page += kRowBreak;
        m_counter = 0;
    }
}

void HtmlPageWriter::cell(QStringView pinyin, QStringView character)
{
    m_page += kCellStart;
    appendText(m_page, pinyin);
    m_page += "<br>";
    appendText(m_page, character);
    m_page += "</td>";
}

// Reads the per-row setting leniently. Blanks anywhere are dropped, then it takes an optional
// sign, digits with an optional fraction, and an exponent only if digits follow its letter. "1 7"
// gives 17, "2d1" gives 20 and "1.5e" gives 1.5. "abc", ".", or a value that does not parse to a
// finite number give 0.
double HtmlPageWriter::perRowNumber(QStringView text)
{
    // The text without its blanks, read from the start as far as it forms a number.
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (!isBlank(c))
            compact += c;

    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return k < compact.size() ? compact[k] : QChar(); };
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    qsizetype digits = 0;
    while (isDigit(at(i))) {
        ++i;
        ++digits;
    }
    if (at(i) == u'.') {
        ++i;
        while (isDigit(at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    qsizetype end = i;
    const QChar e = at(i);
    if (e == u'e' || e == u'E' || e == u'd' || e == u'D') {
        qsizetype k = i + 1;
        if (at(k) == u'+' || at(k) == u'-')
            ++k;
        if (isDigit(at(k))) {
            while (isDigit(at(k)))
                ++k;
            end = k;
        }
    }
    // "1d2" is an exponent too, as in the old BASIC readers of numbers.
    const QString number = compact.first(end).replace(u'd', u'e').replace(u'D', u'e');
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok && std::isfinite(value) ? value : 0;
}

// The per-row value is bounded to ±kMaxPerRow and multiplied by the 45-pixel cell width. A
// negative width keeps its minus sign and any other gets a leading space, so 17 gives " 765" and
// -2 gives "-90".
QString HtmlPageWriter::tableWidth(double perRow)
{
    const double width = qBound(-kMaxPerRow, perRow, kMaxPerRow) * 45;
    const QString digits = QString::number(std::abs(width), 'f', QLocale::FloatingPointShortest);
    return (width < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}
