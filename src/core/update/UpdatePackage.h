#pragma once

#include <atomic>

#include <QString>

// The update package the program downloads and keeps: "update_system.zip", which the
// user unpacks by hand over the installed program, or "update_system.deb" for a program
// installed from the Debian package. The program never unpacks or runs a package; it
// only keeps a download that it can vouch for.
//
// A zip is read as an unpacker reads it, by its central directory, and refused unless
// every entry is a plain file or folder with a harmless name that appears once, the
// directory agrees with the local header of each entry (names, offsets, sizes) and with
// its end record (count and length), no two entries share bytes, and every entry
// inflates to its size and CRC.
class UpdatePackage final
{
public:
    static constexpr QLatin1String kFileName {"update_system.zip"};
    static constexpr QLatin1String kDebFileName {"update_system.deb"};
    // A larger download is no update package; the dialog stops reading there.
    static constexpr qint64 kMaxBytes = 200 * 1024 * 1024;
    // The check inflates every entry to test its CRC; it gives up on an archive that
    // claims to unpack to more than this (a few hundred times the package cap is a zip
    // bomb, not a program).
    static constexpr qint64 kMaxUnpackedBytes = qint64(4) * 1024 * 1024 * 1024;

    enum class Kind { Zip, Deb };

    enum class Verdict {
        Good,
        NotAZip, // the central directory cannot be read (junk, truncated, not a zip)
        NoEntries, // a zip with nothing in it
        DamagedEntry, // an entry does not inflate, its CRC or size does not hold, or it is encrypted
        UnsafeName, // an absolute name or one with a ".." part: "../x", "/etc/x", "C:\x"
        SpecialEntry, // a symbolic link, device, FIFO or socket
        RepeatedName, // two entries unpack to the same name
        DirectoryMismatch, // the directory, its end record and the local headers disagree
        TooLargeUnpacked, // its entries claim more than kMaxUnpackedBytes
        NotADebianPackage,
        Cancelled,
    };

    struct Check
    {
        Verdict verdict = Verdict::NotAZip;
        QString entryName; // the entry at fault, where there is one
        bool isGood() const { return verdict == Verdict::Good; }
    };

    // stop, when given, is looked at every few thousand entries and between blocks: a
    // check running on another thread ends with Cancelled soon after it is set.
    static Check check(const QString &zipPath, const std::atomic_bool *stop = nullptr);
    // A Debian binary package: an ar archive whose first member is "debian-binary".
    static Check checkDeb(const QString &debPath);

    struct Kept
    {
        Check check;
        bool saved = false;
        QString saveError; // why the package could not be written, when the check passed
    };

    // Checks the downloaded file and, when it is good, writes it to targetPath through
    // a QSaveFile: an existing package there is replaced only by a complete good one.
    static Kept keep(const QString &downloadedPath, const QString &targetPath, Kind kind = Kind::Zip,
                     const std::atomic_bool *stop = nullptr);

    // Deb when the program file is one that dpkg lists as installed by our package
    // (dpkgList: "/var/lib/dpkg/info/yinyunxing.list"), Zip otherwise: a build folder or
    // an unpacked zip.
    static Kind kindOfProgram(const QString &programFile, const QString &dpkgList);

    // Whether an entry name stays inside the folder it is unpacked into: relative, no
    // NUL, and no part (between "/" or "\") is "..". "bin/yinyunxing" and "a..b/c" are
    // safe; "../x", "a/../../x", "a\..\x", "/x", "\x" and "C:x" are not.
    static bool isSafeEntryName(const QString &name);
};
