#pragma once

#include <vector>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringView>

#include "core/dictionary/UserReading.h"

// The user's own readings as the conversion looks them up: at a position of the text, the
// longest word of the entries that starts there. Given 银行, 银行行长 and 行, the text
// "银行行长" finds 银行行长 at 0, and 行 at 1 and at 2. Built once from the entries and
// never changed afterwards, so that threads can share it.
class UserReadings final
{
public:
    UserReadings() = default;
    // The index points into the entries: a copy would point into the original's. A move
    // keeps the entries where they are.
    UserReadings(const UserReadings &) = delete;
    UserReadings &operator=(const UserReadings &) = delete;
    UserReadings(UserReadings &&) = default;
    UserReadings &operator=(UserReadings &&) = default;
    // Of two entries of the same word the later one counts, as in the file.
    explicit UserReadings(const QList<UserReading> &entries);

    // The entry of the longest word at text[p], or null.
    const UserReading *longestAt(QStringView text, qsizetype p) const;

    // Whether a word of the entries starts with c: the quick test before longestAt().
    bool startsWord(QChar c) const { return !m_entries.empty() && m_longestFrom[c.unicode()] != '\0'; }

    qsizetype size() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

private:
    std::vector<UserReading> m_entries; // sorted by word
    // Each word (a view of its entry's text, which never moves) to its entry.
    QHash<QStringView, const UserReading *> m_byWord;
    // Per first character (one byte each, 65,536 of them): the length of its longest word,
    // 0 for none, capped at 255 (longer words are then tried from 255 characters down).
    QByteArray m_longestFrom;
    qsizetype m_longest = 0;
};
