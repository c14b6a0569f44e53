#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtEndian>

// How a word processor laid out a document with a phonetic guide: the PDF it printed, read
// back with pdftotext -bbox-layout (poppler-utils), measured against what the document
// says stands over what.
//
// A document is two streams of tokens in reading order, the upper line's and the lower
// line's, with links from each character to its syllable. The PDF gives word boxes; a
// word is cut into character boxes by the characters' widths (a wide character two parts,
// a narrow one one), rows are words on one line of one page, and each row is matched, as a
// whole, against the text still due in one of the two streams (without white space, which
// pdftotext does not show). A token's box is the union of its characters' boxes.

struct GuideLink
{
    int upper = -1; // token of the upper line
    int lower = -1; // token of the lower line
    bool characterAbove = false; // the character is the upper token, the syllable the lower
};

struct GuideStreams
{
    QStringList upper;
    QStringList lower;
    QList<GuideLink> links;
};

struct PdfWord
{
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

struct RenderedGeometry
{
    int links = 0; // characters with a syllable
    double largestOffset = 0; // points between a character's centre and its syllable's
    double largestOffsetShare = 0; // the same as a share of the character's width
    int offCentre = 0; // characters whose syllable's centre is further than a quarter of their width
    int touching = 0; // neighbouring syllables of a row less than a tenth of a character's width apart
    int broken = 0; // character and syllable not on neighbouring rows of one page
    int missing = 0; // tokens the PDF's rows did not account for
    QStringList problems; // the first few, in words
};

namespace RenderedLayoutDetail {

inline bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
        || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
        || (u >= 0xFFE0 && u <= 0xFFE6) || c.isSurrogate();
}

inline QString withoutSpace(QStringView text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

struct Box
{
    int page = -1;
    int row = -1;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool found() const { return row >= 0; }
    double centre() const { return (xMin + xMax) / 2; }
    double width() const { return xMax - xMin; }
    void add(const Box &other)
    {
        if (!found()) {
            *this = other;
            return;
        }
        xMin = std::min(xMin, other.xMin);
        xMax = std::max(xMax, other.xMax);
        yMin = std::min(yMin, other.yMin);
        yMax = std::max(yMax, other.yMax);
    }
};

// The characters of a stream without white space, each with its token.
struct FlatStream
{
    QString text;
    QList<int> token;
    qsizetype at = 0; // characters matched so far

    explicit FlatStream(const QStringList &tokens)
    {
        for (int t = 0; t < tokens.size(); ++t) {
            for (const QChar c : tokens[t]) {
                if (c.isSpace())
                    continue;
                text += c;
                token << t;
            }
        }
    }
    bool continuesWith(const QString &row) const { return QStringView(text).sliced(at).startsWith(row); }
};

} // namespace RenderedLayoutDetail

// The words of every page of a PDF, as pdftotext -bbox-layout gives them.
inline QList<PdfWord> pdfWords(const QString &pdf, QString &error)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        error = QStringLiteral("pdftotext failed on %1: %2").arg(pdf, QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    QList<PdfWord> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            const QXmlStreamAttributes a = xml.attributes();
            PdfWord word;
            word.page = page;
            word.xMin = a.value(QStringLiteral("xMin")).toDouble();
            word.yMin = a.value(QStringLiteral("yMin")).toDouble();
            word.xMax = a.value(QStringLiteral("xMax")).toDouble();
            word.yMax = a.value(QStringLiteral("yMax")).toDouble();
            word.text = xml.readElementText();
            words << word;
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    return words;
}

// Measures the layout: every link's offset, the gaps between the syllables of a row, and
// whether each character and its syllable stand on neighbouring rows of one page.
inline RenderedGeometry measureLayout(QList<PdfWord> words, const GuideStreams &streams)
{
    using namespace RenderedLayoutDetail;
    RenderedGeometry result;
    const auto problem = [&](const QString &text) {
        if (result.problems.size() < 12)
            result.problems << text;
    };

    // Rows: words of one page whose boxes overlap in height by more than half.
    std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        if (a.page != b.page)
            return a.page < b.page;
        return (a.yMin + a.yMax) < (b.yMin + b.yMax);
    });
    QList<QList<PdfWord>> rows;
    for (const PdfWord &word : words) {
        if (!rows.isEmpty()) {
            const PdfWord &last = rows.last().first();
            const double overlap = std::min(last.yMax, word.yMax) - std::max(last.yMin, word.yMin);
            const double smaller = std::min(last.yMax - last.yMin, word.yMax - word.yMin);
            if (last.page == word.page && overlap > smaller / 2) {
                rows.last() << word;
                continue;
            }
        }
        rows << QList<PdfWord> {word};
    }

    FlatStream upper(streams.upper);
    FlatStream lower(streams.lower);
    QList<Box> upperBoxes(streams.upper.size());
    QList<Box> lowerBoxes(streams.lower.size());
    bool lastWasUpper = false;
    for (int r = 0; r < rows.size(); ++r) {
        QList<PdfWord> &row = rows[r];
        std::sort(row.begin(), row.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
        QString text;
        for (const PdfWord &word : row)
            text += withoutSpace(word.text);
        if (text.isEmpty())
            continue;
        const bool fitsUpper = upper.continuesWith(text);
        const bool fitsLower = lower.continuesWith(text);
        if (!fitsUpper && !fitsLower) {
            problem(QStringLiteral("row %1 of page %2 \"%3\" follows neither line").arg(r).arg(row.first().page + 1).arg(text));
            continue;
        }
        const bool isUpper = fitsUpper && (!fitsLower || !lastWasUpper);
        lastWasUpper = isUpper;
        FlatStream &stream = isUpper ? upper : lower;
        QList<Box> &boxes = isUpper ? upperBoxes : lowerBoxes;
        for (const PdfWord &word : row) {
            const QString chars = withoutSpace(word.text);
            double parts = 0;
            for (const QChar c : chars)
                parts += isWide(c) ? 2 : 1;
            double x = word.xMin;
            for (const QChar c : chars) {
                const double w = (word.xMax - word.xMin) * (isWide(c) ? 2 : 1) / parts;
                Box box;
                box.page = word.page;
                box.row = r;
                box.xMin = x;
                box.xMax = x + w;
                box.yMin = word.yMin;
                box.yMax = word.yMax;
                x += w;
                boxes[stream.token[stream.at]].add(box);
                ++stream.at;
            }
        }
    }
    if (upper.at < upper.text.size() || lower.at < lower.text.size()) {
        result.missing = int(upper.text.size() - upper.at + lower.text.size() - lower.at);
        problem(QStringLiteral("%1 characters of the document are not in the PDF's rows").arg(result.missing));
    }

    // Syllables by row, with the width of their character, for the gaps.
    struct Placed
    {
        Box syllable;
        double characterWidth;
        QString text;
    };
    QHash<int, QList<Placed>> byRow;
    for (const GuideLink &link : streams.links) {
        ++result.links;
        const Box &character = link.characterAbove ? upperBoxes[link.upper] : lowerBoxes[link.lower];
        const Box &syllable = link.characterAbove ? lowerBoxes[link.lower] : upperBoxes[link.upper];
        const QString name = link.characterAbove ? streams.upper[link.upper] : streams.lower[link.lower];
        const QString reading = link.characterAbove ? streams.lower[link.lower] : streams.upper[link.upper];
        if (!character.found() || !syllable.found())
            continue; // counted as missing
        const int above = link.characterAbove ? character.row : syllable.row;
        const int below = link.characterAbove ? syllable.row : character.row;
        if (character.page != syllable.page || below - above != 1) {
            ++result.broken;
            problem(QStringLiteral("%1 (%2) and its syllable are not on neighbouring rows of one page")
                        .arg(name, reading));
        }
        const double offset = std::abs(character.centre() - syllable.centre());
        const double share = offset / character.width();
        result.largestOffset = std::max(result.largestOffset, offset);
        result.largestOffsetShare = std::max(result.largestOffsetShare, share);
        if (share > 0.25 + 1e-6) {
            ++result.offCentre;
            problem(QStringLiteral("%1 (%2): %3 pt off its syllable's centre, %4 of its width")
                        .arg(name, reading)
                        .arg(offset, 0, 'f', 2)
                        .arg(share, 0, 'f', 2));
        }
        byRow[syllable.row] << Placed {syllable, character.width(), reading};
    }
    for (QList<Placed> &row : byRow) {
        std::sort(row.begin(), row.end(),
                  [](const Placed &a, const Placed &b) { return a.syllable.xMin < b.syllable.xMin; });
        for (qsizetype i = 1; i < row.size(); ++i) {
            const double gap = row[i].syllable.xMin - row[i - 1].syllable.xMax;
            const double needed = std::min(row[i].characterWidth, row[i - 1].characterWidth) / 10;
            if (gap < needed - 1e-6) {
                ++result.touching;
                problem(QStringLiteral("%1 and %2 are %3 pt apart").arg(row[i - 1].text, row[i].text).arg(gap, 0, 'f', 2));
            }
        }
    }
    return result;
}

