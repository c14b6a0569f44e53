#include "core/settings/StoredModes.h"

#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"

PolyphoneMode StoredModes::polyphoneMode(const IniFile &file)
{
    return polyphoneModeFromSetting(file.read(Settings::polyphoneMode));
}

NeutralToneMode StoredModes::neutralToneMode(const IniFile &file)
{
    return neutralToneModeFromSetting(file.read(Settings::neutralToneMode));
}

bool StoredModes::writePolyphoneMode(IniFile &file, PolyphoneMode mode)
{
    return file.write(Settings::polyphoneMode, settingFromPolyphoneMode(mode));
}

bool StoredModes::writeNeutralToneMode(IniFile &file, NeutralToneMode mode)
{
    return file.write(Settings::neutralToneMode, settingFromNeutralToneMode(mode));
}
