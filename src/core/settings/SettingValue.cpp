#include "core/settings/SettingValue.h"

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
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype wholeStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const QStringView whole = text.sliced(wholeStart, i - wholeStart);
    QStringView fraction;
    if (i < text.size() && text[i] == u'.') {
        qsizetype end = i + 1;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        fraction = text.sliced(i + 1, end - i - 1);
        if (!whole.isEmpty() || !fraction.isEmpty())
            i = end; // "5." and ".5" are numbers, "." alone is not
    }

    LeadingNumber result;
    if (whole.isEmpty() && fraction.isEmpty())
        return result;
    result.digits = true;
    result.length = i;
    // Rebuilt as "-12.5" so that the C locale parses it whatever was left out ("-.5", "5.").
    QString number;
    if (negative)
        number += u'-';
    number += whole.isEmpty() ? QStringView(u"0") : whole;
    number += u'.';
    number += fraction.isEmpty() ? QStringView(u"0") : fraction;
    bool ok = false;
    result.value = QLocale::c().toDouble(number, &ok);
    if (!ok) // only an overflow gets here: hundreds of digits
        result.value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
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

bool SettingValue::containsFalse(QStringView value)
{
    return value.contains(u"False", Qt::CaseSensitive);
}
