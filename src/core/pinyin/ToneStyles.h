#pragma once

#include <array>

#include <QString>
#include <QStringView>

#include "core/pinyin/PinyinStyle.h"

// One way of writing the tones, as the options dialog offers it, the converter's --style
// names it and option.ini stores it.
struct ToneStyleRow
{
    ToneStyle style;
    QStringView name; // --style and option.ini: "marks"
    QStringView caption; // the options dialog's radio button: "声调符号"
    QStringView example; // 中国 in this style: "zhōnɡ ɡuó"
};

// The table of tone styles, in the order of the options dialog's buttons.
class ToneStyles final
{
public:
    static const std::array<ToneStyleRow, 4> &all();
    static const ToneStyleRow &of(ToneStyle style);
    // The row of a name ("numbers"), or nullptr.
    static const ToneStyleRow *byName(QStringView name);
    // "marks|numbers|none|zhuyin"
    static QString names(QStringView separator);
};
