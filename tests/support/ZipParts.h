#pragma once

#include <QBuffer>
#include <QMap>

#include <quazip.h>
#include <quazipfile.h>

// The entries of a zip file by name; empty when it cannot be read as one.
inline QMap<QString, QByteArray> zipParts(QByteArray bytes)
{
    QMap<QString, QByteArray> parts;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        parts.insert(zip.getCurrentFileName(), file.readAll());
    }
    return parts;
}
