#include "core/conversion/TrimmedOutput.h"

QString TrimmedOutput::take(QStringView text)
{
    if (!m_shownText)
        while (!text.isEmpty() && text.front() == QLatin1Char(' '))
            text = text.sliced(1);
    qsizetype trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == QLatin1Char(' '))
        ++trailing;
    const QStringView body = text.chopped(trailing);
    if (body.isEmpty()) {
        if (m_shownText)
            m_heldSpaces += trailing;
        return {};
    }
    QString piece(m_heldSpaces, QLatin1Char(' '));
    piece += body;
    m_heldSpaces = trailing;
    m_shownText = true;
    return piece;
}
