#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "core/documents/ExportUnitWriter.h"

class QIODevice;

// The web page of the HTML export, in GBK, written into a device as it is made, a few
// dozen kilobytes at a time: a borderless table of 45-pixel cells, each
// holding one character with its pinyin above it, perRow cells to a row.
//
//   <html><head><title>音韵星导出文档</title><meta http-equiv="Content-Type"
//   content="text/html; charset=gb2312"></head><body …><table … width=' 765' …><tr>
//   <td width='45' align='center'>yín<br>银</td>…</tr></table></body></html> CR LF
//
// (one line; wrapped here). A row closes when its counter reaches perRow before a
// character, and at every CR; the line feed of CR LF stands in an empty cell at the start
// of the next row. A word of the pair table counts twice and may make its row one cell
// longer; two spaces make one empty cell. "<", ">", "&" and '"' are written as references,
// and so is a character GBK cannot hold ("&#x1F600;" for "😀", one cell).
class HtmlPageWriter final : public ExportUnitWriter
{
public:
    // A row of more cells than this is no row a page can show; a larger perRow counts as
    // this many, so that the table's width stays a number.
    static constexpr double kMaxPerRow = 32767;

    // perRow below 1 starts a new row at every position. The page's head is written into
    // out at once.
    HtmlPageWriter(double perRow, QIODevice &out);

    void write(const ExportUnit &unit) override;
    // Closes the table and the page; the writer is spent afterwards. False when the device
    // refused some of the page, here or before.
    bool finish();

    // The per-row text of the save dialog read as a number: blanks anywhere are skipped,
    // then an optional sign, digits with at most one decimal point and an optional
    // exponent; reading stops at the first character that cannot go on. "17" and
    // "17 rows" -> 17, " 2 . 5" -> 2.5, "1e1" -> 10, "abc" and "" -> 0. A number beyond
    // the range of a double reads 0.
    static double perRowNumber(QStringView text);
    // The table's width attribute: perRow * 45 with a leading space unless negative, in
    // shortest decimal form, perRow taken within ±kMaxPerRow. 17 -> " 765", 2.5 -> " 112.5",
    // -3 -> "-135", 1e308 -> " 1474515".
    static QString tableWidth(double perRow);

private:
    void rowBreakIfFull();
    void cell(QStringView pinyin, QStringView character);
    void flush(bool always = false);

    double m_perRow;
    qint64 m_counter = 0; // cells of the row so far (a word counts twice)
    QIODevice &m_out;
    QByteArray m_page; // written but not yet handed to the device
    bool m_failed = false;
};
