#pragma once

#include <QString>
#include <QStringList>

// The text of "yinyunxing --list-skins": where the program looks for skins, what it finds
// there, and which skin start-up takes, for a user who dropped a ".skn" file somewhere
// and wonders whether the program sees it:
//   Skin folders, searched in this order:
//     /usr/bin/skins (missing)
//     /usr/share/yinyunxing/skins
//     /home/li/.local/share/yinyunxing/skins (missing)
//   Skins:
//     graphite.skn  /usr/share/yinyunxing/skins/graphite.skn
//     winaqua.skn   /usr/share/yinyunxing/skins/winaqua.skn
//   In use: winaqua.skn ([皮肤] 名称 in /home/li/.config/yinyunxing/option.ini)
class SkinListing final
{
public:
    // storedName is the value of [皮肤] 名称 as start-up reads it (its default when the
    // key is missing).
    static QString text(const QStringList &folders, const QString &storedName, const QString &optionFilePath);
};
