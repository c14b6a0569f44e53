#include "SettingValue.h"

#include <cmath>
#include <limits>

#include <QLocale>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number at the start of the text and how many characters it took, blanks before
// it included; digits is false when there is no number.
struct LeadingNumber
{
    double value = 0;
    qsizetype length = 0;
    bool digits = false;
};

LeadingNumber leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digitCount = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digitCount;
    if (i < text.size() && text[i] == u'.') {
        qsizetype fractionDigits = 0;
        for (qsizetype j = i + 1; j < text.size() && isDigit(text[j]); ++j)
            ++fractionDigits;
        if (fractionDigits > 0 || digitCount > 0) {
            i += 1 + fractionDigits;
            digitCount += fractionDigits;
        }
    }
    LeadingNumber result;
    if (digitCount == 0)
        return result;
    result.digits = true;
    result.length = i;
    QString number = text.sliced(start, i - start).toString();
    // "-.5" and "5." are numbers here, but QLocale wants a digit on each side of the point.
    number.replace(QStringLiteral("-."), QStringLiteral("-0.")).replace(QStringLiteral("+."), QStringLiteral("0."));
    if (number.startsWith(u'.'))
        number.prepend(u'0');
    if (number.endsWith(u'.'))
        number.chop(1);
    bool ok = false;
    result.value = QLocale::c().toDouble(number, &ok);
    if (!ok) // only an overflow gets here: hundreds of digits
        result.value = number.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
    return result;
}

} // namespace

bool SettingValue::isZeroFlag(QStringView value)
{
    return value.startsWith(u'0');
}

double SettingValue::number(QStringView value)
{
    return leadingNumber(value).value;
}

int SettingValue::roundedNumber(QStringView value)
{
    // std::rint rounds halves to even in the default rounding mode.
    const double rounded = std::rint(number(value));
    if (rounded <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

bool SettingValue::truthValue(QStringView value)
{
    QStringView text = value;
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    if (text == u"False")
        return false;
    const LeadingNumber number = leadingNumber(text);
    if (number.digits && number.length == text.size())
        return number.value != 0;
    return true;
}

bool SettingValue::containsFalse(QStringView value)
{
    return value.contains(u"False", Qt::CaseSensitive);
}
