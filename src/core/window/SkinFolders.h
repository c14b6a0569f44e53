#pragma once

#include <QString>
#include <QStringList>

// The folders that hold the skins, searched in order: the folder "skins" beside the
// program (a build tree, or a copy unpacked anywhere), the installed share folder found
// from the program's own place (so that a copy installed under any prefix, or into a
// staging folder, finds its skins), and the user's own folder, where a user drops a new
// ".skn" file. A skin name found in several folders means the file of the first.
class SkinFolders final
{
public:
    // The folders of a program in programDirectory, in search order:
    //   "/usr/bin", "/home/li/.local/share" ->
    //   "/usr/bin/skins", "/usr/share/yinyunxing/skins", "/home/li/.local/share/yinyunxing/skins"
    // A folder that does not exist stays in the list: a user may create it later.
    static QStringList forProgram(const QString &programDirectory, const QString &userDataDirectory);

    // forProgram() for this program and the user's data folder (~/.local/share, or
    // $XDG_DATA_HOME); needs the application object for the program's directory.
    static QStringList forThisProgram();

    // The user's own skins folder: "yinyunxing/skins" in the user's data folder.
    static QString userFolder(const QString &userDataDirectory);

    // The names of the ".skn" files of all folders, each name once, sorted as a person
    // reads them (case ignored): "Jade.skn", "winaqua.skn" and, in a later folder,
    // "jade.skn" and "winaqua.skn" again -> "Jade.skn", "jade.skn", "winaqua.skn".
    static QStringList skinNames(const QStringList &folders);

    // The file of that name in the first folder that has it; empty when the name is no
    // file name (SkinName::isFileName: empty, or with a folder in it, "../x.skn") or no
    // folder has such a file, so that a setting never names a folder or a file elsewhere.
    static QString filePath(const QStringList &folders, const QString &fileName);
};
