#pragma once

#include <optional>

#include <QList>
#include <QString>

// A formatted text as the RTF reader gives it and the RTF writer takes it: paragraphs of
// runs, each run a piece of text in one character format. What the program keeps of a
// document's look is the font, its size, bold, italic, underline and the text colour;
// everything else (paragraph layout, tables, pictures) is dropped on reading.
//
//   {\rtf1{\fonttbl{\f0 Arial;}}\f0\fs24 a{\b b}\par c}
//   -> paragraph 1: "a" (Arial, 12 pt), "b" (Arial, 12 pt, bold); paragraph 2: "c" (Arial, 12 pt)
struct CharFormat
{
    QString fontFamily; // empty: the reader's default (no font given)
    double pointSize = 0; // 0: not given
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<quint32> colour; // 0xRRGGBB; none: the automatic colour

    friend bool operator==(const CharFormat &, const CharFormat &) = default;
};

// Text in one format. The text holds no paragraph break and no control character but
// the tab '\t'.
struct TextRun
{
    QString text;
    CharFormat format;

    friend bool operator==(const TextRun &, const TextRun &) = default;
};

struct RichParagraph
{
    QList<TextRun> runs; // none for an empty paragraph

    QString text() const;
    friend bool operator==(const RichParagraph &, const RichParagraph &) = default;
};

struct RichDocument
{
    QList<RichParagraph> paragraphs;

    // The text, paragraphs separated by "\n": "a\nb" for two paragraphs "a" and "b".
    QString plainText() const;
    // One paragraph per line of the text (LF, CR LF or CR), every run in the format.
    static RichDocument fromPlainText(const QString &text, const CharFormat &format);

    friend bool operator==(const RichDocument &, const RichDocument &) = default;
};
