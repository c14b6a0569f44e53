#pragma once

#include <QString>

// Why a file could not be written, in the user's words, from the error number of the
// call that failed: ENOSPC -> "磁盘已满", EACCES -> "没有写入权限". Other numbers give
// the system's own text.
struct WriteFailure final
{
    static QString describe(int errorNumber);
};
