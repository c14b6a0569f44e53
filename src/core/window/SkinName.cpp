/*
 * Rules for skin file names: how a stored setting becomes a file name, which names may be used at
 * all, and the folder name itself.
 */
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

bool SkinName::isFileName(QStringView name)
{
    // Backslash and colon are refused as well as slash, on every platform.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c == u'/' || c == u'\\' || c == u':' || c == QChar::Null; });
}

QString SkinName::folderName()
{
    return QStringLiteral("skins");
}
