#include "core/pinyin/Zhuyin.h"

#include <array>

#include <QHash>

namespace {

struct Pair
{
    QStringView pinyin;
    QStringView zhuyin;
};

// Two-letter initials first, so that "zh" is found before "z".
constexpr std::array<Pair, 21> kInitials {{
    {u"zh", u"ㄓ"}, {u"ch", u"ㄔ"}, {u"sh", u"ㄕ"}, {u"b", u"ㄅ"}, {u"p", u"ㄆ"}, {u"m", u"ㄇ"}, {u"f", u"ㄈ"},
    {u"d", u"ㄉ"},  {u"t", u"ㄊ"},  {u"n", u"ㄋ"},  {u"l", u"ㄌ"}, {u"g", u"ㄍ"}, {u"k", u"ㄎ"}, {u"h", u"ㄏ"},
    {u"j", u"ㄐ"},  {u"q", u"ㄑ"},  {u"x", u"ㄒ"},  {u"r", u"ㄖ"}, {u"z", u"ㄗ"}, {u"c", u"ㄘ"}, {u"s", u"ㄙ"},
}};

// The finals in their full forms (iou, uei, uen, ü…), as they stand after an initial
// other than j, q, x; "ong" and "ueng" share a spelling, told apart by the initial.
constexpr std::array<Pair, 38> kFinals {{
    {u"a", u"ㄚ"},      {u"o", u"ㄛ"},     {u"e", u"ㄜ"},     {u"ê", u"ㄝ"},     {u"ai", u"ㄞ"},
    {u"ei", u"ㄟ"},     {u"ao", u"ㄠ"},    {u"ou", u"ㄡ"},    {u"an", u"ㄢ"},    {u"en", u"ㄣ"},
    {u"ang", u"ㄤ"},    {u"eng", u"ㄥ"},   {u"ong", u"ㄨㄥ"}, {u"er", u"ㄦ"},    {u"i", u"ㄧ"},
    {u"ia", u"ㄧㄚ"},   {u"io", u"ㄧㄛ"},  {u"ie", u"ㄧㄝ"},  {u"iai", u"ㄧㄞ"}, {u"iao", u"ㄧㄠ"},
    {u"iou", u"ㄧㄡ"},  {u"ian", u"ㄧㄢ"}, {u"in", u"ㄧㄣ"},  {u"iang", u"ㄧㄤ"}, {u"ing", u"ㄧㄥ"},
    {u"iong", u"ㄩㄥ"}, {u"u", u"ㄨ"},     {u"ua", u"ㄨㄚ"},  {u"uo", u"ㄨㄛ"},  {u"uai", u"ㄨㄞ"},
    {u"uei", u"ㄨㄟ"},  {u"uan", u"ㄨㄢ"}, {u"uen", u"ㄨㄣ"}, {u"uang", u"ㄨㄤ"}, {u"ü", u"ㄩ"},
    {u"üe", u"ㄩㄝ"},   {u"üan", u"ㄩㄢ"}, {u"ün", u"ㄩㄣ"},
}};

// Syllables without a vowel, and ê alone.
constexpr std::array<Pair, 6> kWhole {{
    {u"m", u"ㄇ"}, {u"n", u"ㄋ"}, {u"ng", u"ㄫ"}, {u"hm", u"ㄏㄇ"}, {u"hng", u"ㄏㄫ"}, {u"ê", u"ㄝ"},
}};

QStringView find(const auto &table, QStringView key, bool byPinyin)
{
    for (const Pair &pair : table)
        if ((byPinyin ? pair.pinyin : pair.zhuyin) == key)
            return byPinyin ? pair.zhuyin : pair.pinyin;
    return {};
}

// Qt 6.4 joins no QStringView to a string.
QString joined(QStringView a, QStringView b)
{
    QString text;
    text.reserve(a.size() + b.size());
    text += a;
    text += b;
    return text;
}

bool isBareRimeInitial(QStringView initial)
{
    return initial == u"zh" || initial == u"ch" || initial == u"sh" || initial == u"r" || initial == u"z"
        || initial == u"c" || initial == u"s";
}

bool isPalatal(QStringView initial)
{
    return initial == u"j" || initial == u"q" || initial == u"x";
}

// A final as spelled after y or w, in its full form: "ou" after y -> "iou", "u" -> "ü".
QString finalAfterGlide(QChar glide, QStringView rest)
{
    if (glide == QLatin1Char('y')) {
        if (rest.startsWith(QLatin1Char('u')))
            return joined(u"ü", rest.sliced(1)); // yu, yue, yuan, yun
        if (rest == u"ong")
            return QStringLiteral("iong");
        if (rest.startsWith(QLatin1Char('i')))
            return rest.toString(); // yi, yin, ying
        return joined(u"i", rest); // ya, yo, ye, yao, you, yan, yang, yai
    }
    if (rest.startsWith(QLatin1Char('u')))
        return rest.toString(); // wu
    return joined(u"u", rest); // wa, wo, wai, wei, wan, wen, wang, weng
}

} // namespace

