#include "core/window/SkinName.h"

#include <algorithm>

#include <QDir>

QString SkinName::fromSetting(QStringView value)
{
    const QStringView extension = u".skn";
    const qsizetype at = value.indexOf(extension, 0, Qt::CaseSensitive);
    if (at >= 0)
        return value.first(at + extension.size()).toString();
    return value.first(std::min<qsizetype>(3, value.size())).toString();
}

QString SkinName::folderName()
{
    return QStringLiteral("skins");
}

QString SkinName::filePath(const QString &skinsFolder, const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    return QDir(skinsFolder).filePath(fileName);
}
