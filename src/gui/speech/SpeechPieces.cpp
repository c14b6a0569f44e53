#include "gui/speech/SpeechPieces.h"

#include <algorithm>

namespace {

bool endsSentence(QChar c)
{
    // No ASCII full stop: in "3.14" it is no end.
    static constexpr char16_t ends[] = u"。！？；…!?;\n\r\u2029";
    return std::char_traits<char16_t>::find(ends, std::size(ends) - 1, c.unicode()) != nullptr;
}

bool isPause(QChar c)
{
    static constexpr char16_t pauses[] = u"，、：,: \t\u3000";
    return std::char_traits<char16_t>::find(pauses, std::size(pauses) - 1, c.unicode()) != nullptr;
}

// The length of the longest head of text, at most limit long, that ends with a
// character for which isBreak is true; 0 when there is none.
template <typename Predicate> qsizetype headEndingAtBreak(QStringView text, qsizetype limit, Predicate isBreak)
{
    for (qsizetype length = limit; length > 0; --length) {
        if (isBreak(text[length - 1]))
            return length;
    }
    return 0;
}

} // namespace

QStringList SpeechPieces::split(QStringView text, qsizetype maxLength)
{
    const qsizetype limit = std::max<qsizetype>(maxLength, 2);
    QStringList pieces;
    while (text.size() > limit) {
        qsizetype length = headEndingAtBreak(text, limit, endsSentence);
        if (length == 0)
            length = headEndingAtBreak(text, limit, isPause);
        if (length == 0)
            length = text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
        pieces.append(text.first(length).toString());
        text = text.sliced(length);
    }
    if (!text.isEmpty())
        pieces.append(text.toString());
    return pieces;
}
