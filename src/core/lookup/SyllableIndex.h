#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The characters of each toneless syllable, from the two texts of the syllable index:
// "a 啊阿呵… ai 爱… … pu 普…" and "qi 其… … zuo 做…", each entry a syllable, one
// space and its characters, entries separated by one space, each text closed by a space
// and a TAB. The map is built once; a query is one hash look-up.
class SyllableIndex final
{
public:
    SyllableIndex() = default;
    SyllableIndex(const QString &first, const QString &second);

    // The characters stored under exactly this syllable, in stored order: "dia" -> "嗲".
    // The match is exact: "LV", "lv " and "" find nothing. Empty also for a syllable
    // stored without characters ("fui").
    QString charactersOf(QStringView syllable) const;

    // The syllables in stored order, the first text's before the second's.
    const QStringList &syllables() const { return m_syllables; }

private:
    void add(const QString &text);

    QHash<QString, QString> m_runs;
    QStringList m_syllables;
};
