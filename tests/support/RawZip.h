#pragma once

#include <optional>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <zlib.h>

// Zips written byte by byte, stored entries only, with the knobs a hostile packer turns:
// a symbolic link's mode, an end record that counts fewer entries than the directory
// holds, a local header that names another file, sizes claimed through Zip64. Link zlib.
namespace RawZip {

struct Entry
{
    Entry(QByteArray entryName, QByteArray entryData, quint32 entryMode = 0100644)
        : name(std::move(entryName))
        , data(std::move(entryData))
        , mode(entryMode)
    {
    }

    QByteArray name;
    QByteArray data;
    // Unix mode in the high half, "made by" Unix: a regular file, rw-r--r--.
    quint32 mode;
    // The name in the local header, when it differs from the directory's.
    std::optional<QByteArray> localName;
    // An uncompressed size claimed in the directory through a Zip64 extra field.
    std::optional<quint64> claimedSize;
    // Deflate in the headers (the data stays as given), so that a claimed size is not
    // refused as a stored entry whose sizes differ.
    bool deflatedMethod = false;
};

struct Options
{
    // The entry count written in the end record; empty: the true count.
    std::optional<quint16> endCount;
    // Local header offsets in the directory: each entry points at the first entry's.
    bool allAtFirstOffset = false;
};

inline void put16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

inline void put32(QByteArray &out, quint32 value)
{
    put16(out, quint16(value & 0xFFFF));
    put16(out, quint16(value >> 16));
}

inline void put64(QByteArray &out, quint64 value)
{
    put32(out, quint32(value & 0xFFFFFFFF));
    put32(out, quint32(value >> 32));
}

inline QByteArray make(const QList<Entry> &entries, const Options &options = {})
{
    QByteArray out;
    QByteArray directory;
    QList<quint32> offsets;
    for (const Entry &entry : entries) {
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(entry.data.constData()), uInt(entry.data.size())));
        const QByteArray localName = entry.localName.value_or(entry.name);
        const quint16 method = entry.deflatedMethod ? 8 : 0;
        offsets << quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0x0800); // UTF-8 names
        put16(out, method);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, quint32(entry.data.size()));
        put32(out, entry.claimedSize ? 0xFFFFFFFF : quint32(entry.data.size()));
        put16(out, quint16(localName.size()));
        put16(out, 0);
        out += localName;
        out += entry.data;
    }
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const Entry &entry = entries[index];
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(entry.data.constData()), uInt(entry.data.size())));
        QByteArray extra;
        if (entry.claimedSize) {
            put16(extra, 0x0001);
            put16(extra, 8);
            put64(extra, *entry.claimedSize);
        }
        put32(directory, 0x02014b50);
        put16(directory, 0x0314); // made by Unix, version 2.0
        put16(directory, 20);
        put16(directory, 0x0800);
        put16(directory, entry.deflatedMethod ? 8 : 0);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, crc);
        put32(directory, quint32(entry.data.size()));
        put32(directory, entry.claimedSize ? 0xFFFFFFFF : quint32(entry.data.size()));
        put16(directory, quint16(entry.name.size()));
        put16(directory, quint16(extra.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, entry.mode << 16);
        put32(directory, options.allAtFirstOffset ? offsets.first() : offsets[index]);
        directory += entry.name;
        directory += extra;
    }
    const quint32 directoryOffset = quint32(out.size());
    out += directory;
    const quint16 count = options.endCount.value_or(quint16(entries.size()));
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, count);
    put16(out, count);
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

// A zip of many empty files with short distinct names ("0", "1", … in base 36), written
// straight into one array: four million entries take about a second.
inline QByteArray manyEmptyFiles(int count)
{
    constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const auto nameOf = [&digits](int index) {
        QByteArray name;
        do {
            name.prepend(digits[index % 36]);
            index /= 36;
        } while (index > 0);
        return name;
    };
    QByteArray out;
    QByteArray directory;
    out.reserve(qsizetype(count) * 36);
    directory.reserve(qsizetype(count) * 52);
    for (int index = 0; index < count; ++index) {
        const QByteArray name = nameOf(index);
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0x0800);
        out.append(QByteArray(14, '\0')); // method, time, date, CRC, compressed size (all 0)
        put32(out, 0);
        put16(out, quint16(name.size()));
        put16(out, 0);
        out += name;
        put32(directory, 0x02014b50);
        put16(directory, 0x0314);
        put16(directory, 20);
        put16(directory, 0x0800);
        directory.append(QByteArray(18, '\0')); // method, time, date, CRC, sizes
        put16(directory, quint16(name.size()));
        directory.append(QByteArray(8, '\0')); // extra, comment, disk, internal
        put32(directory, quint32(0100644) << 16);
        put32(directory, offset);
        directory += name;
    }
    const quint64 directoryOffset = quint64(out.size());
    const quint64 directorySize = quint64(directory.size());
    out += directory;
    directory.clear();
    // Zip64 end record and locator: more than 65535 entries.
    const quint64 zip64At = quint64(out.size());
    put32(out, 0x06064b50);
    put64(out, 44);
    put16(out, 0x0314);
    put16(out, 45);
    put32(out, 0);
    put32(out, 0);
    put64(out, quint64(count));
    put64(out, quint64(count));
    put64(out, directorySize);
    put64(out, directoryOffset);
    put32(out, 0x07064b50);
    put32(out, 0);
    put64(out, zip64At);
    put32(out, 1);
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0xFFFF);
    put16(out, 0xFFFF);
    put32(out, 0xFFFFFFFF);
    put32(out, 0xFFFFFFFF);
    put16(out, 0);
    return out;
}

} // namespace RawZip
