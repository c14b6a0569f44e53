#include "core/window/SkinName.h"

#include <algorithm>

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
