/*
 * Deals items in shuffled rounds. distinctItems collects the items and reset installs them. next
 * then walks through m_items, which startRound shuffles in place at the start of each round.
 */
#include "core/study/ItemShuffle.h"

#include <utility>
#include <vector>

#include <QRandomGenerator>

#include "core/study/StudyItems.h"

QList<QChar> ItemShuffle::distinctItems(QStringView text, const StudyItems &items)
{
    // There is one flag per UTF-16 unit, so a repeated unit is tested with isItem only once.
    std::vector<bool> seen(0x10000, false);
    QList<QChar> found;
    for (const QChar ch : text) {
        if (seen[ch.unicode()])
            continue;
        seen[ch.unicode()] = true;
        if (items.isItem(ch))
            found.append(ch);
    }
    return found;
}

void ItemShuffle::reset(QList<QChar> items)
{
    m_items = std::move(items);
    m_next = 0;
    m_started = false;
}

QChar ItemShuffle::next(QRandomGenerator &generator, QStringView avoid)
{
    Q_ASSERT(!m_items.isEmpty());
    if (!m_started || m_next >= m_items.size())
        startRound(generator);
    // The first item from m_next onwards that avoid lacks is swapped to m_next; if every one is in
    // avoid, m_items[m_next] stays.
    for (qsizetype i = m_next; i < m_items.size(); ++i) {
        if (!avoid.contains(m_items[i])) {
            std::swap(m_items[m_next], m_items[i]);
            break;
        }
    }
    return m_items[m_next++];
}

void ItemShuffle::startRound(QRandomGenerator &generator)
{
    const QChar last = m_started ? m_items.constLast() : QChar();
    // Fisher-Yates: every order equally likely.
    for (qsizetype i = m_items.size() - 1; i > 0; --i)
        std::swap(m_items[i], m_items[static_cast<qsizetype>(generator.bounded(quint64(i) + 1))]);
    // If the shuffle put last first, it swaps with a position drawn from 1 … size-1: with 3 items,
    // bounded(2) gives 0 or 1, so position 1 or 2.
    if (m_started && m_items.size() > 1 && m_items.constFirst() == last)
        std::swap(m_items[0], m_items[1 + static_cast<qsizetype>(generator.bounded(quint64(m_items.size() - 1)))]);
    m_next = 0;
    m_started = true;
}
