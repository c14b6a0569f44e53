#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

// What a reader sees in word/document.xml, one string per paragraph: typed text as it
// stands (a tab stop as TAB), each phonetic guide as ⟨lower|upper⟩ (a ruby as ⟨base|ruby
// text⟩, a field with its two elements read out of the field code) and the space between
// two guides (a run of one U+3000 with a size of its own) as ‿. Fields must be complex
// without a result: begin, code, end.
struct DocumentText
{
    QStringList paragraphs;
    QStringList fieldCodes;
    QStringList rubyProperties; // each ruby's <w:rubyPr> as "name=value" pairs joined by spaces
    QString error; // empty when the part is well-formed and every field is whole
};

inline DocumentText readDocumentXml(const QByteArray &xml)
{
    static const QRegularExpression eq(
        QStringLiteral("^EQ \\\\\\* jc0 \\\\\\* \"Font:(?:[^\"\\\\]|\\\\.)*\" \\\\\\* hps\\d+ "
                       "\\\\o\\\\ad\\(\\\\s\\\\up -?[\\d.]+\\((.*)\\),(.*)\\)$"));
    DocumentText result;
    QXmlStreamReader reader(xml);
    const QString w = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    QString fieldState = QStringLiteral("end");
    enum class Place { Text, RubyText, RubyBase, RubyProperties } place = Place::Text;
    QString rubyText;
    QString rubyBase;
    bool runSized = false; // the run has a size of its own
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.namespaceUri() == w) {
            if (reader.name() == u"ruby") {
                result.paragraphs.last() += u'⟨' + rubyBase + u'|' + rubyText + u'⟩';
                place = Place::Text;
            } else if (reader.name() == u"rubyPr" || reader.name() == u"rt" || reader.name() == u"rubyBase") {
                place = Place::Text;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement || reader.namespaceUri() != w)
            continue;
        const QStringView name = reader.name();
        if (place == Place::RubyProperties) {
            result.rubyProperties.last() += (result.rubyProperties.last().isEmpty() ? QString() : QStringLiteral(" "))
                + name.toString() + u'=' + reader.attributes().value(w, QStringLiteral("val")).toString();
        } else if (name == u"p") {
            result.paragraphs << QString();
        } else if (name == u"r") {
            runSized = false;
        } else if (name == u"sz" && place == Place::Text) {
            runSized = true;
        } else if (name == u"ruby") {
            rubyText.clear();
            rubyBase.clear();
        } else if (name == u"rubyPr") {
            place = Place::RubyProperties;
            result.rubyProperties << QString();
        } else if (name == u"rt") {
            place = Place::RubyText;
        } else if (name == u"rubyBase") {
            place = Place::RubyBase;
        } else if (name == u"t") {
            const QString text = reader.readElementText();
            if (place == Place::RubyText)
                rubyText += text;
            else if (place == Place::RubyBase)
                rubyBase += text;
            else if (runSized && text == u"\u3000")
                result.paragraphs.last() += u'‿';
            else
                result.paragraphs.last() += text;
        } else if (name == u"tab") {
            result.paragraphs.last() += u'\t';
        } else if (name == u"fldChar") {
            const QString type = reader.attributes().value(w, QStringLiteral("fldCharType")).toString();
            const QString expected = fieldState == u"end" ? QStringLiteral("begin") : QStringLiteral("end");
            if (type != expected || (type == u"end" && fieldState != u"code"))
                result.error = QStringLiteral("field characters out of order: ") + type;
            fieldState = type;
        } else if (name == u"instrText") {
            if (fieldState != u"begin")
                result.error = QStringLiteral("field code outside a field");
            fieldState = QStringLiteral("code");
            const QString code = reader.readElementText();
            result.fieldCodes << code;
            const QRegularExpressionMatch match = eq.match(code);
            if (!match.hasMatch())
                result.error = QStringLiteral("not a phonetic guide: ") + code;
            result.paragraphs.last() += u'⟨' + match.captured(2) + u'|' + match.captured(1) + u'⟩';
        }
    }
    if (reader.hasError())
        result.error = reader.errorString();
    else if (fieldState != u"end")
        result.error = QStringLiteral("unfinished field");
    return result;
}
