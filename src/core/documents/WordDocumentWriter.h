#pragma once

#include <QByteArray>
#include <QString>

#include "core/documents/ExportUnitWriter.h"
#include "core/documents/WordDocumentSettings.h"

// The body of the Word document (WordprocessingML, UTF-8): every character with a
// reading becomes an EQ field (WordFieldCode), everything else is typed as it stands.
//
//   <w:p><w:r><w:fldChar w:fldCharType="begin"/><w:instrText xml:space="preserve">EQ \* jc0
//   … \o\ad(\s\up 23(zhōnɡ),中)</w:instrText><w:fldChar w:fldCharType="end"/></w:r>
//   <w:r><w:t xml:space="preserve">(1) </w:t></w:r>…</w:p>
//
// A field is complex and carries no result: Word and LibreOffice work it out when they
// open the document (a stored result would show next to it in LibreOffice). A CR starts a
// new paragraph and the LF of CR LF vanishes (a lone LF starts one too); a TAB is a tab
// stop. A character without a reading, or with an empty one ("{", a rare hanzi), is typed
// plain, and so is one that a field cannot hold (WordFieldCode::canCarry). Characters
// XML 1.0 forbids (most control characters, a lone half of a surrogate pair, U+FFFE,
// U+FFFF) are left out. Nothing else of the text is touched: "(1) 天" keeps its space.
class WordDocumentWriter final : public ExportUnitWriter
{
public:
    explicit WordDocumentWriter(const WordDocumentSettings &settings);

    void write(const ExportUnit &unit) override;
    // The part word/document.xml; the writer is spent afterwards.
    QByteArray finish();
    qsizetype fieldCount() const { return m_fields; }

    // The part word/styles.xml: the document's default run properties carry the font and
    // size of the element below (for every script, East Asian included).
    static QByteArray stylesXml(const WordDocumentSettings &settings);

private:
    void type(QStringView text);
    void field(QStringView character, QStringView pinyin);
    void characterWithReading(QStringView character, QStringView reading);
    void flushPlain();
    void newParagraph();

    const WordDocumentSettings &m_settings;
    QByteArray m_xml;
    QString m_plain; // typed text not yet written as a run
    qsizetype m_fields = 0;
    bool m_afterCarriageReturn = false;
};