bool Zhuyin::append(QString &out, QStringView letters)
{
    // The conversion spells the same few hundred syllables over and over: each thread
    // keeps the spellings it made, by the letters packed into a number.
    quint64 key = 0;
    bool packed = letters.size() <= 7;
    for (qsizetype i = 0; packed && i < letters.size(); ++i) {
        const char16_t c = letters[i].unicode();
        packed = c < 0x100;
        key = key << 8 | c;
    }
    if (!packed)
        return spell(out, letters);
    thread_local QHash<quint64, QString> spelled;
    if (const auto found = spelled.constFind(key); found != spelled.cend()) {
        out += *found;
        return !found->isEmpty();
    }
    QString spelling;
    const bool ok = spell(spelling, letters);
    spelled.insert(key, spelling);
    out += spelling;
    return ok;
}

bool Zhuyin::spell(QString &out, QStringView letters)
{
    if (const QStringView whole = find(kWhole, letters, true); !whole.isEmpty()) {
        out += whole;
        return true;
    }
    QStringView initial;
    QString final;
    if (letters.startsWith(QLatin1Char('y')) || letters.startsWith(QLatin1Char('w'))) {
        if (letters.size() < 2)
            return false;
        final = finalAfterGlide(letters.front(), letters.sliced(1));
        if (final == u"ueng")
            final = QStringLiteral("ong"); // weng: ㄨㄥ
    } else {
        for (const Pair &pair : kInitials)
            if (letters.startsWith(pair.pinyin)) {
                initial = pair.pinyin;
                break;
            }
        QStringView rest = letters.sliced(initial.size());
        if (isPalatal(initial) && rest.startsWith(QLatin1Char('u')))
            final = joined(u"ü", rest.sliced(1)); // ju, jue, juan, jun
        else if (rest == u"iu")
            final = QStringLiteral("iou");
        else if (rest == u"ui")
            final = QStringLiteral("uei");
        else if (rest == u"un")
            final = QStringLiteral("uen");
        else
            final = rest.toString();
        if (isBareRimeInitial(initial) && final == u"i")
            final.clear();
        else if (!initial.isEmpty() && final == u"ueng")
            return false; // only weng spells it
    }
    QStringView spelledFinal;
    if (!final.isEmpty()) {
        spelledFinal = find(kFinals, final, true);
        if (spelledFinal.isEmpty())
            return false;
    } else if (initial.isEmpty()) {
        return false;
    }
    if (!initial.isEmpty())
        out += find(kInitials, initial, true);
    out += spelledFinal;
    return true;
}

std::optional<QString> Zhuyin::letters(QStringView zhuyin)
{
    if (const QStringView whole = find(kWhole, zhuyin, false); !whole.isEmpty())
        return whole.toString();
    if (zhuyin.isEmpty())
        return std::nullopt;
    const QStringView initial = find(kInitials, zhuyin.first(1), false);
    const QStringView rest = initial.isEmpty() ? zhuyin : zhuyin.sliced(1);
    if (rest.isEmpty()) {
        if (!isBareRimeInitial(initial))
            return std::nullopt;
        return joined(initial, u"i");
    }
    QString final = find(kFinals, rest, false).toString();
    if (final.isEmpty())
        return std::nullopt;
    if (initial.isEmpty()) {
        // y and w spell the syllables that have no initial.
        if (final == u"ong")
            return QStringLiteral("weng");
        if (final == u"iong")
            return QStringLiteral("yong");
        if (final.startsWith(QStringLiteral("ü")))
            return joined(u"yu", QStringView(final).sliced(1));
        if (final == u"i" || final == u"in" || final == u"ing")
            return joined(u"y", final);
        if (final.startsWith(QLatin1Char('i')))
            return joined(u"y", QStringView(final).sliced(1)); // ia -> ya, iou -> you
        if (final == u"u")
            return QStringLiteral("wu");
        if (final.startsWith(QLatin1Char('u')))
            return joined(u"w", QStringView(final).sliced(1));
        return final;
    }
    if (final == u"iou")
        final = QStringLiteral("iu");
    else if (final == u"uei")
        final = QStringLiteral("ui");
    else if (final == u"uen")
        final = QStringLiteral("un");
    else if (isPalatal(initial) && final.startsWith(QStringLiteral("ü")))
        final[0] = QLatin1Char('u');
    return joined(initial, final);
}
