#include "core/update/UpdatePackage.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace {

constexpr qint64 kBlockSize = 256 * 1024;

bool stopped(const std::atomic_bool *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

bool isDirectory(const QuaZipFileInfo64 &info)
{
    return info.name.endsWith(QLatin1Char('/')) && info.uncompressedSize == 0;
}

// Inflates the current entry; false when it does not inflate to its size and CRC.
bool entryHolds(QuaZip &zip, const QuaZipFileInfo64 &info, QByteArray &block, const std::atomic_bool *stop,
                bool &cancelled)
{
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    quint64 total = 0;
    while (true) {
        if (stopped(stop)) {
            cancelled = true;
            return false;
        }
        const qint64 read = entry.read(block.data(), block.size());
        if (read < 0)
            return false;
        if (read == 0)
            break;
        total += quint64(read);
        if (total > info.uncompressedSize)
            return false;
    }
    // minizip sums the CRC as it inflates and compares it when the entry is closed
    // after its last byte (UNZ_CRCERROR otherwise).
    entry.close();
    return entry.getZipError() == UNZ_OK && total == info.uncompressedSize;
}

} // namespace

UpdatePackage::Check UpdatePackage::check(const QString &zipPath, const std::atomic_bool *stop)
{
    QuaZip zip(zipPath);
    if (!zip.open(QuaZip::mdUnzip))
        return {Verdict::NotAZip, {}};
    const QList<QuaZipFileInfo64> entries = zip.getFileInfoList64();
    if (zip.getZipError() != UNZ_OK)
        return {Verdict::NotAZip, {}};
    if (entries.isEmpty())
        return {Verdict::NoEntries, {}};

    quint64 claimed = 0;
    for (const QuaZipFileInfo64 &info : entries) {
        if (!isSafeEntryName(info.name))
            return {Verdict::UnsafeName, info.name};
        claimed += info.uncompressedSize;
        if (claimed > quint64(kMaxUnpackedBytes))
            return {Verdict::TooLargeUnpacked, {}};
    }

    QByteArray block(kBlockSize, Qt::Uninitialized);
    bool more = zip.goToFirstFile();
    for (; more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return {Verdict::NotAZip, {}};
        if (isDirectory(info))
            continue;
        bool cancelled = false;
        if (!entryHolds(zip, info, block, stop, cancelled))
            return {cancelled ? Verdict::Cancelled : Verdict::DamagedEntry, cancelled ? QString() : info.name};
    }
    if (zip.getZipError() != UNZ_OK)
        return {Verdict::NotAZip, {}};
    return {Verdict::Good, {}};
}

UpdatePackage::Kept UpdatePackage::keep(const QString &downloadedPath, const QString &targetPath,
                                        const std::atomic_bool *stop)
{
    Kept kept;
    kept.check = check(downloadedPath, stop);
    if (!kept.check.isGood())
        return kept;

    QFile source(downloadedPath);
    if (!source.open(QIODevice::ReadOnly)) {
        kept.saveError = source.errorString();
        return kept;
    }
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly)) {
        kept.saveError = target.errorString();
        return kept;
    }
    QByteArray block(kBlockSize, Qt::Uninitialized);
    while (true) {
        if (stopped(stop)) {
            target.cancelWriting();
            kept.check = {Verdict::Cancelled, {}};
            return kept;
        }
        const qint64 read = source.read(block.data(), block.size());
        if (read < 0) {
            kept.saveError = source.errorString();
            target.cancelWriting();
            return kept;
        }
        if (read == 0)
            break;
        if (target.write(block.constData(), read) != read) {
            kept.saveError = target.errorString();
            target.cancelWriting();
            return kept;
        }
    }
    kept.saved = target.commit();
    if (!kept.saved)
        kept.saveError = target.errorString();
    return kept;
}

bool UpdatePackage::isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return false;
    // A drive: "C:x" and "C:\x" leave the folder on Windows.
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = name.split(separators);
    return !parts.contains(QStringLiteral(".."));
}
