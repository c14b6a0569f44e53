#pragma once

#include <QString>

// How characters with several readings are handled. Stored in option.ini as the first
// character of [多音字] 处理方法: "0" automatic, "1" ask the user, anything else none
// (the options dialog writes "2").
enum class PolyphoneMode { Automatic, AskUser, None };

// Whether neutral-tone words are recognised. Stored as the first character of
// [轻声] 处理方法: "0" automatic, anything else none (the options dialog writes "1").
enum class NeutralToneMode { Automatic, None };

// Reads a stored value by its first character ("0x" counts as "0"). A missing key reads
// as its default "0"; a key present with an empty value has no "0" and so means none.
inline PolyphoneMode polyphoneModeFromSetting(const QString &value)
{
    if (value.startsWith(QLatin1Char('0')))
        return PolyphoneMode::Automatic;
    if (value.startsWith(QLatin1Char('1')))
        return PolyphoneMode::AskUser;
    return PolyphoneMode::None;
}

inline NeutralToneMode neutralToneModeFromSetting(const QString &value)
{
    return value.startsWith(QLatin1Char('0')) ? NeutralToneMode::Automatic : NeutralToneMode::None;
}

// The value the options dialog writes for each mode.
inline QString settingFromPolyphoneMode(PolyphoneMode mode)
{
    switch (mode) {
    case PolyphoneMode::Automatic:
        return QStringLiteral("0");
    case PolyphoneMode::AskUser:
        return QStringLiteral("1");
    case PolyphoneMode::None:
        break;
    }
    return QStringLiteral("2");
}

inline QString settingFromNeutralToneMode(NeutralToneMode mode)
{
    return mode == NeutralToneMode::Automatic ? QStringLiteral("0") : QStringLiteral("1");
}

// The two modes as the conversion consults them: held by the main window for the whole
// run, changed at once by the options dialog and the choose-pinyin dialog, and read again
// at every character, so a change made while a conversion waits applies from the next one.
struct ConversionSettings
{
    PolyphoneMode polyphone = PolyphoneMode::Automatic;
    NeutralToneMode neutralTone = NeutralToneMode::Automatic;
};
