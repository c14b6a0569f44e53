/*
 * Holds the user's polyphone answers by position. On each new text, only answers in the unchanged
 * leading or trailing part are kept.
 */
#include "core/conversion/KeptAnswers.h"

#include <algorithm>

void KeptAnswers::startText(const QString &text)
{
    const qsizetype shorter = std::min(m_text.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && m_text[prefix] == text[prefix])
        ++prefix;
    // The suffix is capped at shorter - prefix so the two matched ends never overlap. Going from
    // "银行行长" to "我银行行长" gives prefix 0, suffix 4 and moved 1, so answers at 1 and 2 move to 2 and
    // 3.
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && m_text[m_text.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const qsizetype moved = text.size() - m_text.size();
    std::map<qsizetype, QString> kept;
    for (auto &[position, answer] : m_answers) {
        if (position < prefix)
            kept.emplace(position, std::move(answer));
        else if (position >= m_text.size() - suffix)
            kept.emplace(position + moved, std::move(answer));
    }
    m_answers = std::move(kept);
    m_text = text;
}

std::optional<QString> KeptAnswers::answerAt(qsizetype position) const
{
    const auto found = m_answers.find(position);
    if (found == m_answers.end())
        return std::nullopt;
    return found->second;
}

void KeptAnswers::remember(qsizetype position, const QString &answer)
{
    // A second answer at the same position replaces the first.
    m_answers[position] = answer;
}
