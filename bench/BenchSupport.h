#pragma once

#include <QFile>
#include <QString>

// Small helpers the benchmarks share.
namespace BenchSupport {

// Resident and peak memory of this process in kB, from /proc/self/status.
inline qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

inline qint64 residentKb()
{
    return statusKb("VmRSS:");
}
inline qint64 peakKb()
{
    return statusKb("VmHWM:");
}

} // namespace BenchSupport
