/*
 * Vets a downloaded update package before it is kept, and tells which kind of package the
 * installed program needs. For a zip, check maps the file and finds the end record. It then lists
 * the central directory into Entry values, matches each one against its local header and the
 * file's layout, and inflates every file entry to confirm its size and CRC. The first failure
 * comes back as a Check that names the verdict and the entry. checkDeb looks only at the archive's
 * opening bytes. keep runs the matching check and then copies the download to the target through
 * QSaveFile. A stop flag, when given, is polled throughout and turns into Cancelled.
 */
#include "core/update/UpdatePackage.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QtNumeric>
#include <QRegularExpression>
#include <QSaveFile>

#include <zlib.h>

#include "core/update/WriteFailure.h"

namespace {

using Verdict = UpdatePackage::Verdict;
using Check = UpdatePackage::Check;

// One buffer size serves for hashing stored data, for feeding and draining zlib, and for copying
// in keep. It also keeps each avail_in within uInt.
constexpr qint64 kBlockSize = 256 * 1024;
// The listing looks at the stop flag once per this many entries.
constexpr quint64 kEntriesBetweenStops = 4096;
// Seed for the name hashes in readDirectory; the hashes are only compared with each other.
constexpr size_t kNameSeed = 0x5eed;

constexpr quint32 kLocalHeader = 0x04034b50; // "PK\3\4"
constexpr quint32 kDirectoryHeader = 0x02014b50; // "PK\1\2"
constexpr quint32 kEndRecord = 0x06054b50; // "PK\5\6"
constexpr quint32 kZip64EndRecord = 0x06064b50; // "PK\6\6"
constexpr quint32 kZip64Locator = 0x07064b50; // "PK\6\7"
constexpr quint16 kZip64Extra = 0x0001;
// A 32-bit or 16-bit field that holds all ones means the real value is in a Zip64 record or extra
// field.
constexpr quint32 kSentinel32 = 0xFFFFFFFF;
constexpr quint16 kSentinel16 = 0xFFFF;

// Unix file types in the high half of the external attributes.
constexpr quint32 kTypeMask = 0170000;
constexpr quint32 kRegularFile = 0100000;
constexpr quint32 kDirectory = 0040000;
// The host system is the high byte of the made-by field. Only these hosts give the type bits of
// the external attributes a meaning here.
constexpr int kHostUnix = 3;
constexpr int kHostMac = 19; // OS X, which Info-ZIP treats as Unix

bool stopped(const std::atomic_bool *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

// The mapped file, read with every offset and length checked against its end.
struct Bytes
{
    const uchar *data = nullptr;
    quint64 size = 0;

    // False when at + length overflows 64 bits or runs past the end. at = size with length = 0
    // still passes, since nothing would be read.
    bool has(quint64 at, quint64 length) const
    {
        quint64 end = 0;
        return !qAddOverflow(at, length, &end) && end <= size;
    }
    // Little-endian, as zip stores its numbers. These readers check no bounds themselves; has is
    // the check.
    quint16 u16(quint64 at) const { return quint16(data[at] | data[at + 1] << 8); }
    quint32 u32(quint64 at) const { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; }
    quint64 u64(quint64 at) const { return quint64(u32(at)) | quint64(u32(at + 4)) << 32; }
    QByteArrayView view(quint64 at, quint64 length) const
    {
        // The view points into the mapping, so it is valid only while the QFile that mapped the
        // file stays open.
        return QByteArrayView(reinterpret_cast<const char *>(data + at), qsizetype(length));
    }
};

QString entryName(QByteArrayView raw)
{
    // Names are UTF-8 (flag bit 11, and what our packages hold); an old tool's code page
    // still shows readably enough in a message.
    return QString::fromUtf8(raw);
}

struct Entry
{
    // Points into the mapped file, so an Entry is only usable inside check, while that file is
    // mapped.
    QByteArrayView rawName; // in the mapped file
    QString name() const { return entryName(rawName); }
    quint16 flags = 0;
    quint16 method = 0;
    quint32 crc = 0;
    quint64 compressedSize = 0;
    quint64 uncompressedSize = 0;
    quint64 localOffset = 0;
    quint64 dataStart = 0; // from the local header
    // dataStart + compressedSize, set by readLocalHeaders. The next entry by offset may not begin
    // before it.
    quint64 dataEnd = 0;
    bool isDirectory = false;
};

struct Directory
{
    quint64 offset = 0;
    quint64 size = 0;
    quint64 entries = 0;
    quint64 end = 0; // where the end records begin: the directory must reach exactly there
};

// Builds a Check. With Verdict::Good it is the success value that every step returns.
Check refuse(Verdict verdict, const QString &entry = {})
{
    return {verdict, entry};
}

// The end record (and the Zip64 one that may stand before it). The record found is the
// one whose comment reaches exactly the end of the file.
std::optional<Directory> readEndRecords(const Bytes &bytes, bool &mismatch)
{
    // 22 bytes is an end record without a comment, the smallest a zip can be.
    if (bytes.size < 22)
        return std::nullopt;
    // The comment length is 16 bits, so the record starts at most 22 + 0xFFFF bytes before the
    // end, and the search goes no lower.
    const quint64 lowest = bytes.size > 22 + 0xFFFF ? bytes.size - 22 - 0xFFFF : 0;
    std::optional<quint64> record;
    // The search walks down from size - 22 to lowest inclusive. at-- in the condition lets it
    // reach lowest = 0 without the unsigned counter wrapping: a 22-byte file starts at 1 and tests
    // only 0.
    for (quint64 at = bytes.size - 22 + 1; at-- > lowest;) {
        if (bytes.u32(at) == kEndRecord && at + 22 + bytes.u16(at + 20) == bytes.size) {
            record = at;
            break;
        }
    }
    if (!record)
        return std::nullopt;
    const quint64 at = *record;
    const quint16 disk = bytes.u16(at + 4);
    const quint16 directoryDisk = bytes.u16(at + 6);
    const quint16 entriesHere = bytes.u16(at + 8);
    const quint16 entries = bytes.u16(at + 10);
    const quint32 size = bytes.u32(at + 12);
    const quint32 offset = bytes.u32(at + 16);

    Directory directory {offset, size, entries, at};
    // A Zip64 locator, when present, is the 20 bytes just before the end record. Its disk fields
    // must say one disk, and the record it points to must lie inside the file and carry its
    // signature.
    if (at >= 20 && bytes.u32(at - 20) == kZip64Locator) {
        const quint64 zip64At = bytes.u64(at - 20 + 8);
        if (bytes.u32(at - 20 + 4) != 0 || bytes.u32(at - 20 + 16) != 1 || !bytes.has(zip64At, 56)
            || bytes.u32(zip64At) != kZip64EndRecord) {
            mismatch = true;
            return std::nullopt;
        }
        // The record is followed by the locator and nothing else.
        quint64 recordEnd = 0;
        // The record's size field leaves out its first 12 bytes, so offset + size + 12 must land
        // exactly where the locator begins.
        if (qAddOverflow(zip64At, bytes.u64(zip64At + 4), &recordEnd) || qAddOverflow(recordEnd, quint64(12), &recordEnd)
            || recordEnd != at - 20) {
            mismatch = true;
            return std::nullopt;
        }
        const quint64 entries64 = bytes.u64(zip64At + 32);
        const quint64 size64 = bytes.u64(zip64At + 40);
        const quint64 offset64 = bytes.u64(zip64At + 48);
        // The short fields hold the same numbers, or say "see the Zip64 record".
        const bool agrees = (entries == kSentinel16 || entries == entries64)
            && (entriesHere == kSentinel16 || entriesHere == entries64) && (size == kSentinel32 || size == size64)
            && (offset == kSentinel32 || offset == offset64);
        // Disk numbers must be 0 and the count on this disk must equal the total, which refuses
        // any archive spread over several disks.
        if (bytes.u32(zip64At + 16) != 0 || bytes.u32(zip64At + 20) != 0 || bytes.u64(zip64At + 24) != entries64
            || !agrees) {
            mismatch = true;
            return std::nullopt;
        }
        // From here on the directory must end where the Zip64 record begins, not at the end
        // record.
        directory = {offset64, size64, entries64, zip64At};
    } else if (disk != 0 || directoryDisk != 0 || entriesHere != entries) {
        mismatch = true;
        return std::nullopt;
    }
    quint64 directoryEnd = 0;
    // offset + size must land exactly on directory.end, which leaves no gap and no overlap between
    // the directory and the end records.
    if (qAddOverflow(directory.offset, directory.size, &directoryEnd) || directoryEnd != directory.end) {
        mismatch = true;
        return std::nullopt;
    }
    return directory;
}

// The Zip64 extra field of a directory entry: the 64-bit values of the fields that hold
// the sentinel, in this order.
bool readZip64Extra(const Bytes &bytes, quint64 extraAt, quint64 extraLength, Entry &entry, bool needSize,
                    bool needCompressed, bool needOffset)
{
    quint64 at = extraAt;
    const quint64 end = extraAt + extraLength;
    // Walks the extra field's id and length blocks. A block that runs past the extra field fails
    // the entry.
    while (at + 4 <= end) {
        const quint16 id = bytes.u16(at);
        const quint16 length = bytes.u16(at + 2);
        if (at + 4 + length > end)
            return false;
        if (id == kZip64Extra) {
            quint64 field = at + 4;
            const quint64 fieldEnd = field + length;
            const auto take = [&](quint64 &value) {
                if (field + 8 > fieldEnd)
                    return false;
                value = bytes.u64(field);
                field += 8;
                return true;
            };
            // Only the fields that held the sentinel are present, in the fixed order uncompressed,
            // compressed, offset. An entry whose offset alone is 0xFFFFFFFF has a single 8-byte
            // value.
            if ((needSize && !take(entry.uncompressedSize)) || (needCompressed && !take(entry.compressedSize))
                || (needOffset && !take(entry.localOffset)))
                return false;
            return true;
        }
        at += 4 + length;
    }
    // With no Zip64 block, the entry passes only when none of its fields needed one.
    return !needSize && !needCompressed && !needOffset;
}

// The name an entry unpacks to, for spotting repeats: "a\b/", "a/b" and "A/B" are one.
QString unpackedName(const QString &name)
{
    QString normal = name;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = normal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Dropping "." parts makes "./a" and "a" one name. A ".." never gets here, because
    // isSafeEntryName has already refused it.
    parts.removeAll(QStringLiteral("."));
    return parts.join(QLatin1Char('/')).toCaseFolded();
}

Check readDirectory(const Bytes &bytes, const Directory &directory, std::vector<Entry> &entries,
                    const std::atomic_bool *stop)
{
    // The hash of each entry's unpacked name: a few bytes an entry, where a set of the
    // names would hold millions of strings.
    std::vector<std::pair<size_t, size_t>> names;
    // A directory entry takes at least 46 bytes, so the count the end record claims
    // reserves no more than the directory can hold.
    const size_t expected = size_t(std::min<quint64>(directory.entries, directory.size / 46));
    names.reserve(expected);
    entries.reserve(expected);
    quint64 claimed = 0;
    quint64 at = directory.offset;
    // The claimed count is trusted only as far as the bytes allow: each entry must start inside
    // the directory and carry its signature.
    for (quint64 index = 0; index < directory.entries; ++index) {
        if (index % kEntriesBetweenStops == 0 && stopped(stop))
            return refuse(Verdict::Cancelled);
        if (!bytes.has(at, 46) || at + 46 > directory.end || bytes.u32(at) != kDirectoryHeader)
            return refuse(Verdict::DirectoryMismatch);
        Entry entry;
        const quint16 madeBy = bytes.u16(at + 4);
        entry.flags = bytes.u16(at + 8);
        entry.method = bytes.u16(at + 10);
        entry.crc = bytes.u32(at + 16);
        entry.compressedSize = bytes.u32(at + 20);
        entry.uncompressedSize = bytes.u32(at + 24);
        const quint16 nameLength = bytes.u16(at + 28);
        const quint16 extraLength = bytes.u16(at + 30);
        const quint16 commentLength = bytes.u16(at + 32);
        const quint16 startDisk = bytes.u16(at + 34);
        const quint32 external = bytes.u32(at + 38);
        entry.localOffset = bytes.u32(at + 42);
        // The entry is 46 fixed bytes followed by the name, the extra field and the comment, each
        // sized by its 16-bit length.
        const quint64 next = at + 46 + nameLength + extraLength + commentLength;
        if (next > directory.end)
            return refuse(Verdict::DirectoryMismatch);
        entry.rawName = bytes.view(at + 46, nameLength);
        const QString name = entry.name();
        // The Zip64 extra is read before the checks below so that they see the real 64-bit sizes.
        // A start disk other than 0 or its sentinel means another disk.
        if (!readZip64Extra(bytes, at + 46 + nameLength, extraLength, entry, entry.uncompressedSize == kSentinel32,
                            entry.compressedSize == kSentinel32, entry.localOffset == kSentinel32)
            || (startDisk != 0 && startDisk != kSentinel16))
            return refuse(Verdict::DirectoryMismatch, entry.name());
        at = next;

        if (entry.rawName.contains('\0') || !UpdatePackage::isSafeEntryName(name))
            return refuse(Verdict::UnsafeName, entry.name());
        const int host = madeBy >> 8;
        const quint32 type = (external >> 16) & kTypeMask;
        // Only an entry made on a Unix host has meaningful type bits. Any type there other than
        // none, a regular file or a directory is refused, a symbolic link for one.
        if ((host == kHostUnix || host == kHostMac) && type != 0 && type != kRegularFile && type != kDirectory)
            return refuse(Verdict::SpecialEntry, entry.name());
        entry.isDirectory = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        // Flag bit 0 marks encryption. Only stored (0) and deflated entries are accepted, and a
        // directory entry may hold no data.
        if ((entry.flags & 0x1) || (entry.method != 0 && entry.method != Z_DEFLATED)
            || (entry.isDirectory && entry.uncompressedSize != 0))
            return refuse(Verdict::DamagedEntry, entry.name());
        if (entry.method == 0 && entry.compressedSize != entry.uncompressedSize)
            return refuse(Verdict::DamagedEntry, entry.name());
        // Each hash is kept with its entry's index, so that the full names can be compared after
        // sorting.
        names.push_back({qHash(unpackedName(name), kNameSeed), entries.size()});
        // The running total of claimed sizes is capped at kMaxUnpackedBytes, overflow included,
        // before anything is inflated.
        if (qAddOverflow(claimed, entry.uncompressedSize, &claimed) || claimed > quint64(UpdatePackage::kMaxUnpackedBytes))
            return refuse(Verdict::TooLargeUnpacked, entry.name());
        entries.push_back(std::move(entry));
    }
    // The end record's count must take in the whole directory: a record that says one
    // entry while three follow would hide two from this check and not from an unpacker.
    if (at != directory.end)
        return refuse(Verdict::DirectoryMismatch);
    if (entries.empty())
        return refuse(Verdict::NoEntries);
    if (stopped(stop))
        return refuse(Verdict::Cancelled);
    // Sorting the pairs by hash puts equal names side by side. Ties sort by index, so the entry
    // reported for a repeat is the later one in the directory.
    std::sort(names.begin(), names.end());
    // Within each run of one hash (one name, or a rare collision) every pair is compared.
    for (size_t first = 0; first < names.size();) {
        size_t end = first + 1;
        while (end < names.size() && names[end].first == names[first].first)
            ++end;
        for (size_t later = first + 1; later < end; ++later)
            for (size_t earlier = first; earlier < later; ++earlier)
                if (unpackedName(entries[names[earlier].second].name())
                    == unpackedName(entries[names[later].second].name()))
                    return refuse(Verdict::RepeatedName, entries[names[later].second].name());
        first = end;
    }
    // Good here means only that the listing is sound; the local headers and the data are checked
    // next.
    return refuse(Verdict::Good);
}

// Each entry's local header says what its directory entry says, and the entries' bytes
// lie one after the other before the directory, none inside another.
Check readLocalHeaders(const Bytes &bytes, const Directory &directory, std::vector<Entry> &entries,
                       const std::atomic_bool *stop)
{
    for (size_t index = 0; index < entries.size(); ++index) {
        if (index % kEntriesBetweenStops == 0 && stopped(stop))
            return refuse(Verdict::Cancelled);
        Entry &entry = entries[index];
        const quint64 at = entry.localOffset;
        // The local header must end before the directory starts, so no entry's header reaches into
        // the directory.
        if (!bytes.has(at, 30) || at + 30 > directory.offset || bytes.u32(at) != kLocalHeader)
            return refuse(Verdict::DirectoryMismatch, entry.name());
        const quint16 flags = bytes.u16(at + 6);
        const quint16 method = bytes.u16(at + 8);
        const quint32 crc = bytes.u32(at + 14);
        const quint32 compressed = bytes.u32(at + 18);
        const quint32 uncompressed = bytes.u32(at + 22);
        const quint64 nameLength = bytes.u16(at + 26);
        const quint64 extraLength = bytes.u16(at + 28);
        entry.dataStart = at + 30 + nameLength + extraLength;
        // Name bytes, method and the encryption bit must repeat the directory's. dataStart uses
        // the local header's own name and extra lengths, which need not equal the directory's.
        if (entry.dataStart > directory.offset
            || bytes.view(at + 30, nameLength) != entry.rawName || method != entry.method
            || (flags & 0x1) != (entry.flags & 0x1))
            return refuse(Verdict::DirectoryMismatch, entry.name());
        // Flag bit 3 means a data descriptor after the data holds the CRC and sizes. In that case
        // only the directory's values are used.
        if (!(flags & 0x8)) {
            // Without a data descriptor the local header carries the CRC and sizes too.
            if (crc != entry.crc || (compressed != kSentinel32 && compressed != entry.compressedSize)
                || (uncompressed != kSentinel32 && uncompressed != entry.uncompressedSize))
                return refuse(Verdict::DirectoryMismatch, entry.name());
        }
        // The data must end before the directory, overflow included.
        if (qAddOverflow(entry.dataStart, entry.compressedSize, &entry.dataEnd) || entry.dataEnd > directory.offset)
            return refuse(Verdict::DirectoryMismatch, entry.name());
    }
    if (stopped(stop))
        return refuse(Verdict::Cancelled);
    std::vector<const Entry *> byOffset;
    byOffset.reserve(entries.size());
    for (const Entry &entry : entries)
        byOffset.push_back(&entry);
    // After sorting by local offset, each entry must begin at or after the previous one's data
    // end. Two directory entries that share one local header also fail here, because dataEnd
    // always lies past localOffset.
    std::sort(byOffset.begin(), byOffset.end(),
              [](const Entry *a, const Entry *b) { return a->localOffset < b->localOffset; });
    for (size_t index = 1; index < byOffset.size(); ++index)
        if (byOffset[index]->localOffset < byOffset[index - 1]->dataEnd)
            return refuse(Verdict::DirectoryMismatch, byOffset[index]->name());
    return refuse(Verdict::Good);
}

// Inflates one entry from its bytes in the file; Good when it gives its size and CRC.
Check inflateEntry(const Bytes &bytes, const Entry &entry, QByteArray &block, const std::atomic_bool *stop)
{
    const QByteArrayView input = bytes.view(entry.dataStart, entry.compressedSize);
    uLong crc = crc32_z(0, nullptr, 0);
    // A stored entry's bytes are its data, so only their CRC is taken, a block at a time so that
    // stop can be polled between blocks.
    if (entry.method == 0) {
        for (quint64 done = 0; done < entry.compressedSize;) {
            if (stopped(stop))
                return refuse(Verdict::Cancelled);
            const quint64 length = std::min<quint64>(quint64(kBlockSize), entry.compressedSize - done);
            crc = crc32_z(crc, reinterpret_cast<const Bytef *>(input.data() + done), z_size_t(length));
            done += length;
        }
        return refuse(crc == entry.crc ? Verdict::Good : Verdict::DamagedEntry, entry.name());
    }

    z_stream stream {};
    // Negative window bits mean raw deflate with no zlib header, the form zip entries use.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return refuse(Verdict::DamagedEntry, entry.name());
    quint64 inflated = 0;
    quint64 fed = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stopped(stop)) {
            inflateEnd(&stream);
            return refuse(Verdict::Cancelled);
        }
        // Input goes in at most kBlockSize bytes at a time, and only once zlib has used up the
        // previous piece.
        if (stream.avail_in == 0 && fed < entry.compressedSize) {
            const quint64 length = std::min<quint64>(quint64(kBlockSize), entry.compressedSize - fed);
            stream.next_in = const_cast<Bytef *>(reinterpret_cast<const Bytef *>(input.data() + fed));
            stream.avail_in = uInt(length);
            fed += length;
        }
        stream.next_out = reinterpret_cast<Bytef *>(block.data());
        stream.avail_out = uInt(block.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const quint64 produced = quint64(block.size()) - stream.avail_out;
        // Z_OK with no output, no input left and nothing more to feed means the stream ends
        // without its end marker, and the loop could make no progress. Any status other than Z_OK
        // or Z_STREAM_END counts as damage, Z_BUF_ERROR included.
        if ((status != Z_OK && status != Z_STREAM_END) || (status == Z_OK && produced == 0 && stream.avail_in == 0
                                                             && fed == entry.compressedSize)) {
            inflateEnd(&stream);
            return refuse(Verdict::DamagedEntry, entry.name());
        }
        inflated += produced;
        // Inflating stops as soon as the output passes the declared size, so an entry is never
        // inflated far beyond what the directory claims.
        if (inflated > entry.uncompressedSize) {
            inflateEnd(&stream);
            return refuse(Verdict::DamagedEntry, entry.name());
        }
        crc = crc32_z(crc, reinterpret_cast<const Bytef *>(block.constData()), z_size_t(produced));
    }
    inflateEnd(&stream);
    // Both must match: an entry that claims 10 bytes but inflates to 9 fails even when its CRC is
    // right.
    const bool holds = inflated == entry.uncompressedSize && crc == entry.crc;
    return refuse(holds ? Verdict::Good : Verdict::DamagedEntry, entry.name());
}

} // namespace

