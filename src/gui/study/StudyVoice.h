#pragma once

#include <functional>

#include <QString>

// How the learning page reads a character aloud. The program hands in its speaker; an
// empty function says nothing.
struct StudyVoice final
{
    // Returns at once (the speaker picture Picture2).
    std::function<void(const QString &)> speakAsync;
    // Returns when the text has been said (each new character while 自动朗读文字 is ticked).
    std::function<void(const QString &)> speakAndWait;
};
