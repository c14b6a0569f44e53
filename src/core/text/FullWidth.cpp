/*
 * Copies the text and maps each UTF-16 unit through fullWidthOf, one unit for one. The length
 * therefore never changes, and surrogate halves pass through as they are.
 */
#include "core/text/FullWidth.h"

namespace {

char16_t fullWidthOf(char16_t c)
{
    // The special cases must come first: '|' lies inside the '!'..'}' range and would otherwise be
    // widened.
    switch (c) {
    case u'\'':
        return u'"';
    case u' ':
        return 0x3000;
    case u'-':
        return 0x30FC;
    case 0x2502: // "│"
        return 0xFF5C;
    case u'"':
    case u'`':
    case u'|':
    case u'~':
        return c;
    default:
        break;
    }
    // "!" .. "}" map onto U+FF01 .. U+FF5D; the exceptions are handled above.
    if (c >= u'!' && c <= u'}')
        return char16_t(c - u'!' + 0xFF01);
    return c;
}

} // namespace

QString toFullWidth(const QString &text)
{
    QString out = text;
    for (QChar &ch : out)
        ch = QChar(fullWidthOf(ch.unicode()));
    return out;
}
