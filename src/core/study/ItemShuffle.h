#pragma once

#include <QChar>
#include <QList>
#include <QStringView>

class QRandomGenerator;
class StudyItems;

// The random order of the learning and test pages: the different items of a source, each
// drawn once per round in an order shuffled at the start of the round, so that nothing
// repeats before every item has come, the source's last character included.
//   source "中国中国人" -> items 中, 国, 人; a round might run 国 人 中, the next 中 国 人.
// A new round never begins with the item that ended the last one (when there are two or
// more). The generator is the caller's, seeded once; tests give it a fixed seed.
class ItemShuffle final
{
public:
    ItemShuffle() = default;

    // The different items of text, in the order of their first occurrence.
    static QList<QChar> distinctItems(QStringView text, const StudyItems &items);

    // Starts afresh with these items; the next draw begins a new round.
    void reset(QList<QChar> items);
    bool isEmpty() const { return m_items.isEmpty(); }
    qsizetype size() const { return m_items.size(); }

    // The next item (isEmpty() must be false). Items in avoid are taken only when the
    // round has nothing else left: a test group asks with its earlier slots, so that it
    // holds 20 different characters whenever the source has 20, also when a new round
    // begins in the middle of the group.
    QChar next(QRandomGenerator &generator, QStringView avoid = {});

private:
    void startRound(QRandomGenerator &generator);

    QList<QChar> m_items;
    qsizetype m_next = 0; // index of the next draw in m_items; m_items.size() ends a round
    bool m_started = false;
};
