#pragma once

// How the syllables of the output are written. Every default writes them as the tables
// do: "zhōnɡ ɡuó", g as "ɡ" (U+0261), ü as ü, each character its chosen reading only.
enum class ToneStyle {
    Marks, // zhōnɡ ɡuó (the tables' form)
    Numbers, // zhonɡ1 ɡuo2; a neutral tone is 5: ma5
    None, // zhonɡ ɡuo
    Zhuyin // ㄓㄨㄥ ㄍㄨㄛˊ; a neutral tone's ˙ is written first: ˙ㄇㄚ
};

// The letter g: "ɡ" (U+0261) as printed pinyin and the tables write it, or the ASCII "g"
// that searches and spell-checkers match.
enum class LetterG { Script, Ascii };

// The letter ü where no tone mark sits on it (tone numbers, no tones): ü, or the "v" of
// keyboards ("lv4").
enum class LetterU { Umlaut, V };

// A polyphone's reading: the one chosen, or every reading of the polyphone table joined by
// "/", the chosen one first (行 -> "xínɡ/hánɡ").
enum class PolyphoneReadings { Chosen, All };

struct PinyinStyle
{
    ToneStyle tones = ToneStyle::Marks;
    LetterG g = LetterG::Script;
    LetterU u = LetterU::Umlaut;
    PolyphoneReadings readings = PolyphoneReadings::Chosen;

    // Whether the syllables are written exactly as the tables hold them.
    bool isTablesForm() const
    {
        return tones == ToneStyle::Marks && g == LetterG::Script && readings == PolyphoneReadings::Chosen;
    }
    // The letter v stands for ü only where no mark sits on the letter.
    bool writesV() const { return u == LetterU::V && (tones == ToneStyle::Numbers || tones == ToneStyle::None); }
    // Zhuyin has no letter g.
    bool writesAsciiG() const { return g == LetterG::Ascii && tones != ToneStyle::Zhuyin; }

    friend bool operator==(const PinyinStyle &, const PinyinStyle &) = default;
};

// 一 and 不 as the tables read them (yī, bù), or as they are spoken before another syllable
// (一样 yí yànɡ, 一天 yì tiān, 不是 bú shì).
enum class ToneSandhi { Off, Spoken };
