#pragma once

#include <map>
#include <optional>

#include <QString>

// The readings the user chose in the manual polyphone mode, by position in the text they
// were chosen in, kept for the next conversion wherever the text has not changed. A new
// text keeps the answers in the part it shares with the old text at its start, and those
// in the part it shares at its end, moved by the change in length; an answer in between,
// where the text changed, is dropped:
//   "银行行长" with answers at 1 and 2; "银行行长。" keeps 1 and 2; "我银行行长" moves
//   them to 2 and 3; "银杏行长" keeps only 2.
class KeptAnswers final
{
public:
    // A conversion of text starts: the answers that still hold are kept.
    void startText(const QString &text);
    // The answer kept for the character at position, if the user gave one there.
    std::optional<QString> answerAt(qsizetype position) const;
    void remember(qsizetype position, const QString &answer);
    qsizetype size() const { return qsizetype(m_answers.size()); }

private:
    QString m_text;
    std::map<qsizetype, QString> m_answers;
};
