/*
 * Converts the two conversion modes between their enum values and the short texts option.ini
 * holds, and reads or writes them through IniFile under the keys Settings names. The readers only
 * parse and the writers only format, so every text rule lives in the FromText and textOf pairs.
 */
#include "core/settings/StoredModes.h"

#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"

PolyphoneMode StoredModes::polyphoneModeFromText(const QString &value)
{
    // Only the first character counts, so "01" reads Automatic; empty text fails both tests and
    // gives None.
    if (value.startsWith(QLatin1Char('0')))
        return PolyphoneMode::Automatic;
    if (value.startsWith(QLatin1Char('1')))
        return PolyphoneMode::AskUser;
    return PolyphoneMode::None;
}

NeutralToneMode StoredModes::neutralToneModeFromText(const QString &value)
{
    return value.startsWith(QLatin1Char('0')) ? NeutralToneMode::Automatic : NeutralToneMode::None;
}

QString StoredModes::textOf(PolyphoneMode mode)
{
    switch (mode) {
    case PolyphoneMode::Automatic:
        return QStringLiteral("0");
    case PolyphoneMode::AskUser:
        return QStringLiteral("1");
    case PolyphoneMode::None:
        break;
    }
    // None leaves the switch and is written as "2".
    return QStringLiteral("2");
}

QString StoredModes::textOf(NeutralToneMode mode)
{
    return mode == NeutralToneMode::Automatic ? QStringLiteral("0") : QStringLiteral("1");
}

PolyphoneMode StoredModes::polyphoneMode(const IniFile &file)
{
    return polyphoneModeFromText(file.read(Settings::polyphoneMode));
}

NeutralToneMode StoredModes::neutralToneMode(const IniFile &file)
{
    return neutralToneModeFromText(file.read(Settings::neutralToneMode));
}

bool StoredModes::writePolyphoneMode(IniFile &file, PolyphoneMode mode)
{
    return file.write(Settings::polyphoneMode, textOf(mode));
}

bool StoredModes::writeNeutralToneMode(IniFile &file, NeutralToneMode mode)
{
    return file.write(Settings::neutralToneMode, textOf(mode));
}
