#pragma once

#include <QString>

#include "core/dictionary/UserReadingsText.h"

class ToneDigitRule;

// Where the user's readings are kept and how the file is read and written: UTF-8, in the
// user's data folder ($XDG_DATA_HOME/yinyunxing, on Linux ~/.local/share/yinyunxing by
// default), shared by the window and the command-line converter.
class UserReadingsFile final
{
public:
    // "user-readings.txt"
    static QString fileName();
    // "yinyunxing" in the platform's data folder; it need not exist yet.
    static QString userDirectory();
    // The file in userDirectory().
    static QString defaultPath();

    struct Loaded
    {
        UserReadingsText text;
        QString error; // the file exists but could not be read (empty otherwise)
    };
    // A file that does not exist holds no entries, and is no error.
    static Loaded load(const QString &path, const ToneDigitRule &rule);
    // Writes the text whole or not at all (a new file replaces the old one when complete),
    // creating the folder first. Returns the error, empty on success.
    static QString save(const QString &path, const UserReadingsText &text);
};
