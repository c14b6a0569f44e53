/*
 * Builds the text of the EQ field for one phonetic guide and tells which texts such a field can
 * hold. phoneticGuide puts the pinyin or the character in the upper element according to the
 * arrangement, and quotes only the font name through quotedArgument. Both elements go in
 * unescaped, which is why canCarry is asked before a guide is made.
 */
#include "core/documents/WordFieldCode.h"

#include <QLocale>

namespace {

QString escaped(QStringView text, QStringView special)
{
    QString out;
    // The two extra characters are only a first capacity; more escapes just grow the string.
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (special.contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QString WordFieldCode::phoneticGuide(QStringView character, QStringView pinyin, const WordDocumentSettings &settings)
{
    const bool pinyinAbove = settings.arrangement == WordDocumentSettings::Arrangement::PinyinAbove;
    const QStringView upper = pinyinAbove ? pinyin : character;
    const QStringView lower = pinyinAbove ? character : pinyin;
    QString code;
    code.reserve(64);
    code += u"EQ \\* jc0 \\* \"Font:";
    code += quotedArgument(settings.upperFont());
    code += u"\" \\* hps";
    code += QString::number(2 * settings.upperSize());
    code += u" \\o\\ad(\\s\\up ";
    // Fixed notation with the shortest digits, so 5 gives "23" and never a trailing ".0" or an
    // exponent.
    code += QString::number(settings.spacing + 18, 'f', QLocale::FloatingPointShortest);
    code += u'(';
    code += upper;
    code += u"),";
    code += lower;
    code += u')';
    return code;
}

QString WordFieldCode::quotedArgument(QStringView text)
{
    return escaped(text, u"\"\\");
}

bool WordFieldCode::canCarry(QStringView text)
{
    // An empty text holds none of the four characters and passes.
    for (const QChar c : text)
        if (c == u',' || c == u'(' || c == u')' || c == u'\\')
            return false;
    return true;
}
