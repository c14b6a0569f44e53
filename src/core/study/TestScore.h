#pragma once

#include <QString>
#include <QStringView>

#include "core/settings/UserStatisticsStore.h"

// The figures of the current test (SkinLabel8(0) and (1)).
struct ThisTestFigures
{
    qint64 count = 0; // ThisTestCount: slots graded since 开始测试
    qint64 right = 0; // ThisTestRight

    QString countText() const { return QString::number(count); }
    QString rateText() const; // "85%", "42.5%", "0%"
};

// The figures over every ended test (SkinLabel8(2) and (3)): the characters tested and how
// many of them were right.
struct OverallFigures
{
    qint64 count = 0;
    qint64 right = 0;

    int percent() const;
    QString countText() const { return QString::number(count); }
    QString percentText() const { return QString::number(percent()); }
};

// The arithmetic of the test figures, in integers.
//
// This test: ⌊right × 1000 ÷ count⌋ ÷ 10, one decimal at most, cut not rounded:
//   17 of 20 -> "85%", 17 of 40 -> "42.5%", 2 of 3 -> "66.6%", nothing tested -> "0%".
// Overall: R(⌊k × 1000 ÷ n⌋ ÷ 10) with R rounding halves to the even neighbour, the one
// function for 结束测试 and for showing the page:
//   47 of 60 -> 78 (78.3), 169 of 200 -> 84 (84.5), 171 of 200 -> 86 (85.5), n = 0 -> 0.
// The store keeps the count and "right", the fraction k ÷ n written with as many decimals
// as n has digits, so that k = R(n × right) comes back exactly (a whole percent would
// freeze the rate of a long history):
//   20, 17 -> "0.85"; 60, 47 -> "0.78"; 2000, 1601 -> "0.8005"; 20, 20 -> "1"; 0 -> "0".
class TestScore final
{
public:
    static QString thisTestRate(qint64 right, qint64 count);
    static int overallPercent(qint64 right, qint64 count);
    static QString rightFraction(qint64 right, qint64 count);

    // The stored texts read by their leading numbers ("12abc" -> 12, missing or
    // non-numeric -> 0). A negative count reads 0; right is cut to 0 … count.
    //   ("100", "0.29") -> 100, 29 right, 29 %; ("-20", "0.5") -> 0, 0, 0 %
    static OverallFigures fromStore(const UserStatisticsStore::Figures &stored);
    static UserStatisticsStore::Figures toStore(const OverallFigures &figures);

    // Counts stop here; no one tests 10^15 characters, and the arithmetic stays exact.
    static constexpr qint64 kMaxCount = 1'000'000'000'000'000;
};
