#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "core/update/VersionLine.h"

// The version file "/kolu/update_system.txt" of the update server: GBK text of which
// only the last line counts. It is read in memory; no copy is kept on disk.
class VersionFile final
{
public:
    // A larger answer is no version file; the dialog stops reading there.
    static constexpr qint64 kMaxBytes = 64 * 1024;
    // The size text is the server's free text; the dialog shows this much of it.
    static constexpr qsizetype kShownSizeLength = 40;

    // The bytes of the last line. LF, CR LF and a CR alone each end a line, and the end
    // of the file after a line end starts no new line: "a\r\nb\r\n" -> "b",
    // "a\nb" -> "b", "a\r\n\r\n" -> "" (an empty last line), "" -> "".
    static QByteArray lastLine(QByteArrayView bytes);

    // The version line of a whole file. Nothing when the last line is not GBK or is not
    // "d.d", eight digits of a real date (yyyyMMdd) and a size that is not blank:
    // "2.3200401151.5MB" is read; "", "2.32004011", "2.3200402301.5MB" (30 February),
    // "v23200401151.5MB" and "2.3 2004-01-15 1.5MB" are not.
    static std::optional<VersionLine> parse(QByteArrayView bytes);

    // Whether the server's version is newer than ours. Both are compared as the number
    // at the start of their first three characters: "2.3" is newer than "2.2", while
    // "2.10" reads as 2.1 and is older.
    static bool isNewer(QStringView remoteVersion, QStringView currentVersion);

    // The date as the dialog shows it: 2004-01-15 -> "2004年01月15日".
    static QString dateText(const QDate &date);
    // The size as the dialog shows it: one leading blank, the text cut to
    // kShownSizeLength characters: "1.5MB" -> " 1.5MB".
    static QString shownSize(const QString &size);
};
