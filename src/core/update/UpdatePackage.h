#pragma once

#include <atomic>

#include <QString>

// The update package "update_system.zip": a zip the user unpacks by hand over the
// installed program. The program never unpacks or runs it; it only keeps a download
// that is a sound zip with harmless entry names.
class UpdatePackage final
{
public:
    static constexpr QLatin1String kFileName {"update_system.zip"};
    // A larger download is no update package; the dialog stops reading there.
    static constexpr qint64 kMaxBytes = 200 * 1024 * 1024;
    // The check inflates every entry to test its CRC; it gives up on an archive that
    // claims to unpack to more than this (a few hundred times the package cap is a zip
    // bomb, not a program).
    static constexpr qint64 kMaxUnpackedBytes = qint64(4) * 1024 * 1024 * 1024;

    enum class Verdict {
        Good,
        NotAZip, // the central directory cannot be read (junk, truncated, not a zip)
        NoEntries, // a zip with nothing in it
        DamagedEntry, // an entry does not inflate, or its CRC or size does not hold
        UnsafeName, // an absolute name or one with a ".." part: "../x", "/etc/x", "C:\x"
        TooLargeUnpacked, // its entries claim more than kMaxUnpackedBytes
        Cancelled,
    };

    struct Check
    {
        Verdict verdict = Verdict::NotAZip;
        QString entryName; // the entry at fault, for DamagedEntry and UnsafeName
        bool isGood() const { return verdict == Verdict::Good; }
    };

    // Lists the zip, checks every entry's name and inflates every entry to test its CRC.
    // stop, when given, is looked at between blocks: a check running on another thread
    // ends with Cancelled soon after it is set.
    static Check check(const QString &zipPath, const std::atomic_bool *stop = nullptr);

    struct Kept
    {
        Check check;
        bool saved = false;
        QString saveError; // why the package could not be written, when the check passed
    };

    // Checks the downloaded file and, when it is good, writes it to targetPath through
    // a QSaveFile: an existing package there is replaced only by a complete good one.
    static Kept keep(const QString &downloadedPath, const QString &targetPath, const std::atomic_bool *stop = nullptr);

    // Whether an entry name stays inside the folder it is unpacked into: relative, and
    // no part (between "/" or "\") is "..". "bin/yinyunxing" and "a..b/c" are safe;
    // "../x", "a/../../x", "a\..\x", "/x", "\x" and "C:x" are not.
    static bool isSafeEntryName(const QString &name);
};
