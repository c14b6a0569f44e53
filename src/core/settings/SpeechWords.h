#pragma once

#include <QString>

// The words the options dialog shows beside its two speech scroll bars.
class SpeechWords final
{
public:
    // Speed 1 … 10: 1 "最慢速", 2–3 "慢速", 4–6 "中速", 7 "快速", 8–10 "最快速".
    static QString speed(int value);

    // Volume 1 … 100: 1–19 "最小", 20–39 "小", 40–60 "中", 61–79 "高", 80–100 "最高".
    static QString volume(int value);
};
