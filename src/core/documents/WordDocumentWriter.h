#pragma once

#include <QByteArray>
#include <QString>

#include "core/documents/ExportUnitWriter.h"
#include "core/documents/WordDocumentSettings.h"

class QIODevice;

// The body of the Word document (WordprocessingML, UTF-8), written into a device as the
// units come, a few dozen kilobytes at a time. Every character with a reading gets a
// phonetic guide; everything else is typed as it stands.
//
// Pinyin above the characters: the guide is a ruby, as Word writes its own phonetic guide
// and as Word and LibreOffice both let the user edit it: base text the character, ruby
// text the syllable, centred, in the pinyin's font and size, raised by spacing + 18 points.
//
//   <w:r><w:ruby><w:rubyPr><w:rubyAlign w:val="center"/><w:hps w:val="28"/>
//   <w:hpsRaise w:val="46"/><w:hpsBaseText w:val="28"/><w:lid w:val="zh-CN"/></w:rubyPr>
//   <w:rt><w:r><w:rPr>…宋体, 28 half-points…</w:rPr><w:t>zhōnɡ</w:t></w:r></w:rt>
//   <w:rubyBase><w:r><w:rPr>…</w:rPr><w:t>中</w:t></w:r></w:rubyBase></w:ruby></w:r>
//
// Characters above the pinyin: ruby cannot stand below its base, so the guide is the EQ
// field (WordFieldCode) that both word processors draw with the character over the pinyin.
// A field is complex and carries no result: Word and LibreOffice work it out when they open
// the document (a stored result would show next to it in LibreOffice).
//
// Both word processors make a guide as wide as the wider of its two lines, but set the
// next one right against it: "xiǎomínɡmànmàn" would run together. So two guides in a row
// are parted by an ideographic space (U+3000, one em wide in every Chinese face) at a
// quarter of the character size: a quarter of a character's width, whichever syllables
// stand there and whatever face draws them, and the word processor still breaks lines
// between characters as it likes.
//
// A CR starts a new paragraph and the LF of CR LF vanishes (a lone LF starts one too); a
// TAB is a tab stop. A character without a reading, or with an empty one ("{", a rare
// hanzi), is typed plain, and so is one that a field cannot hold (WordFieldCode::canCarry).
// Characters XML 1.0 forbids (most control characters, a lone half of a surrogate pair,
// U+FFFE, U+FFFF) are left out. Nothing else of the text is touched: "(1) 天" keeps its
// space.
class WordDocumentWriter final : public ExportUnitWriter
{
public:
    // Writes the start of word/document.xml into out at once.
    WordDocumentWriter(const WordDocumentSettings &settings, QIODevice &out);

    void write(const ExportUnit &unit) override;
    // Ends word/document.xml; the writer is spent afterwards. False when the device
    // refused some of the part, here or before.
    bool finish();
    qsizetype guideCount() const { return m_guides; }
    qint64 bytesWritten() const { return m_written; }

    // The part word/styles.xml: the document's default run properties carry the font and
    // size of the element below (for every script, East Asian included), and name Chinese
    // (zh-CN) as the language of East Asian text, so that a word processor picks a
    // Simplified Chinese face where the font itself is missing.
    static QByteArray stylesXml(const WordDocumentSettings &settings);

    // The size of the space between two guides, in half-points: a quarter of the
    // character size, at least one point. 14 -> 7 (3.5 points).
    static int separatorHalfPoints(const WordDocumentSettings &settings);

private:
    void type(QStringView text);
    void guide(QStringView character, QStringView pinyin);
    void characterWithReading(QStringView character, QStringView reading);
    void flushPlain();
    void newParagraph();
    void flushXml(bool always = false);

    const WordDocumentSettings &m_settings;
    QIODevice &m_out;
    QByteArray m_xml; // written but not yet handed to the device
    QByteArray m_rubyStart; // everything of a ruby up to its ruby text
    QByteArray m_rubyMiddle; // between the ruby text and the base text
    QByteArray m_separator; // the run between two guides
    QString m_plain; // typed text not yet written as a run
    qsizetype m_guides = 0;
    qint64 m_written = 0;
    bool m_afterCarriageReturn = false;
    bool m_afterGuide = false; // the last thing written was a guide
    bool m_failed = false;
};
