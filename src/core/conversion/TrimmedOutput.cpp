/*
 * Cuts each chunk into leading spaces, body and trailing spaces, and keeps across calls whether
 * text has been shown and how many spaces wait behind it; take() must see the chunks in order, and
 * both overloads share spacesBefore.
 */
#include "core/conversion/TrimmedOutput.h"

TrimmedOutput::Cut<QStringView> TrimmedOutput::cut(QStringView text)
{
    Cut<QStringView> c;
    while (c.leading < text.size() && text[c.leading] == QLatin1Char(' '))
        ++c.leading;
    // Bounding trailing by what leading left counts an all-space chunk once: "   " gives leading 3
    // and trailing 0.
    while (c.trailing < text.size() - c.leading && text[text.size() - 1 - c.trailing] == QLatin1Char(' '))
        ++c.trailing;
    c.body = text.sliced(c.leading, text.size() - c.leading - c.trailing);
    return c;
}

qsizetype TrimmedOutput::spacesBefore(qsizetype leading, bool bodyEmpty, qsizetype trailing)
{
    if (bodyEmpty) {
        // A chunk of spaces alone shows nothing yet; after text its spaces wait for more.
        if (m_shownText)
            m_heldSpaces += leading + trailing;
        // -1 means append nothing, unlike 0, which means the body with no spaces before it.
        return -1;
    }
    // Leading spaces before the first text are dropped; after " wǒ" and "   ", the chunk " shì "
    // gets 3 + 1 = 4 spaces and holds 1.
    const qsizetype spaces = m_shownText ? m_heldSpaces + leading : 0;
    m_heldSpaces = trailing;
    m_shownText = true;
    return spaces;
}

QString TrimmedOutput::take(QStringView text)
{
    const Cut<QStringView> c = cut(text);
    const qsizetype spaces = spacesBefore(c.leading, c.body.isEmpty(), c.trailing);
    if (spaces < 0)
        return {};
    QString piece(spaces, QLatin1Char(' '));
    piece += c.body;
    return piece;
}

QByteArray TrimmedOutput::take(const Cut<QByteArray> &c)
{
    const qsizetype spaces = spacesBefore(c.leading, c.body.isEmpty(), c.trailing);
    if (spaces < 0)
        return {};
    if (spaces == 0)
        return c.body; // shared, not copied
    QByteArray piece(spaces, ' ');
    piece += c.body;
    return piece;
}
