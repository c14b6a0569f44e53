#pragma once

#include <QString>
#include <QStringView>

// A skin is a Qt style sheet in a file ending ".skn" in one of the skins folders
// (SkinFolders); [皮肤] 名称 names the file.
class SkinName final
{
public:
    // The file name that start-up takes from the stored value: the value up to and
    // including its first ".skn" (matched with this case), or, without ".skn", its first
    // three characters:
    //   "winaqua.skn" -> "winaqua.skn", "jade.skn.bak" -> "jade.skn",
    //   "jade" -> "jad", "JADE.SKN" -> "JAD", "" -> "".
    // A cut name usually names no file, and the program then runs without a skin.
    static QString fromSetting(QStringView value);

    // Whether the name can name a skin: a file name and nothing else, so that a stored
    // value never reaches outside the skin folders. "jade.skn" -> true;
    // "../../elsewhere/evil.skn", "sub/jade.skn", "C:jade.skn", "..", "" -> false.
    static bool isFileName(QStringView name);

    // "skins"
    static QString folderName();
};
