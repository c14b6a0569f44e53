#pragma once

#include <optional>

#include <QString>

#include "core/settings/Settings.h"

class IniFile;

// The six settings of [拼音输出] that shape the Word document, checked before anything is
// written. The element above is raised by spacing + 18 points; with PinyinAbove the pinyin
// is above in 拼音字体 at 拼音字号 and the document's own font is 汉字字体 at 汉字字号, with
// CharactersAbove the other way round.
struct WordDocumentSettings
{
    enum class Arrangement {
        PinyinAbove, // 上拼下字: 输出方式 "0"
        CharactersAbove // 上字下拼: any other value, "1" as the options dialog writes it
    };

    // The settings as stored; the defaults are option.ini's.
    struct Texts
    {
        QString characterFont = Settings::outputCharacterFont.defaultValue.toString();
        QString pinyinFont = Settings::outputPinyinFont.defaultValue.toString();
        QString characterSize = Settings::outputCharacterSize.defaultValue.toString();
        QString pinyinSize = Settings::outputPinyinSize.defaultValue.toString();
        QString spacing = Settings::outputSpacing.defaultValue.toString();
        QString arrangement = Settings::outputArrangement.defaultValue.toString();

        static Texts read(const IniFile &file);
    };

    // A setting that cannot be used: which one, its value, and a message for the user
    // that names the key: 汉字字号 "abc" -> "[拼音输出] 汉字字号 的值“abc”不是 1 到 1638 之间的整数，…".
    struct Problem
    {
        Settings::Entry entry;
        QString value;
        QString message() const;
    };

    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 1638; // the largest size Word takes, in points
    // The spacing may lift the upper line as far as the largest size, either way.
    static constexpr int kMaxSpacing = 1638;

    QString characterFont = QStringLiteral("宋体");
    QString pinyinFont = QStringLiteral("宋体");
    int characterSize = 14;
    int pinyinSize = 14;
    double spacing = 5;
    Arrangement arrangement = Arrangement::PinyinAbove;

    // Sizes must be whole numbers of points from 1 to 1638 (" 8", "14", "14.0"), the
    // spacing a decimal number from -1638 to 1638 ("5", "5.5", "-2"); blanks around either
    // are allowed.
    // Font names are taken as they are. On a bad value returns nothing and fills problem
    // with the first bad one (汉字字号, then 拼音字号, then 汉拼间距).
    static std::optional<WordDocumentSettings> fromTexts(const Texts &texts, Problem &problem);

    QString upperFont() const;
    int upperSize() const;
    // The document's own font and size, that of the element below.
    QString lowerFont() const;
    int lowerSize() const;
};
