#pragma once

#include <QString>

#include "core/settings/IniFile.h"

// Where option.ini lives: in the program's own directory, shared by every user of that
// installation. When the program sits in a folder the user cannot write (installed
// system-wide), the file lives in the user's configuration folder instead and is both
// read and written there; otherwise every change would be lost. Until the user's own file
// exists, the settings come from the option.ini in the program's directory (one an
// administrator put there), and the first write starts the user's file as its copy.
class OptionFileLocation final
{
public:
    // "option.ini"
    static QString fileName();

    // The path of option.ini: in programDirectory when a file can be created and replaced
    // there (and an option.ini already there can be written), otherwise in
    // userDirectory, which need not exist yet.
    static QString choose(const QString &programDirectory, const QString &userDirectory);

    // The user's configuration folder for option.ini: "yinyunxing" in the platform's
    // configuration folder, on Linux ~/.config/yinyunxing (or $XDG_CONFIG_HOME/yinyunxing).
    static QString userDirectory();

    // The option.ini at choose()'s path; when that is the user's own file, with the
    // program directory's option.ini as the file it starts from.
    static IniFile open(const QString &programDirectory, const QString &userDirectory);

    // open() for this program; needs the application object for the program's directory.
    static IniFile forThisProgram();
};
