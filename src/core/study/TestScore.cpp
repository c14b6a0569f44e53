/*
 * Works out the test figures in 128-bit integers; only the stored count is read through a double.
 * thisTestRate cuts to tenths of a percent and overallPercent rounds tenths to the even neighbour.
 * rightFraction writes k ÷ n with as many decimals as n has digits, and rightOf reads that text
 * back as count × fraction rounded to the even neighbour, so toStore and fromStore give back the
 * same right count.
 */
#include "core/study/TestScore.h"

#include <cmath>

#include "core/settings/SettingValue.h"

namespace {

using Wide = __int128;

// The most fraction digits of a stored "right" that count; 10^18 fits in 64 bits.
constexpr int kMaxFractionDigits = 18;

Wide powerOfTen(int digits)
{
    Wide value = 1;
    for (int i = 0; i < digits; ++i)
        value *= 10;
    return value;
}

// numerator ÷ denominator (both non-negative, denominator positive) rounded to the
// nearest integer, halves to the even neighbour.
qint64 roundedHalfEven(Wide numerator, Wide denominator)
{
    Wide quotient = numerator / denominator;
    const Wide twice = (numerator % denominator) * 2;
    // Doubling the remainder compares it with half the denominator without a division: 7 ÷ 2 has
    // quotient 3 and twice 2, a half, and 3 is odd, so 4; 5 ÷ 2 stays at the even 2.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return static_cast<qint64>(quotient);
}

int digitCount(qint64 value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// R(count × fraction) for the stored text of a fraction, its leading number read
// exactly (no binary floating point: 0.29 is 29/100, not 0.28999…).
qint64 rightOf(QStringView text, qint64 count)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool whole = false; // a non-zero whole part: the fraction is 1 or more
    bool digits = false;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80) {
        whole = whole || text[i] != u'0';
        digits = true;
        ++i;
    }
    Wide fraction = 0;
    int fractionDigits = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            digits = true;
            // Digits past the 18th are read but dropped, so count × fraction stays below 10^15 ×
            // 10^18, well inside 128 bits.
            if (fractionDigits < kMaxFractionDigits) {
                fraction = fraction * 10 + (text[i].unicode() - u'0');
                ++fractionDigits;
            }
            ++i;
        }
    }
    // No digits, no positive count, or a negative non-zero value all give 0; "-0" goes on to the
    // rounding and also yields 0.
    if (!digits || count <= 0 || (negative && (whole || fraction > 0)))
        return 0;
    if (whole)
        return count;
    // count 60 and "0.78": 60 × 78 = 4680 over 100 is 46.8, which rounds to 47.
    return roundedHalfEven(Wide(count) * fraction, powerOfTen(fractionDigits));
}

} // namespace

QString ThisTestFigures::rateText() const
{
    return TestScore::thisTestRate(right, count);
}

int OverallFigures::percent() const
{
    return TestScore::overallPercent(right, count);
}

QString TestScore::thisTestRate(qint64 right, qint64 count)
{
    if (count <= 0 || right <= 0)
        return QStringLiteral("0%");
    // 2 of 3: 2000 ÷ 3 gives 666 tenths, written "66" plus ".6".
    const qint64 tenths = static_cast<qint64>(Wide(right) * 1000 / count);
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += u'.' + QString::number(tenths % 10);
    return text + u'%';
}

int TestScore::overallPercent(qint64 right, qint64 count)
{
    if (count <= 0 || right <= 0)
        return 0;
    // right is capped at count first; 169 of 200 gives 845 tenths, and the half rounds to the even
    // 84.
    const Wide tenths = Wide(qMin(right, count)) * 1000 / count;
    return static_cast<int>(roundedHalfEven(tenths, 10));
}

QString TestScore::rightFraction(qint64 right, qint64 count)
{
    if (count <= 0 || right <= 0)
        return QStringLiteral("0");
    if (right >= count)
        return QStringLiteral("1");
    // 1601 of 2000: 4 digits, scale 10000, 1601 × 10000 ÷ 2000 = 8005, giving "0.8005".
    const int digits = digitCount(count);
    const Wide scale = powerOfTen(digits);
    const qint64 scaled = roundedHalfEven(Wide(right) * scale, count);
    if (scaled >= scale)
        return QStringLiteral("1");
    // The padding restores the leading zeros the number lost: 3 of 40 gives 7.5, which rounds to
    // 8, padded to "08", so "0.08".
    QString fraction = QString::number(scaled).rightJustified(digits, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? QStringLiteral("0") : QStringLiteral("0.") + fraction;
}

OverallFigures TestScore::fromStore(const UserStatisticsStore::Figures &stored)
{
    const double count = SettingValue::number(stored.count);
    OverallFigures figures;
    // A count below 1, whether negative, zero or unreadable, stays 0. A larger count is floored
    // and capped at kMaxCount.
    if (count >= 1)
        figures.count = count >= double(kMaxCount) ? kMaxCount : static_cast<qint64>(std::floor(count));
    figures.right = qBound<qint64>(0, rightOf(stored.right, figures.count), figures.count);
    return figures;
}

UserStatisticsStore::Figures TestScore::toStore(const OverallFigures &figures)
{
    return {QString::number(figures.count), rightFraction(figures.right, figures.count)};
}
