#pragma once

#include <QStringView>

// How the readers of option.ini and of the statistics store understand a stored text.
// Every reader goes through these, so that "0x", " 8" or "12abc" mean the same everywhere.
class SettingValue final
{
public:
    // A flag is judged by its first character: "0", "00" and "0x" are "0"; "1", "", " 0"
    // and "x0" are not.
    static bool isZeroFlag(QStringView value);

    // The number at the start of the text, the rest ignored; no number reads 0.
    // "12abc" -> 12, " 8" -> 8, "0.85" -> 0.85, "-3" -> -3, "+.5" -> 0.5, "abc", "", "-"
    // and "." -> 0. Only blanks before the number are skipped ("1 2" -> 1); there is no
    // exponent ("1e3" -> 1).
    static double number(QStringView value);

    // number() rounded to a whole number with halves going to the even neighbour, as an
    // integer setting takes it: "2.5" -> 2, "3.5" -> 4, "12.7abc" -> 13. Beyond the range
    // of int it stops at the nearest end.
    static int roundedNumber(QStringView value);

    // The reading of [其他] 即指即译, by the window on a click and by the options dialog:
    // the pop-up is off when the value contains "False", with this case: "False" and
    // "notFalse" -> true, "false", "FALSE" and "0" -> false.
    static bool containsFalse(QStringView value);
};
