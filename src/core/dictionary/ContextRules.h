#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QStringView>
#include <QtGlobal>

// The context rules of the frequent polyphones: a reading that a character takes by the
// characters next to it. One rule a line, "为wéi" TAB left TAB right CR LF: the character,
// the reading it gives, and what the character before and the one after must be. Each of
// the two is a set of characters, empty for any; a leading "!" makes it any but those; "$"
// in a set stands for no hanzi there (the text's edge, punctuation, Latin, digits) unless
// the set lists that very character (第1行: "1"). A
// character's rules are tried in table order; the first that holds gives the reading.
//   "行hánɡ\t第二三\t\r\n"  行 after 第, 二 or 三
//   "为wéi\t成作\t!了何\r\n" 为 after 成 or 作, unless 了 or 何 follows
// The rules are read from the text once; the views point into it, so it must outlive them.
class ContextRules final
{
public:
    ContextRules() = default;
    explicit ContextRules(QStringView text);

    // A character next to the polyphone: null at the text's edge; hanzi false for one that
    // is looked up in no table (punctuation, Latin, digits, a line break).
    struct Neighbour
    {
        QChar c;
        bool hanzi = false;
    };
    std::optional<QStringView> readingFor(QChar c, Neighbour before, Neighbour after) const;
    bool isEmpty() const { return m_rules.empty(); }
    bool hasRules(QChar c) const { return m_characters[c.unicode() / 64] & (quint64(1) << (c.unicode() % 64)); }

private:
    struct Neighbours
    {
        QStringView chars; // empty: any
        bool negated = false;
        bool holds(Neighbour neighbour) const;
    };
    struct Rule
    {
        char16_t character = 0;
        QStringView reading;
        Neighbours before;
        Neighbours after;
    };
    static Neighbours neighboursOf(QStringView field);

    std::vector<Rule> m_rules; // by character, then in table order
    std::array<quint64, 1024> m_characters {}; // one bit for each character with rules
};
