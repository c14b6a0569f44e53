#pragma once

#include "core/conversion/LayoutWriter.h"

// 按字对照: every hanzi followed by its syllable and one space.
// "好，世界！" -> "好hǎo ，世shì 界jiè ！".
class PerCharacterWriter final : public LayoutWriter
{
public:
    void write(const Unit &unit, bool endOfText) override;

    // The texts this layout and the per-word layout share.
    static void writeLineBreak(QString &out);
    static void writeCharacter(QString &out, QStringView character, QStringView reading,
                               const SyllableOutput &syllables);
};
