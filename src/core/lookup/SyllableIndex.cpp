#include "core/lookup/SyllableIndex.h"

SyllableIndex::SyllableIndex(const QString &first, const QString &second)
{
    add(first);
    add(second);
}

QString SyllableIndex::charactersOf(QStringView syllable) const
{
    const auto found = m_runs.constFind(syllable.toString());
    return found == m_runs.constEnd() ? QString() : found.value();
}

void SyllableIndex::add(const QString &text)
{
    // "a 啊阿 ai 爱 fui  ga 嘎 \t": syllable and run alternate between single spaces; an
    // empty run leaves two spaces in a row. The closing " \t" is no entry.
    const QStringList items = text.split(QLatin1Char(' '));
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QString &syllable = items.at(i);
        if (syllable.isEmpty() || syllable.trimmed() != syllable)
            break;
        // A syllable stored twice keeps its first run, as a search from the start finds.
        if (m_runs.contains(syllable))
            continue;
        m_runs.insert(syllable, items.at(i + 1));
        m_syllables.append(syllable);
    }
}
