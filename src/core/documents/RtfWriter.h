#pragma once

#include <optional>

#include <QByteArray>

#include "core/documents/RichDocument.h"

// Writes a document as RTF that word processors and RtfReader read back alike: a font
// table of the runs' families (GBK names, \fcharset134), a colour table when a run has a
// colour, then every paragraph ended by \par with each run in a group of its own format.
// Every character beyond ASCII is written as \uN with "?" for readers without Unicode,
// so nothing depends on a code page. In a row of spaces every space after the first is set
// off by an empty group, "a {} {} b": LibreOffice reads two or more spaces in a row as a
// six-per-em space before each, which doubles the width of every space in a fixed-pitch
// face and pulls the columns of the above/below layout apart.
//   paragraph "中{x}" in 宋体 12 pt ->
//   {\rtf1\ansi\ansicpg936\uc1{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}}
//   {\plain\f0\dbch\af0\fs24 \u20013?x\{\}}\par
//   }
class RtfWriter final
{
public:
    // A page in twips (1/1440 inch), as wide and high as it is printed.
    struct Page
    {
        int width = 11906; // A4
        int height = 16838;
        int margin = 1134; // 2 cm, on every side
        bool landscape() const { return width > height; }
    };

    struct Options
    {
        std::optional<Page> page; // none: the reader's own page (LibreOffice: Letter)
        // Each pair of paragraphs (the first with the second, the third with the fourth …)
        // stays on one page: the line pairs of the above/below layout.
        bool keepLinePairs = false;
    };

    static QByteArray write(const RichDocument &document);
    static QByteArray write(const RichDocument &document, const Options &options);

    // The A4 page on which a line of the given columns never wraps, each column half an em
    // of pointSize (a fixed-pitch face whose hanzi take two columns): upright with margins
    // of 2 cm when the line fits there (80 columns at 12 points), else across the page
    // with margins of 2 cm (121 columns at 12 points), else across with margins as narrow
    // as needed, down to 1 cm (130 columns at 12 points); a longer line wraps.
    static Page pageHolding(qsizetype columns, double pointSize);
};
