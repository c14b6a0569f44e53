#pragma once

#include <QString>
#include <QStringView>

// A skin is a Qt style sheet in a file ending ".skn" in the folder "skins" beside the
// program; [皮肤] 名称 names the file.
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

    // "skins"
    static QString folderName();

    // The path of the skin file of that name in the skins folder; empty when the name
    // is empty, so that an empty setting never names the folder itself.
    static QString filePath(const QString &skinsFolder, const QString &fileName);
};
