#pragma once

#include <QList>
#include <QString>

// What the drive list Drive1 of the file dialogs offers. On Linux a "drive" is the home
// folder (first) or a mounted volume; the system's list comes from SystemVolumes, tests
// put in folders of their own.
class Volumes
{
public:
    struct Volume
    {
        QString rootPath; // "/home/li", "/", "/media/li/U盘"
        QString label; // what the list shows besides the path: "主文件夹", the volume's name
    };

    virtual ~Volumes() = default;
    // Home first, then the volumes.
    virtual QList<Volume> list() const = 0;
    // False for a volume that cannot be read now: an unplugged stick, a card reader
    // without its card, a network share that went away.
    virtual bool isReady(const QString &rootPath) const = 0;
};
