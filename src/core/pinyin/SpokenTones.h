#pragma once

#include <optional>

#include <QChar>
#include <QStringView>

// The tones of 一 and 不 as they are spoken before another syllable:
//   一 before a fourth tone yí (一样 yí yànɡ), before the others yì (一天 yì tiān), and yī
//   alone, at the end of a word or phrase (统一, 一。), in numbers and ordinals (第一, 十一,
//   一九八四);
//   不 before a fourth tone bú (不是 bú shì), else bù.
// Only the readings yī and bù change: a neutral "yi" (看一看 kàn yi kàn) stays.
class SpokenTones final
{
public:
    struct Context
    {
        QChar before; // the character before (a null QChar: none in the phrase)
        QChar next; // the hanzi after (a null QChar: none, the phrase ends)
        // The next character's syllable; for a neutral tone its citation reading (一个:
        // "gè"), whose tone decides.
        QStringView nextReading;
        bool endsWord = false; // the character ends a word of the tables (统一)
    };

    // Whether the character is one whose tone changes.
    static bool changes(QChar character) { return character == QChar(0x4E00) || character == QChar(0x4E0D); }
    // The spoken reading, or nothing when the tables' reading stands.
    static std::optional<QStringView> spoken(QChar character, QStringView reading, const Context &context);
};
