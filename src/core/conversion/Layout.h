#pragma once

// The four ways of writing the pinyin, in the order of their option buttons.
enum class Layout {
    FullPinyin, // 全拼显示: "wǒ shì zhōnɡ ɡuó rén。"
    PerCharacter, // 按字对照: "我wǒ 是shì 中zhōnɡ ɡuó …"
    PerWord, // 按词对照: "我wǒ 是shì 中国人zhōnɡɡuórén 。"
    AboveBelow // 上下对照: a pinyin line over a line of characters centred under it
};
