#pragma once

#include "core/conversion/LayoutWriter.h"

// 全拼显示: every hanzi replaced by its syllable, each syllable preceded by one space.
// "我是中国人。" -> " wǒ shì zhōnɡ ɡuó rén。" (shown without the leading space).
class FullPinyinWriter final : public LayoutWriter
{
public:
    void write(const Unit &unit, bool endOfText) override;
};
