/*
 * Each function takes only the first occurrence of its key in a table text t and reads what
 * follows it, up to a space, a CRLF or U+25CB, giving nullopt or an empty list where that fails.
 */
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "core/dictionary/Dictionary.h"

// The look-ups written the plain way: a search of the whole table text from its first
// character, every time. Tests compare the indexed dictionary against these.
namespace PlainLookups {

inline std::optional<QString> reading(const QString &t, QChar c)
{
    // E.g. t = "中zhōnɡ 文wén ", c = 文: q = 7, space = 11, result "wén".
    const qsizetype q = t.indexOf(c);
    if (q < 0)
        return std::nullopt;
    const qsizetype space = t.indexOf(QLatin1Char(' '), q);
    if (space < q + 1)
        return std::nullopt;
    return t.mid(q + 1, space - q - 1);
}

inline std::optional<QString> readingWindow(const QString &t, QChar c)
{
    const qsizetype q = t.indexOf(c);
    if (q < 0)
        return std::nullopt;
    // At most 7 characters; with no space among them the whole window is returned, even an empty
    // one when c ends t.
    QString window = t.mid(q + 1, 7);
    const qsizetype space = window.indexOf(QLatin1Char(' '));
    return space < 0 ? window : window.left(space);
}

// The rare characters' table: the reading after the character's first occurrence when that
// starts an entry (the table's start, or after a space) and a syllable follows.
inline std::optional<QString> rareReading(const QString &t, QStringView c)
{
    const qsizetype q = t.indexOf(c);
    // Only a match at t's start or right after a space counts, and only the first match is tried.
    if (c.isEmpty() || q < 0 || (q > 0 && t[q - 1] != QLatin1Char(' ')))
        return std::nullopt;
    const qsizetype start = q + c.size();
    const qsizetype space = t.indexOf(QLatin1Char(' '), start);
    // In "䶮yǎn 𬭬huì ", the high half of 𬭬 alone matches at 5, but its low half follows and is not
    // below 0x2E80, so the result is nullopt.
    if (space <= start || t[start].unicode() >= 0x2E80)
        return std::nullopt;
    return t.mid(start, space - start);
}

inline std::optional<std::pair<QString, QString>> pair(const QString &t, QStringView p)
{
    if (p.size() != 2)
        return std::nullopt;
    const qsizetype q = t.indexOf(p);
    if (q < 0)
        return std::nullopt;
    // E.g. "银行yín hánɡ " gives a = 5 and b = 10, so "yín" and "hánɡ".
    const qsizetype a = t.indexOf(QLatin1Char(' '), q + 1);
    if (a < q + 2)
        return std::nullopt;
    const qsizetype b = t.indexOf(QLatin1Char(' '), a + 1);
    if (b < 0)
        return std::nullopt;
    return std::pair(t.mid(q + 2, a - q - 2), t.mid(a + 1, b - a - 1));
}

inline std::optional<std::pair<QString, QString>> pairWindow(const QString &t, QStringView p)
{
    if (p.size() != 2)
        return std::nullopt;
    const qsizetype q = t.indexOf(p);
    if (q < 0)
        return std::nullopt;
    // The second reading ends at a second space within these 14 characters, or at their end.
    QString window = t.mid(q + 2, 14);
    const qsizetype first = window.indexOf(QLatin1Char(' '));
    if (first < 0)
        return std::nullopt;
    const qsizetype second = window.indexOf(QLatin1Char(' '), first + 1);
    if (second >= 0)
        window.truncate(second);
    return std::pair(window.left(first), window.mid(first + 1));
}

inline std::optional<std::pair<QString, QString>> neutral(const QString &t, QStringView p)
{
    if (p.size() != 2)
        return std::nullopt;
    const qsizetype q = t.indexOf(p);
    if (q < 0)
        return std::nullopt;
    const qsizetype a = t.indexOf(QLatin1Char(' '), q + 1);
    if (a < q + 2)
        return std::nullopt;
    // The second reading ends at U+25CB rather than at a space, so it may hold spaces.
    const qsizetype e = t.indexOf(QChar(0x25CB), a + 1);
    if (e < 0)
        return std::nullopt;
    return std::pair(t.mid(q + 2, a - q - 2), t.mid(a + 1, e - a - 1));
}

inline QStringList polyphones(const QString &t, QChar c)
{
    const qsizetype q = t.indexOf(c);
    if (q < 0)
        return {};
    const qsizetype end = t.indexOf(QStringLiteral("\r\n"), q);
    if (end < q + 1)
        return {};
    const QString items = t.mid(q + 1, end - q - 1);
    if (items.isEmpty())
        return {};
    // split keeps the empty items that double spaces make; at most 7 items are returned.
    return items.split(QLatin1Char(' ')).mid(0, 7);
}

inline bool listed(const QString &t, QStringView s)
{
    // A plain substring test: a match need not be a whole entry.
    return s.size() >= 2 && s.size() <= 4 && t.contains(s);
}

} // namespace PlainLookups
