/*
 * Keeps the four tone styles in one constant table, in the dialog's order, and looks rows up in it
 * by style or by name.
 */
#include "core/pinyin/ToneStyles.h"

#include <QStringList>

namespace {

const std::array<ToneStyleRow, 4> kRows {{
    {ToneStyle::Marks, u"marks", u"声调符号", u"zhōnɡ ɡuó"},
    {ToneStyle::Numbers, u"numbers", u"数字声调", u"zhonɡ1 ɡuo2"},
    {ToneStyle::None, u"none", u"不标声调", u"zhonɡ ɡuo"},
    {ToneStyle::Zhuyin, u"zhuyin", u"注音符号", u"ㄓㄨㄥ ㄍㄨㄛˊ"},
}};

} // namespace

const std::array<ToneStyleRow, 4> &ToneStyles::all()
{
    return kRows;
}

const ToneStyleRow &ToneStyles::of(ToneStyle style)
{
    for (const ToneStyleRow &row : kRows)
        if (row.style == style)
            return row;
    // A style no row holds gets the first row, the marks style.
    return kRows.front();
}

const ToneStyleRow *ToneStyles::byName(QStringView name)
{
    // The name must match exactly, letter case included: "Marks" finds no row.
    for (const ToneStyleRow &row : kRows)
        if (row.name == name)
            return &row;
    return nullptr;
}

QString ToneStyles::names(QStringView separator)
{
    QStringList names;
    for (const ToneStyleRow &row : kRows)
        names << row.name.toString();
    // The names come in table order, so "|" gives "marks|numbers|none|zhuyin".
    return names.join(separator);
}