UpdatePackage::Check UpdatePackage::check(const QString &zipPath, const std::atomic_bool *stop)
{
    QFile file(zipPath);
    // A file shorter than an end record with no comment cannot be a zip.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 22)
        return refuse(Verdict::NotAZip);
    Bytes bytes;
    bytes.size = quint64(file.size());
    // The whole file is mapped, and entries' names and data are read straight from the mapping. It
    // stays valid while file is open, that is until this function returns.
    bytes.data = file.map(0, file.size());
    if (!bytes.data)
        return refuse(Verdict::NotAZip);

    bool mismatch = false;
    const std::optional<Directory> directory = readEndRecords(bytes, mismatch);
    if (!directory)
        return refuse(mismatch ? Verdict::DirectoryMismatch : Verdict::NotAZip);
    if (directory->entries == 0)
        return refuse(Verdict::NoEntries);

    std::vector<Entry> entries;
    // readDirectory fills entries and readLocalHeaders then sets their data ranges, which
    // inflateEntry needs, so the calls must run in this order.
    if (const Check listed = readDirectory(bytes, *directory, entries, stop); !listed.isGood())
        return listed;
    if (const Check local = readLocalHeaders(bytes, *directory, entries, stop); !local.isGood())
        return local;

    // One output buffer is reused for every entry.
    QByteArray block(kBlockSize, Qt::Uninitialized);
    for (const Entry &entry : entries) {
        if (stopped(stop))
            return refuse(Verdict::Cancelled);
        if (entry.isDirectory)
            continue;
        if (const Check inflated = inflateEntry(bytes, entry, block, stop); !inflated.isGood())
            return inflated;
    }
    return refuse(Verdict::Good);
}

