#pragma once

#include <QFont>
#include <QStringList>

// The fonts the windows are designed with, on this system: 宋体 (a Song/Ming face) and
// 黑体 (a sans face), falling back to the Noto CJK fonts that Debian's fonts-noto-cjk brings.
namespace CjkFonts {

QFont song(qreal points);
QFont hei(qreal points);
// A face in which a hanzi takes exactly two Latin columns and every pinyin letter (the
// tone-marked vowels and "ɡ" included) one, for the above/below layout: GNU Unifont
// (8 and 16 pixels at 16 pixels). Noto Sans Mono CJK SC draws "ā", "ü" and "ɡ" with
// proportional glyphs (9 to 9.9 pixels where "a" is 8), and so do the WenQuanYi mono faces.
QFont mono(int pixels);

} // namespace CjkFonts
