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

// The first mebibyte of a file, cut after its last complete line (a cut inside a line could
// split a character). Empty when the file cannot be read.
inline QByteArray firstMebibyteOfLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(1 << 20);
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    return bytes;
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