UpdatePackage::Check UpdatePackage::checkDeb(const QString &debPath)
{
    QFile file(debPath);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(Verdict::NotADebianPackage);
    // "!<arch>\n", then the first member's header: its name in 16 bytes.
    const QByteArray head = file.read(8 + 16);
    // Only the archive signature and the first member's name are looked at; nothing further in the
    // package is checked here.
    if (!head.startsWith("!<arch>\n") || !head.sliced(8).startsWith("debian-binary"))
        return refuse(Verdict::NotADebianPackage);
    return refuse(Verdict::Good);
}

UpdatePackage::Kept UpdatePackage::keep(const QString &downloadedPath, const QString &targetPath, Kind kind,
                                        const std::atomic_bool *stop)
{
    Kept kept;
    // When the check fails, the function returns without touching the target.
    kept.check = kind == Kind::Zip ? check(downloadedPath, stop) : checkDeb(downloadedPath);
    if (!kept.check.isGood())
        return kept;

    QFile source(downloadedPath);
    if (!source.open(QIODevice::ReadOnly)) {
        kept.saveError = source.errorString();
        return kept;
    }
    // QSaveFile writes to a temporary file and replaces targetPath only on commit. cancelWriting
    // on any failure therefore leaves an existing target as it was.
    QSaveFile target(targetPath);
    // errno is cleared before each write step so that WriteFailure::describe sees the error from
    // that step, not an older one.
    errno = 0;
    if (!target.open(QIODevice::WriteOnly)) {
        kept.saveError = WriteFailure::describe(errno);
        return kept;
    }
    QByteArray block(kBlockSize, Qt::Uninitialized);
    while (true) {
        if (stopped(stop)) {
            target.cancelWriting();
            kept.check = refuse(Verdict::Cancelled);
            return kept;
        }
        const qint64 read = source.read(block.data(), block.size());
        // A read error leaves the check Good but sets saveError, which reports a failed save of a
        // package that passed its check.
        if (read < 0) {
            kept.saveError = source.errorString();
            target.cancelWriting();
            return kept;
        }
        if (read == 0)
            break;
        errno = 0;
        if (target.write(block.constData(), read) != read) {
            kept.saveError = WriteFailure::describe(errno);
            target.cancelWriting();
            return kept;
        }
    }
    errno = 0;
    // commit both finishes the write and replaces the target; when it fails, the target was not
    // replaced.
    kept.saved = target.commit();
    if (!kept.saved)
        kept.saveError = WriteFailure::describe(errno);
    return kept;
}

