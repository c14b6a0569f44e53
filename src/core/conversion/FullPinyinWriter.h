#pragma once

#include "core/conversion/LayoutWriter.h"

// 全拼显示: every hanzi replaced by its syllable, each syllable preceded by one space.
// "我是中国人。" -> " wǒ shì zhōnɡ ɡuó rén。" (shown without the leading space).
// With LineStartSpace::Drop a syllable that begins a line has no space before it:
// "中" CR LF "文" -> "zhōnɡ" CR "wén" instead of "zhōnɡ" CR " wén".
class FullPinyinWriter final : public LayoutWriter
{
public:
    explicit FullPinyinWriter(LineStartSpace lineStart = LineStartSpace::Keep);
    void beginChunk(bool atLineStart) override;
    void write(const Unit &unit, bool endOfText) override;

private:
    void writeSyllable(QChar character, QStringView syllable);
    void writeSyllables(QStringView characters, QStringView syllables); // separated by single spaces

    LineStartSpace m_lineStart;
    bool m_atLineStart = true;
};
