#include "core/dictionary/CharClass.h"

#include "core/text/GbkCodec.h"

CharClass charClass(QChar ch, ClassRule rule)
{
    // The bounds are compared as signed 16-bit values, as the codes are stored:
    // 0xA1A0 is -24160, 0xA8C1 is -22335 and 0xA8BA is -22342.
    const qint16 code = GbkCodec::code(ch.unicode());
    if (code == 13 || (rule == ClassRule::Narrow && code == 10))
        return CharClass::LineBreak;
    if (code > 31 && code < 123)
        return CharClass::Ascii;
    const qint16 symbolEnd = rule == ClassRule::Narrow ? qint16(-22342) : qint16(-22335);
    if (code > qint16(-24160) && code < symbolEnd)
        return CharClass::Symbol;
    return CharClass::Other;
}

bool canEndTableWord(QChar second)
{
    const auto code = static_cast<quint16>(GbkCodec::code(second.unicode()));
    return code >= 0x80 && (code < 0xA8A1 || code > 0xA8C0);
}