UpdatePackage::Kind UpdatePackage::kindOfProgram(const QString &programFile, const QString &dpkgList)
{
    QFile list(dpkgList);
    // A list of a few dozen lines; one much larger is not dpkg's.
    if (programFile.isEmpty() || !list.open(QIODevice::ReadOnly) || list.size() > 1024 * 1024)
        return Kind::Zip;
    // canonicalFilePath resolves links and is empty for a path that does not exist, hence the
    // isEmpty test below.
    const QString canonical = QFileInfo(programFile).canonicalFilePath();
    while (!list.atEnd()) {
        const QString listed = QString::fromUtf8(list.readLine()).trimmed();
        if (listed.isEmpty())
            continue;
        // With /bin a link to /usr/bin, dpkg may list either name of the same file.
        if (listed == programFile || (!canonical.isEmpty() && QFileInfo(listed).canonicalFilePath() == canonical))
            return Kind::Deb;
    }
    return Kind::Zip;
}

bool UpdatePackage::isSafeEntryName(const QString &name)
{
    // Absolute names, with either separator, and any NUL are refused.
    if (name.isEmpty() || name.contains(QChar(0)) || name.startsWith(QLatin1Char('/'))
        || name.startsWith(QLatin1Char('\\')))
        return false;
    // A drive: "C:x" and "C:\x" leave the folder on Windows.
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return false;
    // Both separators split the name, so "a\..\b" is refused like "a/../b". A part that only
    // starts with dots, such as "..a", passes.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = name.split(separators);
    return !parts.contains(QStringLiteral(".."));
}
