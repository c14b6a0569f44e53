/*
 * Decides from a character's GBK code whether the study pages step past it.
 */
#include "core/study/CharacterFilter.h"

#include "core/text/GbkCodec.h"

namespace {

// 0xA1A1 and 0xA8B9 as signed 16-bit values.
constexpr int kSymbolsFirst = -24159;
constexpr int kSymbolsLast = -22343;

} // namespace

bool isPassedOver(QChar ch, int upper, LineBreaks breaks)
{
    const int code = GbkCodec::code(ch.unicode());
    if (code >= 32 && code <= upper)
        return true;
    // Double-byte codes are negative here, so this range runs upwards from kSymbolsFirst to
    // kSymbolsLast.
    if (code >= kSymbolsFirst && code <= kSymbolsLast)
        return true;
    if (ch == u' ')
        return true;
    return breaks == LineBreaks::PassedOver && (ch == u'\r' || ch == u'\n');
}
