/*
 * Spells the look-up query from an initial and a final picked from two fixed lists. The zero
 * initial swaps the final for its written form from a spelling table. Any other initial, empty
 * included, is put before the final after its ü is rewritten: as u after j, q, x, y, dropped for l
 * or n with üe, else as v.
 */
#include "core/lookup/ComposeSyllable.h"

#include <array>
#include <utility>

namespace {

// How a final without an initial is written: i, u and ü take y or w.
constexpr std::array<std::pair<QStringView, QStringView>, 24> kZeroInitialSpellings {{
    {u"i", u"yi"},      {u"in", u"yin"},    {u"ing", u"ying"},  {u"ia", u"ya"},    {u"iao", u"yao"},
    {u"ian", u"yan"},   {u"iang", u"yang"}, {u"iong", u"yong"}, {u"ie", u"ye"},    {u"iu", u"you"},
    {u"u", u"wu"},      {u"un", u"wen"},    {u"ua", u"wa"},     {u"ue", u"yue"},   {u"uai", u"wai"},
    {u"ueng", u"weng"}, {u"uang", u"wang"}, {u"uo", u"wo"},     {u"uan", u"wan"},  {u"ui", u"wei"},
    {u"ün", u"yun"},    {u"ü", u"yu"},      {u"üe", u"yue"},    {u"üan", u"yuan"},
}};

bool takesPlainU(QStringView initial)
{
    // After j, q, x and y the index writes ü as u: ju, que, xuan, yun.
    return initial == u"j" || initial == u"q" || initial == u"x" || initial == u"y";
}

} // namespace

const QStringList &syllableInitials()
{
    // Split at single spaces into the 24 initials; the static is built on the first call and
    // shared after.
    static const QStringList initials =
        QStringLiteral("b p m f d t n l g k h j q x zh ch sh r z c s y w 零声母").split(QLatin1Char(' '));
    return initials;
}

const QStringList &syllableFinals()
{
    // The same split gives the 36 finals, in the order the look-up lists them.
    static const QStringList finals =
        QStringLiteral("a ao ai an ang i in ing ia iao ian iang iong ie iu e ei en eng u un ua ue uai ueng uang uo "
                       "uan ui ün ü üe üan ou o ong")
            .split(QLatin1Char(' '));
    return finals;
}

QString composeSyllable(QStringView initial, QStringView final)
{
    if (initial == kZeroInitial) {
        // A linear scan over 24 pairs, where the first match wins; a final not in the table, such
        // as "e", "ou" or an empty one, is returned unchanged.
        for (const auto &[written, spelt] : kZeroInitialSpellings)
            if (final == written)
                return spelt.toString();
        return final.toString();
    }
    QString finalText = final.toString();
    // The checks run in this order, so y + ü gives "yu" before any v rule. The l/n case matches
    // only the whole final üe, so l + ü still gives "lv".
    if (takesPlainU(initial))
        finalText.replace(u'ü', u'u');
    else if ((initial == u"l" || initial == u"n") && final == u"üe")
        finalText = QStringLiteral("ue");
    else
        finalText.replace(u'ü', u'v');
    return initial.toString() + finalText;
}
