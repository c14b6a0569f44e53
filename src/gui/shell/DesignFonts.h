#pragma once

#include <QFont>

// The windows are designed with the Windows fonts 宋体 (a Song face) and 黑体 (a Hei
// face). Each font here asks for the Windows face first and falls back to the Noto CJK
// faces of fonts-noto-cjk, so that hanzi render wherever the program runs.
class DesignFonts final
{
public:
    // 宋体: SimSun, else Noto Sans CJK SC, else Noto Serif CJK SC.
    static QFont song(double pointSize);
    // 黑体: SimHei, else Noto Sans CJK SC.
    static QFont hei(double pointSize);
    // For the above/below layout: a face in which a hanzi takes exactly two Latin columns
    // and every pinyin letter (the tone-marked vowels and "ɡ" included) one. GNU Unifont
    // does (8 and 16 pixels at 16 pixels); Noto Sans Mono CJK SC draws "ā", "ü" and "ɡ"
    // with proportional glyphs (9 to 9.9 pixels where "a" is 8), as do the WenQuanYi
    // mono faces.
    static QFont mono(int pixelSize);
};
