#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

// What a reader sees in word/document.xml, one string per paragraph: typed text as it
// stands (a tab stop as TAB) and each field as ⟨lower|upper⟩, its two elements read out of
// the field code. Fields must be complex without a result: begin, code, end.
struct DocumentText
{
    QStringList paragraphs;
    QStringList fieldCodes;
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
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.namespaceUri() != w)
            continue;
        const QStringView name = reader.name();
        if (name == u"p") {
            result.paragraphs << QString();
        } else if (name == u"t") {
            result.paragraphs.last() += reader.readElementText();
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
