#include "core/study/StudyItems.h"

#include "core/dictionary/Dictionary.h"
#include "core/study/CharacterFilter.h"

StudyItems::StudyItems(const Dictionary &dictionary)
    : m_dictionary(dictionary)
    , m_combined(dictionary.texts().commonChars + dictionary.texts().secondaryChars)
    , m_verdicts(0x10000, Verdict::Unknown)
{
}

void StudyItems::reload()
{
    m_combined = m_dictionary.texts().commonChars + m_dictionary.texts().secondaryChars;
    m_verdicts.assign(m_verdicts.size(), Verdict::Unknown);
}

bool StudyItems::isItem(QChar ch) const
{
    Verdict &verdict = m_verdicts[ch.unicode()];
    if (verdict == Verdict::Unknown)
        verdict = judge(ch) ? Verdict::Item : Verdict::NoItem;
    return verdict == Verdict::Item;
}

bool StudyItems::judge(QChar ch) const
{
    if (isPassedOver(ch, 125, LineBreaks::PassedOver))
        return false;
    const std::optional<QStringView> found = m_dictionary.lookUpReadingWindow(ch);
    if (!found || found->isEmpty())
        return false;
    // The view starts right after the character's first occurrence; an entry starts the
    // table or follows the space that ends the entry before it.
    const QString &table = m_dictionary.texts().charReadings;
    const qsizetype at = found->data() - table.constData() - 1;
    return at == 0 || table[at - 1] == u' ';
}

std::optional<QStringView> StudyItems::reading(QChar ch) const
{
    if (!isItem(ch))
        return std::nullopt;
    return m_dictionary.lookUpReadingWindow(ch);
}

qsizetype StudyItems::nextItem(QStringView text, qsizetype from) const
{
    for (qsizetype i = qMax<qsizetype>(from, 0); i < text.size(); ++i) {
        if (isItem(text[i]))
            return i;
    }
    return -1;
}

QStringView StudyItems::commonSet() const
{
    return m_dictionary.texts().commonChars;
}

QStringView StudyItems::secondarySet() const
{
    return m_dictionary.texts().secondaryChars;
}
