/*
 * Turns the errno of a failed write into a short message for the user, grouping related codes such
 * as EACCES with EPERM and ENOENT with ENOTDIR under one text.
 */
#include "core/update/WriteFailure.h"

#include <cerrno>
#include <cstring>

QString WriteFailure::describe(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("磁盘已满");
    case EDQUOT:
        return QStringLiteral("磁盘空间配额已用完");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在");
    case EIO:
        return QStringLiteral("磁盘读写出错");
    default:
        break;
    }
    // Zero means no error was recorded, so it gets a generic text rather than strerror's.
    return errorNumber != 0 ? QString::fromLocal8Bit(std::strerror(errorNumber)) : QStringLiteral("未知的写入错误");
}
