#pragma once

#include <QString>

#include "core/settings/IniFile.h"

// Where option.ini lives. A program run from a build folder or an unpacked copy keeps it
// in its own directory, shared by every user of that copy. When that folder cannot be
// written, the file lives in the user's configuration folder instead and is both read
// and written there; until the user's own file exists, the settings come from the
// option.ini in the program's directory, and the first write starts the user's file as
// its copy. An installed program (a package's /usr/bin) keeps option.ini in the user's
// configuration folder only, for root too: nothing is written beside the program, where
// no package owns it and every other user would start from it.
class OptionFileLocation final
{
public:
    enum class Copy {
        Unpacked, // a build folder, or a copy unpacked anywhere
        Installed, // under the prefix the program was built for, or in another user's folder
    };

    // Which copy runs from programDirectory: installed when the folder lies under
    // installPrefix ("/usr/bin" under "/usr"; "/" counts for nothing) or belongs to another
    // user than userId.
    //   ("/usr/bin", "/usr", 0) -> Installed; ("/home/li/yyx/build/src/app", "/usr", 1000)
    //   -> Unpacked, the folder being li's
    static Copy copyOf(const QString &programDirectory, const QString &installPrefix, uint userId);
    // copyOf() for this program, the prefix it was built for and the user running it.
    static Copy thisCopy(const QString &programDirectory);

    // "option.ini"
    static QString fileName();

    // The path of option.ini: in programDirectory when a file can be created and replaced
    // there (and an option.ini already there can be written), otherwise in
    // userDirectory, which need not exist yet.
    // Installed: always userDirectory.
    static QString choose(const QString &programDirectory, const QString &userDirectory, Copy copy = Copy::Unpacked);

    // The user's configuration folder for option.ini: "yinyunxing" in the platform's
    // configuration folder, on Linux ~/.config/yinyunxing (or $XDG_CONFIG_HOME/yinyunxing).
    static QString userDirectory();

    // The option.ini at choose()'s path; when that is the user's own file of an unpacked
    // copy, with the program directory's option.ini as the file it starts from.
    static IniFile open(const QString &programDirectory, const QString &userDirectory, Copy copy = Copy::Unpacked);

    // open() for this program; needs the application object for the program's directory.
    static IniFile forThisProgram();
};
