#pragma once

#include <optional>
#include <vector>

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

class Dictionary;

// The characters the learning and test pages stop at, and the study sets.
//
// One rule for every step and every test slot: a character is an item when the filter
// does not pass it over (isPassedOver (ch, 125, LineBreaks::PassedOver)) and the
// CharReadingTable has an entry for it. So neither the sets' closing space and tab, nor
// a tab, "{" or "~" in the user's text is ever shown or tested, every shown character has
// its pinyin, and every test slot can be graded. "ɡ" and "ń" are no items although a
// plain search finds them inside other entries' readings ("根ɡēn").
class StudyItems final
{
public:
    // The dictionary must outlive this object; the sets are taken from its texts.
    explicit StudyItems(const Dictionary &dictionary);
    StudyItems(const StudyItems &) = delete;
    StudyItems &operator=(const StudyItems &) = delete;

    // Takes the dictionary's tables afresh after they were loaded into it: the program
    // makes its items over the empty dictionary and start-up fills that in later.
    void reload();

    bool isItem(QChar ch) const;
    // The reading a character shown alone is taught by, with the script g: its citation
    // reading where the table of citation readings gives one (地 -> "dì", 得 -> "dé", where
    // running text mostly reads de), else LookUpReading in its 7-character window form
    // (中 -> "zhōnɡ", 行 -> "xínɡ", 的 -> "de"). Nothing for a non-item.
    std::optional<QStringView> reading(QChar ch) const;
    // Every reading a character drawn alone may be given, the one of reading() first, then
    // the default and the polyphone table's, each once, with the script g:
    // 行 -> ["xínɡ", "hánɡ"], 地 -> ["dì", "de"], 中 -> ["zhōnɡ"]. Empty for a non-item.
    QStringList standardReadings(QChar ch) const;
    // What the conversion reads the character at p of text as, in the automatic modes
    // with the neutral-tone words, as the full-pinyin layout resolves it: 行 in "银行" ->
    // "hánɡ", in "行动" -> "xínɡ". Empty when p is no hanzi the conversion reads.
    QString readingInText(QStringView text, qsizetype p) const;

    // The index of the first item at or after from in text, or -1. A from beyond the end
    // finds nothing.
    qsizetype nextItem(QStringView text, qsizetype from) const;

    // The 2500 common characters, space, tab ("一乙二十丁厂…罐 \t").
    QStringView commonSet() const;
    // The 1000 secondary common characters, space, tab ("匕刁丐歹…矗 \t").
    QStringView secondarySet() const;
    // The common set immediately followed by the secondary set (3504 characters).
    QStringView combinedSet() const { return m_combined; }

private:
    bool judge(QChar ch) const;

    const Dictionary &m_dictionary;
    QString m_combined;
    QHash<QChar, QStringView> m_citations; // into the dictionary's citation table
    // The verdict for each UTF-16 unit once it has been judged: a step through 1 MB of
    // text then costs a byte look-up per character. Filled as characters come; the pages
    // run on one thread.
    enum class Verdict : quint8 { Unknown, Item, NoItem };
    mutable std::vector<Verdict> m_verdicts;
};
