#pragma once

#include <QString>
#include <QStringList>

// The initial that stands for a syllable without one.
inline constexpr QStringView kZeroInitial = u"零声母";

// The 24 initials of the pinyin look-up, in list order: b, p, m … y, w, 零声母.
const QStringList &syllableInitials();
// The 36 finals of the pinyin look-up, in list order: a, ao, ai … ün, ü, üe, üan, ou, o, ong.
const QStringList &syllableFinals();

// The query for an initial and a final picked from the two lists, spelt as the syllable
// index spells it. Either may be empty (nothing picked in that list).
//   h + a -> "ha"; m + "" -> "m"; j + ü -> "ju"; q + üan -> "quan"; l + ü -> "lv";
//   n + üe -> "nue" (the index files 略 under "lue"); l + ün -> "lvn" (no syllable);
//   零声母 + e -> "e"; 零声母 + i -> "yi", + iu -> "you", + ui -> "wei", + ün -> "yun",
//   + ue -> "yue" (the list's ue is the üe of jue, que, xue).
// Without an initial the final stands alone as the index spells ü: "" + ü -> "v".
QString composeSyllable(QStringView initial, QStringView final);
