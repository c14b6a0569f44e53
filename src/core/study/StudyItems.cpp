#include "core/study/StudyItems.h"

#include "core/dictionary/Dictionary.h"
#include "core/study/CharacterFilter.h"

StudyItems::StudyItems(const Dictionary &dictionary)
    : m_dictionary(dictionary)
    , m_combined(dictionary.texts().commonChars + dictionary.texts().secondaryChars)
{
}

bool StudyItems::isItem(QChar ch) const
{
    return reading(ch).has_value();
}

std::optional<QStringView> StudyItems::reading(QChar ch) const
{
    if (isPassedOver(ch, 125, LineBreaks::PassedOver))
        return std::nullopt;
    const std::optional<QStringView> found = m_dictionary.lookUpReadingWindow(ch);
    if (!found || found->isEmpty())
        return std::nullopt;
    // The view starts right after the character's first occurrence; an entry starts the
    // table or follows the space that ends the entry before it.
    const QString &table = m_dictionary.texts().charReadings;
    const qsizetype at = found->data() - table.constData() - 1;
    if (at > 0 && table[at - 1] != u' ')
        return std::nullopt;
    return found;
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
