#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QString>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

// Small zips made in memory for the tests of the update package (link QuaZip::QuaZip).
namespace ZipFixtures {

struct Entry
{
    QString name;
    QByteArray data;
    enum Method { Deflated, Stored } method = Deflated;
};

// A zip holding the entries in order; entry names are written as given, "../x" too.
inline QByteArray make(const QList<Entry> &entries)
{
    QBuffer buffer;
    {
        QuaZip zip(&buffer);
        zip.setUtf8Enabled(true);
        if (!zip.open(QuaZip::mdCreate))
            return {};
        for (const Entry &entry : entries) {
            QuaZipFile file(&zip);
            const bool stored = entry.method == Entry::Stored;
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.name), nullptr, 0, stored ? 0 : Z_DEFLATED,
                           stored ? 0 : Z_DEFAULT_COMPRESSION))
                return {};
            file.write(entry.data);
            file.close();
        }
        zip.close();
    }
    return buffer.data();
}

// A stored entry with one byte of its data changed after the zip was made: the archive
// lists, but the entry's CRC does not hold.
inline QByteArray withBrokenCrc()
{
    const QByteArray data = QByteArray("update payload ").repeated(20);
    QByteArray zip = make({{QStringLiteral("yinyunxing"), data, Entry::Stored}});
    const qsizetype at = zip.indexOf(data);
    if (at >= 0)
        zip[at + 3] = 'X';
    return zip;
}

// A sound package: the program and a read-me, compressed.
inline QByteArray goodPackage()
{
    return make({{QStringLiteral("yinyunxing"),
                  QByteArray("\x7F"
                             "ELF program bytes ")
                      .repeated(300)},
                 {QStringLiteral("docs/说明.txt"), QByteArray("解压后覆盖原来的程序。")}});
}

} // namespace ZipFixtures
