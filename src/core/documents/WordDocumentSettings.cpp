/*
 * Checks the stored text of the Word export settings and turns it into numbers. Texts::read()
 * takes the six values from the ini file, fromTexts() parses them through decimalNumber() and
 * pointSize(), and on the first bad one fills a Problem whose message() names the key and the
 * allowed range. The upper and lower accessors then pick font and size by arrangement.
 */
#include "core/documents/WordDocumentSettings.h"

#include <cmath>

#include <QLocale>
#include <QRegularExpression>

#include "core/settings/IniFile.h"
#include "core/settings/SettingValue.h"

namespace {

// The whole text a decimal number, blanks around it allowed: "5", " 8", "5.5", "-2", ".5".
std::optional<double> decimalNumber(const QString &text)
{
    // Only spaces and tabs may surround the number, and the point needs a digit on at least one
    // side, so "." and "5," fail.
    static const QRegularExpression pattern(QStringLiteral("^[ \\t]*([+-]?(\\d+\\.?\\d*|\\.\\d+))[ \\t]*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale reads "." as the decimal point whatever the user's locale is; a value that is
    // not finite is refused.
    const double value = QLocale::c().toDouble(match.captured(1), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> pointSize(const QString &text)
{
    const std::optional<double> value = decimalNumber(text);
    // The value must be whole but may be written as a decimal: "14.0" gives 14, while "14.5" and
    // "0" give nothing.
    if (!value || *value != std::floor(*value) || *value < WordDocumentSettings::kMinSize
        || *value > WordDocumentSettings::kMaxSize)
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace

WordDocumentSettings::Texts WordDocumentSettings::Texts::read(const IniFile &file)
{
    Texts texts;
    texts.characterFont = file.read(Settings::outputCharacterFont);
    texts.pinyinFont = file.read(Settings::outputPinyinFont);
    texts.characterSize = file.read(Settings::outputCharacterSize);
    texts.pinyinSize = file.read(Settings::outputPinyinSize);
    texts.spacing = file.read(Settings::outputSpacing);
    texts.arrangement = file.read(Settings::outputArrangement);
    return texts;
}

QString WordDocumentSettings::Problem::message() const
{
    const QString where = QStringLiteral("[%1] %2").arg(entry.section, entry.key);
    // Only the spacing may be fractional or negative, so its message says 数 and gives -1638 to
    // 1638; the sizes say 整数 and 1 to 1638.
    if (entry.key == Settings::outputSpacing.key)
        return QStringLiteral("%1 的值“%2”不是 %3 到 %4 之间的数，请在设置中改正后再进行拼音输出。")
            .arg(where, value)
            .arg(-kMaxSpacing)
            .arg(kMaxSpacing);
    return QStringLiteral("%1 的值“%2”不是 %3 到 %4 之间的整数，请在设置中改正后再进行拼音输出。")
        .arg(where, value)
        .arg(kMinSize)
        .arg(kMaxSize);
}

std::optional<WordDocumentSettings> WordDocumentSettings::fromTexts(const Texts &texts, Problem &problem)
{
    WordDocumentSettings settings;
    settings.characterFont = texts.characterFont;
    settings.pinyinFont = texts.pinyinFont;

    // Checked in this order, so problem names the first bad value and the later ones are not
    // looked at.
    const std::optional<int> characterSize = pointSize(texts.characterSize);
    if (!characterSize) {
        problem = {Settings::outputCharacterSize, texts.characterSize};
        return std::nullopt;
    }
    const std::optional<int> pinyinSize = pointSize(texts.pinyinSize);
    if (!pinyinSize) {
        problem = {Settings::outputPinyinSize, texts.pinyinSize};
        return std::nullopt;
    }
    const std::optional<double> spacing = decimalNumber(texts.spacing);
    if (!spacing || std::abs(*spacing) > kMaxSpacing) {
        problem = {Settings::outputSpacing, texts.spacing};
        return std::nullopt;
    }
    settings.characterSize = *characterSize;
    settings.pinyinSize = *pinyinSize;
    settings.spacing = *spacing;
    // Only a value that isZeroFlag() accepts gives PinyinAbove; every other value gives
    // CharactersAbove.
    settings.arrangement =
        SettingValue::isZeroFlag(texts.arrangement) ? Arrangement::PinyinAbove : Arrangement::CharactersAbove;
    return settings;
}

QString WordDocumentSettings::upperFont() const
{
    // With PinyinAbove the pinyin is on top and the characters below; with CharactersAbove all
    // four accessors swap both font and size.
    return arrangement == Arrangement::PinyinAbove ? pinyinFont : characterFont;
}

int WordDocumentSettings::upperSize() const
{
    return arrangement == Arrangement::PinyinAbove ? pinyinSize : characterSize;
}

QString WordDocumentSettings::lowerFont() const
{
    return arrangement == Arrangement::PinyinAbove ? characterFont : pinyinFont;
}

int WordDocumentSettings::lowerSize() const
{
    return arrangement == Arrangement::PinyinAbove ? characterSize : pinyinSize;
}
