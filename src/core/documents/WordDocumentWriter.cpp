/*
 * Streams the main part of a Word document to a device as export units arrive, and builds its
 * styles part apart. The constructor sends the XML declaration and opens the body and a first
 * paragraph; each write() turns one unit into text, a paragraph break or a character with its
 * reading; finish() closes the last paragraph, adds the section and reports whether every write
 * reached the device. Plain text gathers in m_plain until a guide, a break or its size makes it a
 * run, and XML gathers in m_xml until it reaches kFlushAt.
 */
#include "core/documents/WordDocumentWriter.h"

#include <QIODevice>

#include "core/documents/WordFieldCode.h"

namespace {

const char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
const char kMainNamespace[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A4 with Word's margins for Chinese documents.
const char kSection[] = "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1800\" "
                        "w:bottom=\"1440\" w:left=\"1800\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/>"
                        "</w:sectPr>";

// The part is handed to the device in pieces of about this size.
constexpr qsizetype kFlushAt = 64 * 1024;

bool allowedInXml(char32_t c)
{
    // The Char production of XML 1.0; since appendXml() passes single UTF-16 units, a lone
    // surrogate and U+FFFE or U+FFFF fail it.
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
    // Unchanged units are copied as one slice once a replacement, a dropped unit or the end is
    // reached, not one by one.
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
        // A CR becomes a reference because XML readers turn a literal CR into LF; in an attribute
        // TAB and LF would be read as spaces too, and a quote would end the value.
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

// <w:rPr> of a run in the font and size, for every script.
QByteArray runProperties(const QString &font, int pointSize)
{
    QByteArray name;
    appendXml(name, font, XmlPlace::Attribute);
    // Sizes are in half-points, so 14 points is 28; one font name fills all four script slots.
    const QByteArray halfPoints = QByteArray::number(2 * pointSize);
    return "<w:rPr><w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:eastAsia=\"" + name + "\" w:cs=\""
        + name + "\"/><w:sz w:val=\"" + halfPoints + "\"/><w:szCs w:val=\"" + halfPoints + "\"/></w:rPr>";
}

} // namespace

WordDocumentWriter::WordDocumentWriter(const WordDocumentSettings &settings, QIODevice &out)
    : m_settings(settings)
    , m_out(out)
{
    const QByteArray pinyinSize = QByteArray::number(2 * settings.pinyinSize);
    // Word counts the raise of the ruby text in half-points from the base text's baseline,
    // as the field's \s\up counts points.
    const QByteArray raise = QByteArray::number(qRound(2 * (settings.spacing + 18)));
    // With spacing 5 the raise is 2 × (5 + 18) = 46 half-points; hps and hpsBaseText give the
    // pinyin and character sizes in half-points.
    m_rubyStart = "<w:r><w:ruby><w:rubyPr><w:rubyAlign w:val=\"center\"/><w:hps w:val=\"" + pinyinSize
        + "\"/><w:hpsRaise w:val=\"" + raise + "\"/><w:hpsBaseText w:val=\""
        + QByteArray::number(2 * settings.characterSize)
        + "\"/><w:lid w:val=\"zh-CN\"/></w:rubyPr><w:rt><w:r>" + runProperties(settings.pinyinFont, settings.pinyinSize)
        + "<w:t>";
    m_rubyMiddle = "</w:t></w:r></w:rt><w:rubyBase><w:r>"
        + runProperties(settings.characterFont, settings.characterSize) + "<w:t>";
    const QByteArray separatorSize = QByteArray::number(separatorHalfPoints(settings));
    m_separator = "<w:r><w:rPr><w:sz w:val=\"" + separatorSize + "\"/><w:szCs w:val=\"" + separatorSize
        + "\"/></w:rPr><w:t>" + QStringView(u"\u3000").toUtf8() + "</w:t></w:r>";

    m_xml += kXmlDeclaration;
    m_xml += "<w:document xmlns:w=\"";
    m_xml += kMainNamespace;
    m_xml += "\"><w:body><w:p>";
    // The header goes out at once, so the device holds it even when no unit follows.
    flushXml(true);
}

int WordDocumentWriter::separatorHalfPoints(const WordDocumentSettings &settings)
{
    // Half the character size in half-points, rounded up, and at least 2: size 14 gives 7, size 1
    // gives 2.
    return qMax(2, (settings.characterSize + 1) / 2);
}

void WordDocumentWriter::write(const ExportUnit &unit)
{
    // A Reading unit of "\n" right after a LineBreak unit is that same break, so the flag keeps it
    // from opening a second paragraph; every other unit clears it.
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
        // A Word unit carries two readings: the first unit of its text takes reading, the rest
        // secondReading; its text must not be empty.
        characterWithReading(unit.text.first(1), unit.reading);
        characterWithReading(unit.text.sliced(1), unit.secondReading);
        break;
    }
    flushXml();
}

bool WordDocumentWriter::finish()
{
    // Pending plain text is flushed first so that it lands inside the last paragraph before that
    // is closed.
    flushPlain();
    m_xml += "</w:p>";
    m_xml += kSection;
    m_xml += "</w:body></w:document>";
    flushXml(true);
    return !m_failed;
}

QByteArray WordDocumentWriter::stylesXml(const WordDocumentSettings &settings)
{
    QByteArray xml = kXmlDeclaration;
    xml += "<w:styles xmlns:w=\"";
    xml += kMainNamespace;
    xml += "\"><w:docDefaults><w:rPrDefault>";
    QByteArray properties = runProperties(settings.lowerFont(), settings.lowerSize());
    // The language goes inside the run properties just before the closing </w:rPr>; sizeof counts
    // the terminating NUL, hence the - 1.
    properties.insert(properties.size() - qsizetype(sizeof("</w:rPr>") - 1), "<w:lang w:eastAsia=\"zh-CN\"/>");
    xml += properties;
    xml += "</w:rPrDefault><w:pPrDefault/></w:docDefaults>";
    xml += "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
           "<w:qFormat/></w:style>";
    xml += "</w:styles>";
    return xml;
}

void WordDocumentWriter::type(QStringView text)
{
    m_plain += text;
    // A long line without a guide goes out in runs of a bounded size.
    if (m_plain.size() >= kFlushAt / 4)
        flushPlain();
}

void WordDocumentWriter::characterWithReading(QStringView character, QStringView reading)
{
    const bool field = m_settings.arrangement == WordDocumentSettings::Arrangement::CharactersAbove;
    // An empty reading leaves the character as plain text; in the field arrangement so does a
    // character or reading that WordFieldCode::canCarry() refuses, while ruby markup takes any
    // text.
    if (reading.isEmpty() || (field && (!WordFieldCode::canCarry(character) || !WordFieldCode::canCarry(reading))))
        type(character);
    else
        guide(character, reading);
}

void WordDocumentWriter::guide(QStringView character, QStringView pinyin)
{
    // Text typed before the guide must come before it in the XML, so the plain buffer is flushed
    // first.
    flushPlain();
    // Only two guides in a row get the separator between them; plain text or a new paragraph in
    // between clears m_afterGuide.
    if (m_afterGuide)
        m_xml += m_separator;
    if (m_settings.arrangement == WordDocumentSettings::Arrangement::PinyinAbove) {
        m_xml += m_rubyStart;
        appendXml(m_xml, pinyin);
        m_xml += m_rubyMiddle;
        appendXml(m_xml, character);
        m_xml += "</w:t></w:r></w:rubyBase></w:ruby></w:r>";
    } else {
        // The field holds only the instruction between its begin and end markers; xml:space keeps
        // the spaces of the code.
        m_xml += "<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText xml:space=\"preserve\">";
        appendXml(m_xml, WordFieldCode::phoneticGuide(character, pinyin, m_settings));
        m_xml += "</w:instrText><w:fldChar w:fldCharType=\"end\"/></w:r>";
    }
    m_afterGuide = true;
    ++m_guides;
}

void WordDocumentWriter::flushPlain()
{
    if (m_plain.isEmpty())
        return;
    m_afterGuide = false;
    // A TAB is a tab stop of its own between pieces of text.
    m_xml += "<w:r>";
    const QStringView plain(m_plain);
    qsizetype from = 0;
    // Splits at each TAB: "a\tb" gives text a, <w:tab/>, text b; with "a\t" the pass after the
    // last tab finds no text and writes nothing more.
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
    // Closes the open paragraph and opens the next, so between calls exactly one paragraph stays
    // open for finish() to close.
    m_xml += "</w:p><w:p>";
    m_afterGuide = false;
}

void WordDocumentWriter::flushXml(bool always)
{
    // A short write marks the writer failed for good; later buffers are dropped unsent, though
    // m_written still counts them.
    if (m_xml.isEmpty() || (!always && m_xml.size() < kFlushAt))
        return;
    if (!m_failed && m_out.write(m_xml) != m_xml.size())
        m_failed = true;
    m_written += m_xml.size();
    m_xml.clear();
}
