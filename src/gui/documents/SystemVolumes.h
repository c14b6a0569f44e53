#pragma once

#include "gui/documents/Volumes.h"

// The home folder and the mounted volumes that hold files: the root and every file
// system on a device or a network share; the kernel's own file systems (proc, sysfs,
// tmpfs …) and snap packages' images are left out.
class SystemVolumes final : public Volumes
{
public:
    QList<Volume> list() const override;
    bool isReady(const QString &rootPath) const override;
};
