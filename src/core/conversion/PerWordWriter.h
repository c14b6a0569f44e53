#pragma once

#include "core/conversion/LayoutWriter.h"

class Dictionary;

// 按词对照: every word followed by the syllables of all its characters run together.
// "我是中国人。" -> "我wǒ 是shì 中国人zhōnɡɡuórén 。"; a pair-table word stays two
// groups ("银yín 行hánɡ"), a neutral-tone word one ("漂亮piàolianɡ").
class PerWordWriter final : public LayoutWriter
{
public:
    explicit PerWordWriter(const Dictionary &dictionary);
    void write(const Unit &unit, bool endOfText) override;

private:
    // The syllables of a word, one space between, run together: "yín hánɡ" -> "yínhánɡ".
    void writeJoined(QStringView characters, QStringView syllables);

    const Dictionary &m_dictionary;
};
