#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringView>

#include "core/dictionary/UserReading.h"

class ToneDigitRule;

// The text of the user's readings file: UTF-8, one entry a line, the word, a space (or a
// tab) and its syllables, one a character, separated by spaces:
//
//   # 我的读音
//   银行 yín hánɡ
//   行 hang2
//
// Syllables may be typed as the tables write them, with an ASCII g, with a tone digit
// (0 or 5 for the neutral tone) or with v for ü: "hang2" and "hánɡ" are the same entry,
// and an entry is looked up in the tables' form ("hánɡ"). A line starting with "#" is a
// comment; blank lines are allowed. A line that cannot be read is reported and kept as it
// is: every line the text was read from is written back unchanged, except the lines of the
// entries that were set or removed since.
class UserReadingsText final
{
public:
    // Why a line could not be read.
    enum class Problem {
        NoSyllables, // "银行": a word without syllables
        NotHanzi, // "ok ōu kèi": the word holds a character the conversion does not look up
        SyllableCount, // "银行 yín": not one syllable a character
        BadSyllable, // "行 hang7": not a syllable
    };
    struct BadLine
    {
        qsizetype lineNumber = 0; // 1-based
        QString text; // the line as it stands in the file
        Problem problem = Problem::NoSyllables;
        QString detail; // the syllable that is not one (BadSyllable)
    };

    UserReadingsText() = default;
    // A UTF-8 byte-order mark and CR LF line ends are read too.
    static UserReadingsText parse(QStringView text, const ToneDigitRule &rule);
    // Each line and a LF: what parse() reads back as the same entries and lines.
    QString toText() const;

    // The entries in file order (a word set twice: both, the later one counts).
    QList<UserReading> entries() const;
    qsizetype entryCount() const;
    QList<BadLine> badLines() const;
    // The entry of a word, if there is one.
    std::optional<UserReading> find(QStringView word) const;

    // Sets the syllables of entry.word: its line is replaced where it stands (and any later
    // one of the same word removed), or a line is added at the end.
    void set(const UserReading &entry);
    // Removes the lines of the word's entry; false when there was none.
    bool remove(QStringView word);

    // One line as the user types it, "银行 yin2 hang2" -> ("银行", "yín hánɡ"), or the
    // problem (and the syllable at fault, for BadSyllable).
    static std::optional<UserReading> parseEntry(QStringView line, const ToneDigitRule &rule, Problem *problem = nullptr,
                                                 QString *detail = nullptr);
    // A typed syllable in the tables' form: "hang2" -> "hánɡ", "lv4" -> "lǜ", "ma5" and
    // "ma0" -> "ma", "hánɡ" and "háng" -> "hánɡ"; nothing for "hang7", "h2ng", "".
    static std::optional<QString> normalisedSyllable(QStringView typed, const ToneDigitRule &rule);
    // "银行 yín hánɡ"
    static QString formatEntry(const UserReading &entry);

private:
    struct Line
    {
        QString text;
        std::optional<UserReading> entry; // an entry line
        std::optional<BadLine> bad; // a line that could not be read
    };
    QList<Line> m_lines;
};
