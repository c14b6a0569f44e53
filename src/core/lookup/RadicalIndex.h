#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The characters filed under each radical, from the radical index: entries
// "丶部○义丫丸之…●一部○…●" written one after another, each the radical's name (a
// character, four of them with a qualifier: "阝（左）"), 部, ○, the characters and ●,
// the text closed by TAB TAB. The map is built once; a query is one hash look-up.
class RadicalIndex final
{
public:
    RadicalIndex() = default;
    explicit RadicalIndex(const QString &text);

    // The characters of the first entry of that name, in stored order. An entry is
    // found by its name, never by a "X部" inside another entry's characters; a name
    // without an entry, or an entry without characters, gives an empty text.
    //   "大" -> "大夫天夭太央头…" (the first of two 大 entries), "阝（右）" -> "邓邦那…".
    QString charactersOf(QStringView name) const;

    // The entry names in stored order, each once.
    const QStringList &names() const { return m_names; }

private:
    QHash<QString, QString> m_runs;
    QStringList m_names;
};
