#include "core/lookup/RadicalIndex.h"

RadicalIndex::RadicalIndex(const QString &text)
{
    // Each entry runs from the end of the one before: its name up to the first "部○"
    // (no name holds one), its characters from there up to the next ●. A character 部
    // inside a run ("阝（右）部○…部…●") is not taken for the start of an entry.
    static const QString head = QStringLiteral("部○");
    qsizetype at = 0;
    while (true) {
        const qsizetype headAt = text.indexOf(head, at);
        if (headAt < 0)
            break;
        const qsizetype runAt = headAt + head.size();
        const qsizetype end = text.indexOf(u'●', runAt);
        if (end < 0)
            break;
        const QString name = text.mid(at, headAt - at);
        if (!m_runs.contains(name)) {
            m_runs.insert(name, text.mid(runAt, end - runAt));
            m_names.append(name);
        }
        at = end + 1;
    }
}

QString RadicalIndex::charactersOf(QStringView name) const
{
    const auto found = m_runs.constFind(name.toString());
    return found == m_runs.constEnd() ? QString() : found.value();
}
