#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One group of the radical list: "三画" and its radicals.
struct RadicalGroup
{
    QString name;
    QStringList items;
};

// The radical list of the radical look-up, built into the program: twelve groups by
// stroke count. An item is a radical's name ("氵", "阝（左）") or a form followed by the
// radical to look up instead: "爿(见丬)", "母(见毋（母）)". The three forms GBK keeps
// in its private-use area are written with their standard code points: ⺈ (U+2E88),
// ⺋ (U+2E8B) and ⺗ (U+2E97).
class RadicalGroups final
{
public:
    // "一画" … "十二画以上", in list order.
    static const QList<RadicalGroup> &groups();
    // The groups of one to four strokes one after another, as the list opens.
    static QStringList openingItems();

    // The radical an item looks up: the text between "(见" and the last ")", else the
    // item itself. "爿(见丬)" -> "丬", "母(见毋（母）)" -> "毋（母）", "大" -> "大".
    static QString radicalOf(QStringView item);

    // The columns of a list of that many radicals: under 10 -> 1, 10 to 19 -> 2,
    // 20 to 29 -> 3, 30 and more -> 4.
    static int columnsFor(qsizetype itemCount);
    // The columns the list opens with, for its 113 radicals of one to four strokes.
    static constexpr int kOpeningColumns = 5;
};