// The guides of word/document.xml: a ruby's base and text, or the two elements of an EQ
// field; the character is the element that holds a wide character.
inline GuideStreams guideStreamsOfDocumentXml(const QByteArray &xml)
{
    static const QRegularExpression eq(QStringLiteral("\\\\s\\\\up -?[\\d.]+\\((.*)\\),(.*)\\)\\s*$"));
    GuideStreams streams;
    QXmlStreamReader reader(xml);
    const QString w = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    enum class Place { Text, RubyText, RubyBase } place = Place::Text;
    QString rubyText;
    QString rubyBase;
    const auto addGuide = [&](const QString &upperText, const QString &lowerText) {
        streams.upper << upperText;
        streams.lower << lowerText;
        const bool characterAbove = !lowerText.isEmpty() && !RenderedLayoutDetail::isWide(lowerText.front());
        streams.links << GuideLink {int(streams.upper.size() - 1), int(streams.lower.size() - 1), characterAbove};
    };
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (reader.namespaceUri() != w)
            continue;
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == u"ruby")
                addGuide(rubyText, rubyBase);
            if (reader.name() == u"rt" || reader.name() == u"rubyBase")
                place = Place::Text;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"ruby") {
            rubyText.clear();
            rubyBase.clear();
        } else if (reader.name() == u"rt") {
            place = Place::RubyText;
        } else if (reader.name() == u"rubyBase") {
            place = Place::RubyBase;
        } else if (reader.name() == u"t") {
            const QString text = reader.readElementText();
            if (place == Place::RubyText)
                rubyText += text;
            else if (place == Place::RubyBase)
                rubyBase += text;
            else
                streams.lower << text;
        } else if (reader.name() == u"instrText") {
            const QRegularExpressionMatch match = eq.match(reader.readElementText());
            if (match.hasMatch())
                addGuide(match.captured(1), match.captured(2));
        }
    }
    return streams;
}

