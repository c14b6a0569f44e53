#pragma once

#include <array>
#include <optional>

#include <QStringView>

// The speeds of the learning page's timer: Combo1's items in order and the interval each
// sets. The timer starts at 2000 ms; choosing 自动 selects 中速.
namespace LearningSpeed {

struct Choice
{
    QStringView name;
    int intervalMs;
};

inline constexpr std::array<Choice, 5> kSpeedList {{
    {u"最快速", 400},
    {u"快速", 1000},
    {u"中速", 1800},
    {u"慢速", 2400},
    {u"最慢速", 3000},
}};

inline constexpr int kStartIntervalMs = 2000;
inline constexpr QStringView kAutomaticSpeed = u"中速";

// The interval of a chosen item; nothing for a text that is none of them, which leaves the
// interval as it was. "慢速" -> 2400.
inline std::optional<int> intervalOf(QStringView name)
{
    for (const Choice &choice : kSpeedList) {
        if (choice.name == name)
            return choice.intervalMs;
    }
    return std::nullopt;
}

} // namespace LearningSpeed
