#pragma once

#include <QString>
#include <QStringView>

#include "core/settings/Settings.h"

// An initialization file in the Windows format, read and written the way the Windows
// profile API does it for a Chinese (GBK) system: the program's ReadSetting and
// WriteSetting.
//
//   [其他]            a section line
//   启动=1            a key line: name "=" value
//
// The file is GBK with CR LF lines. Section and key names match without regard to ASCII
// letter case ("[Window]" is found as "WINDOW"; Chinese names must match exactly). Only
// the first section of a name counts, and in it the first key of a name. Nothing is
// cached: every read opens the file, every write replaces it at once.
//
// A file an editor saved as UTF-8 (with a byte-order mark, or non-ASCII text that is
// valid UTF-8) is read as UTF-8, and the next write stores it as GBK.
class IniFile final
{
public:
    // fallbackPath: a file whose settings hold while the file at path does not exist yet
    // (the option.ini an administrator put beside the program, when each user keeps an
    // own one); the first write starts the file at path as a copy of it.
    explicit IniFile(QString path, QString fallbackPath = {});

    QString path() const { return m_path; }
    QString fallbackPath() const { return m_fallbackPath; }

    // The stored value, or defaultValue when the file, the section or the key is missing.
    // A key present with nothing after "=" reads as the empty text, not as the default.
    // Blanks around the value are dropped, then one pair of enclosing quotation marks
    // (double or single, as Windows does): ' "宋体" ' -> 宋体. At most 255 bytes of GBK are
    // returned, as the Windows API does with the program's buffer; a two-byte character
    // that would straddle the limit is left out whole.
    QString read(QStringView section, QStringView key, QStringView defaultValue) const;
    QString read(const Settings::Entry &entry) const;

    // Stores the value as given (no quoting, characters GBK lacks become "?"). An existing
    // key has its value replaced on its own line; a new key goes after the last key line
    // of its section (before any blank lines that end it); a new section goes at the end
    // of the file. Every other line is kept byte for byte. The new file is written
    // completely beside the old one and then renamed over it, so a failure leaves the old
    // file whole. Returns false when nothing was stored: the file could not be read or
    // written, or a name or the value would break the line structure (an empty name, a
    // line break anywhere, "=" in the key, a key starting with "[" or ";"). Blanks around
    // a section or key name are ignored, on reading as on writing.
    bool write(QStringView section, QStringView key, QStringView value);
    bool write(const Settings::Entry &entry, QStringView value);

private:
    QString m_path;
    QString m_fallbackPath;
};
