/*
 * Loads and saves the pinyin style and the sandhi choice in option.ini through IniFile: the tone
 * style by its name and three on/off flags. read fills only those fields of ConversionSettings,
 * and write turns each one back into its stored text.
 */
#include "core/settings/StoredPinyinStyle.h"

#include "core/pinyin/ToneStyles.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"

namespace {

bool isOn(const QString &value)
{
    return value == QLatin1String("1");
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void StoredPinyinStyle::read(const IniFile &file, ConversionSettings &settings)
{
    const ToneStyleRow *row = ToneStyles::byName(file.read(Settings::pinyinToneStyle));
    // A name ToneStyles does not know, empty included, gives Marks.
    settings.style.tones = row ? row->style : ToneStyle::Marks;
    settings.style.g = isOn(file.read(Settings::pinyinAsciiG)) ? LetterG::Ascii : LetterG::Script;
    settings.style.u = isOn(file.read(Settings::pinyinV)) ? LetterU::V : LetterU::Umlaut;
    settings.sandhi = isOn(file.read(Settings::pinyinSandhi)) ? ToneSandhi::Spoken : ToneSandhi::Off;
}

bool StoredPinyinStyle::write(IniFile &file, const ConversionSettings &settings)
{
    bool written = true;
    const auto put = [&](const Settings::Entry &entry, const QString &value) {
        if (file.read(entry) != value)
            written = file.write(entry, value) && written;
    };
    put(Settings::pinyinToneStyle, ToneStyles::of(settings.style.tones).name.toString());
    put(Settings::pinyinAsciiG, flag(settings.style.g == LetterG::Ascii));
    put(Settings::pinyinV, flag(settings.style.u == LetterU::V));
    put(Settings::pinyinSandhi, flag(settings.sandhi == ToneSandhi::Spoken));
    return written;
}
