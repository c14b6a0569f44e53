/*
 * Lists the home folder first, then each mounted volume that holdsFiles accepts. A volume mounted
 * at the home path is skipped, so that folder appears only once. isReady tests one root just
 * before it is used.
 */
#include "gui/documents/SystemVolumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

bool holdsFiles(const QStorageInfo &volume)
{
    if (!volume.isValid())
        return false;
    const QString root = volume.rootPath();
    if (root == QLatin1String("/"))
        return true;
    // These roots are dropped before the device and type are looked at, even when they are mounted
    // from a /dev/ device.
    if (root.startsWith(QLatin1String("/snap/")) || root.startsWith(QLatin1String("/proc"))
        || root.startsWith(QLatin1String("/sys")) || root.startsWith(QLatin1String("/run/credentials")))
        return false;
    const QByteArray device = volume.device();
    const QByteArray type = volume.fileSystemType();
    static const QList<QByteArray> network = {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs", "fuse.rclone", "9p"};
    // For example, /dev/sda1 passes, /dev/loop3 fails unless its type is in network, and a tmpfs
    // fails because its device is not under /dev/.
    return (device.startsWith("/dev/") && !device.startsWith("/dev/loop")) || network.contains(type);
}

} // namespace

QList<Volumes::Volume> SystemVolumes::list() const
{
    QList<Volume> volumes;
    volumes.append({QDir::homePath(), QStringLiteral("主文件夹")});
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!holdsFiles(volume) || volume.rootPath() == QDir::homePath())
            continue;
        volumes.append({volume.rootPath(), volume.name()});
    }
    return volumes;
}

bool SystemVolumes::isReady(const QString &rootPath) const
{
    const QFileInfo root(rootPath);
    return root.isDir() && root.isReadable() && QStorageInfo(rootPath).isReady();
}
