#pragma once

#include <QStringList>
#include <QStringView>

// Cuts a long text into pieces the speaker synthesizes one at a time, so that a whole
// input box starts to sound at once and never sits in memory as sound (ten thousand
// characters are about forty minutes, 100 MB). Pieces end after the last sentence end
// that fits, else after the last pause, else at the length limit; joined they give the
// text back.
//   "我们。你好，中国" with at most 4 -> "我们。", "你好，", "中国"
class SpeechPieces final
{
public:
    // Pieces of at most maxLength UTF-16 units (at least 2, so that a character outside
    // the basic plane is never cut in two). An empty text gives no pieces.
    static QStringList split(QStringView text, qsizetype maxLength);
};
