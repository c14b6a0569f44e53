/*
 * Reads the update server's version file. lastLine cuts the final line out of the raw bytes, and
 * parse decodes it as GBK and checks it by character position into a VersionLine. isNewer,
 * dateText and shownSize turn the parsed fields into a comparison and the dialog's text. Every
 * function is static and keeps no state.
 */
#include "core/update/VersionFile.h"

#include "core/settings/SettingValue.h"
#include "core/text/TextDecoding.h"

namespace {

// Only ASCII 0 to 9 pass, unlike QChar::isDigit, which also takes other scripts' digits; toInt
// below then reads exactly these characters.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An empty view counts as all digits.
bool allDigits(QStringView text)
{
    for (const QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

} // namespace

QByteArray VersionFile::lastLine(QByteArrayView bytes)
{
    // Line ends are ASCII bytes, and no GBK trail byte is a CR or an LF, so the bytes
    // can be cut before they are decoded.
    qsizetype end = bytes.size();
    // Only one line end is dropped, and CR LF counts as one: "a\n\n" ends at index 2, so the walk
    // back stops at once and the last line is empty.
    if (bytes.endsWith("\r\n"))
        end -= 2;
    else if (bytes.endsWith('\n') || bytes.endsWith('\r'))
        end -= 1;
    qsizetype start = end;
    while (start > 0 && bytes[start - 1] != '\n' && bytes[start - 1] != '\r')
        --start;
    return bytes.sliced(start, end - start).toByteArray();
}

std::optional<VersionLine> VersionFile::parse(QByteArrayView bytes)
{
    // Only the last line is decoded, so an undecodable byte on an earlier line does not reject the
    // file.
    const TextDecoding::Result decoded = TextDecoding::gbk(lastLine(bytes));
    if (!decoded.ok())
        return std::nullopt;
    const QString &line = decoded.text;
    // Twelve is the least: three characters of version, eight of date and one of size, which keeps
    // the slices below in range.
    if (line.size() < 12)
        return std::nullopt;

    const QStringView version = QStringView(line).first(3);
    if (!isDigit(version[0]) || version[1] != u'.' || !isDigit(version[2]))
        return std::nullopt;
    const QStringView digits = QStringView(line).sliced(3, 8);
    if (!allDigits(digits))
        return std::nullopt;
    // toInt cannot fail on eight ASCII digits; QDate::isValid is what rejects a day such as
    // 20040230.
    const QDate date(digits.first(4).toInt(), digits.sliced(4, 2).toInt(), digits.sliced(6, 2).toInt());
    if (!date.isValid())
        return std::nullopt;
    // The size keeps its blanks; only a size made of nothing but blanks is refused.
    const QString size = line.sliced(11);
    if (size.trimmed().isEmpty())
        return std::nullopt;
    return VersionLine {version.toString(), date, size};
}

bool VersionFile::isNewer(QStringView remoteVersion, QStringView currentVersion)
{
    // Each side is cut to at most three characters, so a shorter string is never sliced past its
    // end; equal numbers give false.
    return SettingValue::number(remoteVersion.first(qMin<qsizetype>(3, remoteVersion.size())))
        > SettingValue::number(currentVersion.first(qMin<qsizetype>(3, currentVersion.size())));
}

QString VersionFile::dateText(const QDate &date)
{
    return QStringLiteral("%1年%2月%3日")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString VersionFile::shownSize(const QString &size)
{
    return QLatin1Char(' ') + size.left(kShownSizeLength);
}
