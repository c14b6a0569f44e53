/*
 * Parses the rule text into records whose views point into it, stable-sorts them by character so
 * each character's rules keep table order, and marks a bit per character for hasRules; readingFor
 * binary-searches a character's first rule and returns the first whose both neighbour sets hold.
 */
#include "core/dictionary/ContextRules.h"

#include <algorithm>

#include <QStringTokenizer>

namespace {

const QChar kTab = QLatin1Char('\t');
const QChar kNot = QLatin1Char('!');
const QChar kNoHanzi = QLatin1Char('$');

} // namespace

ContextRules::ContextRules(QStringView text)
{
    for (QStringView line : text.tokenize(u"\r\n", Qt::SkipEmptyParts)) {
        const qsizetype firstTab = line.indexOf(kTab);
        const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf(kTab, firstTab + 1);
        // A line without its two fields, or without a reading, is no rule.
        if (firstTab < 2 || secondTab < 0)
            continue;
        Rule rule;
        rule.character = line.front().unicode();
        rule.reading = line.sliced(1, firstTab - 1);
        rule.before = neighboursOf(line.sliced(firstTab + 1, secondTab - firstTab - 1));
        rule.after = neighboursOf(line.sliced(secondTab + 1));
        m_rules.push_back(rule);
        // 1024 words of 64 bits cover every UTF-16 value.
        m_characters[rule.character / 64] |= quint64(1) << (rule.character % 64);
    }
    std::stable_sort(m_rules.begin(), m_rules.end(),
                     [](const Rule &a, const Rule &b) { return a.character < b.character; });
}

ContextRules::Neighbours ContextRules::neighboursOf(QStringView field)
{
    Neighbours n;
    if (field.startsWith(kNot)) {
        n.negated = true;
        field = field.sliced(1);
    }
    n.chars = field;
    return n;
}

bool ContextRules::Neighbours::holds(Neighbour neighbour) const
{
    // An empty set holds for any neighbour; "!" alone also holds, since nothing is listed and the
    // negation flips false to true.
    if (chars.isEmpty() && !negated)
        return true;
    const bool listed =
        (!neighbour.c.isNull() && chars.contains(neighbour.c)) || (!neighbour.hanzi && chars.contains(kNoHanzi));
    return listed != negated;
}

std::optional<QStringView> ContextRules::readingFor(QChar c, Neighbour before, Neighbour after) const
{
    // lower_bound relies on the sort by character done in the constructor.
    auto it = std::lower_bound(m_rules.begin(), m_rules.end(), c.unicode(),
                               [](const Rule &rule, char16_t key) { return rule.character < key; });
    for (; it != m_rules.end() && it->character == c.unicode(); ++it)
        if (it->before.holds(before) && it->after.holds(after))
            return it->reading;
    return std::nullopt;
}