// The line pairs of the above/below layout: every syllable of a pinyin line is a token, and
// each character of the line below whose centre column falls within another token above
// is linked to it.
inline GuideStreams guideStreamsOfLinePairs(const QStringList &lines, qsizetype (*columns)(QStringView))
{
    GuideStreams streams;
    for (qsizetype l = 0; l + 1 < lines.size(); l += 2) {
        const QString &above = lines[l];
        const QString &below = lines[l + 1];
        struct Span
        {
            qsizetype from, to;
            int token;
        };
        QList<Span> spans;
        // What the line below has at each column: a character the layout copies stands in
        // both lines at the same column, and is a token of its own ("2024nián" is "2", "0",
        // "2", "4" and "nián").
        QHash<qsizetype, QChar> belowAt;
        qsizetype column = 0;
        for (const QChar c : below) {
            belowAt.insert(column, c);
            column += columns(QStringView(&c, 1));
        }
        column = 0;
        qsizetype start = -1;
        qsizetype startColumn = 0;
        const auto endToken = [&](qsizetype end) {
            if (start < 0)
                return;
            streams.upper << above.sliced(start, end - start);
            spans << Span {startColumn, column, int(streams.upper.size() - 1)};
            start = -1;
        };
        for (qsizetype i = 0; i < above.size(); ++i) {
            const QChar c = above[i];
            const bool copied = belowAt.value(column) == c;
            if (c == u' ' || copied)
                endToken(i);
            if (copied) {
                streams.upper << QString(c);
                start = -1;
            } else if (c != u' ' && start < 0) {
                start = i;
                startColumn = column;
            }
            column += columns(QStringView(&c, 1));
        }
        endToken(above.size());
        column = 0;
        for (const QChar c : below) {
            const qsizetype width = columns(QStringView(&c, 1));
            if (c != u' ') {
                streams.lower << QString(c);
                const qsizetype centre = column + width / 2; // the column right of the centre
                for (const Span &span : spans) {
                    const QString &token = streams.upper[span.token];
                    if (RenderedLayoutDetail::isWide(c) && centre > span.from && centre <= span.to && token != QString(c))
                        streams.links << GuideLink {span.token, int(streams.lower.size() - 1), false};
                }
            }
            column += width;
        }
    }
    return streams;
}
