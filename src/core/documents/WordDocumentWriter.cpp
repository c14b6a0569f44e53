#include "core/documents/WordDocumentWriter.h"

#include "core/documents/WordFieldCode.h"

namespace {

const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
const char kMainNamespace[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A4 with Word's margins for Chinese documents.
const char kSection[] = "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1800\" "
                        "w:bottom=\"1440\" w:left=\"1800\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/>"
                        "</w:sectPr>";

bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

enum class XmlPlace { Content, Attribute };

// Text for element content or a double-quoted attribute: the markup characters escaped,
// a CR (and in an attribute TAB and LF) as a reference so that no reader folds it, and the
// characters XML 1.0 forbids left out.
void appendXml(QByteArray &out, QStringView text, XmlPlace place = XmlPlace::Content)
{
    const bool attribute = place == XmlPlace::Attribute;
    qsizetype from = 0; // start of the units that need nothing
    const auto copyUpTo = [&](qsizetype end) {
        if (end > from)
            out += text.sliced(from, end - from).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const char *replacement = nullptr;
        if (unit == u'&')
            replacement = "&amp;";
        else if (unit == u'<')
            replacement = "&lt;";
        else if (unit == u'>')
            replacement = "&gt;";
        else if (unit == 0xD)
            replacement = "&#13;";
        else if (attribute && unit == u'"')
            replacement = "&quot;";
        else if (attribute && unit == 0x9)
            replacement = "&#9;";
        else if (attribute && unit == 0xA)
            replacement = "&#10;";
        if (replacement) {
            copyUpTo(i);
            out += replacement;
            from = i + 1;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (!allowedInXml(unit)) {
            copyUpTo(i);
            from = i + 1;
        }
    }
    copyUpTo(text.size());
}

} // namespace

WordDocumentWriter::WordDocumentWriter(const WordDocumentSettings &settings)
    : m_settings(settings)
{
    m_xml += kXmlDeclaration;
    m_xml += "<w:document xmlns:w=\"";
    m_xml += kMainNamespace;
    m_xml += "\"><w:body><w:p>";
}

void WordDocumentWriter::write(const ExportUnit &unit)
{
    const bool afterCarriageReturn = m_afterCarriageReturn;
    m_afterCarriageReturn = false;
    switch (unit.kind) {
    case ExportUnit::Kind::LineBreak:
        newParagraph();
        m_afterCarriageReturn = true;
        break;
    case ExportUnit::Kind::TwoSpaces:
    case ExportUnit::Kind::Plain:
        type(unit.text);
        break;
    case ExportUnit::Kind::Reading:
        if (unit.text == u"\n") {
            if (!afterCarriageReturn)
                newParagraph();
        } else {
            characterWithReading(unit.text, unit.reading);
        }
        break;
    case ExportUnit::Kind::Word:
        characterWithReading(unit.text.first(1), unit.reading);
        characterWithReading(unit.text.sliced(1), unit.secondReading);
        break;
    }
}

QByteArray WordDocumentWriter::finish()
{
    flushPlain();
    m_xml += "</w:p>";
    m_xml += kSection;
    m_xml += "</w:body></w:document>";
    return std::move(m_xml);
}

QByteArray WordDocumentWriter::stylesXml(const WordDocumentSettings &settings)
{
    QByteArray font;
    appendXml(font, settings.lowerFont(), XmlPlace::Attribute);
    const QByteArray halfPoints = QByteArray::number(2 * settings.lowerSize());
    QByteArray xml = kXmlDeclaration;
    xml += "<w:styles xmlns:w=\"";
    xml += kMainNamespace;
    xml += "\"><w:docDefaults><w:rPrDefault><w:rPr>";
    xml += "<w:rFonts w:ascii=\"" + font + "\" w:hAnsi=\"" + font + "\" w:eastAsia=\"" + font + "\" w:cs=\"" + font
        + "\"/>";
    xml += "<w:sz w:val=\"" + halfPoints + "\"/><w:szCs w:val=\"" + halfPoints + "\"/>";
    xml += "<w:lang w:eastAsia=\"zh-CN\"/>";
    xml += "</w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>";
    xml += "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
           "<w:qFormat/></w:style>";
    xml += "</w:styles>";
    return xml;
}

void WordDocumentWriter::type(QStringView text)
{
    m_plain += text;
}

void WordDocumentWriter::characterWithReading(QStringView character, QStringView reading)
{
    if (reading.isEmpty() || !WordFieldCode::canCarry(character) || !WordFieldCode::canCarry(reading))
        type(character);
    else
        field(character, reading);
}

void WordDocumentWriter::field(QStringView character, QStringView pinyin)
{
    flushPlain();
    m_xml += "<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText xml:space=\"preserve\">";
    appendXml(m_xml, WordFieldCode::phoneticGuide(character, pinyin, m_settings));
    m_xml += "</w:instrText><w:fldChar w:fldCharType=\"end\"/></w:r>";
    ++m_fields;
}

void WordDocumentWriter::flushPlain()
{
    if (m_plain.isEmpty())
        return;
    // A TAB is a tab stop of its own between pieces of text.
    m_xml += "<w:r>";
    const QStringView plain(m_plain);
    qsizetype from = 0;
    while (from <= plain.size()) {
        qsizetype tab = plain.indexOf(u'\t', from);
        if (tab < 0)
            tab = plain.size();
        if (tab > from) {
            m_xml += "<w:t xml:space=\"preserve\">";
            appendXml(m_xml, plain.sliced(from, tab - from));
            m_xml += "</w:t>";
        }
        if (tab < plain.size())
            m_xml += "<w:tab/>";
        from = tab + 1;
    }
    m_xml += "</w:r>";
    m_plain.clear();
}

void WordDocumentWriter::newParagraph()
{
    flushPlain();
    m_xml += "</w:p><w:p>";
}
