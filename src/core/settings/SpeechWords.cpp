/*
 * Maps each of the options dialog's two speech bar positions to the word shown beside it, checking
 * fixed thresholds from the low end upwards.
 */
#include "core/settings/SpeechWords.h"

QString SpeechWords::speed(int value)
{
    if (value <= 1)
        return QStringLiteral("最慢速");
    if (value <= 3)
        return QStringLiteral("慢速");
    if (value <= 6)
        return QStringLiteral("中速");
    // Only 7 itself reads "快速"; 0 or less falls to the slowest word.
    if (value == 7)
        return QStringLiteral("快速");
    return QStringLiteral("最快速");
}

QString SpeechWords::volume(int value)
{
    if (value < 20)
        return QStringLiteral("最小");
    if (value < 40)
        return QStringLiteral("小");
    if (value <= 60)
        return QStringLiteral("中");
    if (value < 80)
        return QStringLiteral("高");
    return QStringLiteral("最高");
}
