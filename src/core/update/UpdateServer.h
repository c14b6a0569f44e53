#pragma once

#include <QString>
#include <QUrl>

// The maker's update server: a base address of the implementer's choosing under which
// the two paths are fixed, and what the dialog accepts of its answers.
class UpdateServer final
{
public:
    static constexpr QLatin1String kVersionFilePath {"/kolu/update_system.txt"};
    static constexpr QLatin1String kPackagePath {"/kolu/update_system.zip"};
    // Offered beside the zip for a program installed from the Debian package.
    static constexpr QLatin1String kDebPackagePath {"/kolu/update_system.deb"};
    // A server may send the dialog on this many times; the next redirect fails.
    static constexpr int kMaxRedirects = 5;

    // base: "https://www.yinyunxing.example" (a path on it, and a final "/", are kept:
    // "http://127.0.0.1:8080/mirror/" serves "/mirror/kolu/update_system.txt").
    explicit UpdateServer(const QUrl &base);

    QUrl versionFileUrl() const;
    QUrl packageUrl() const;
    QUrl debPackageUrl() const;
    // The detached signature beside a file: ".../update_system.zip.minisig".
    static QUrl signatureUrl(const QUrl &file);

    // Whether a redirect from one address to another may be followed: only to http and
    // https, and never from https down to http. http -> https and http -> http are
    // followed; https -> http, file:, ftp:, data: and a relative or empty address are not
    // (a relative Location is resolved against the address it came from first).
    static bool isAcceptableRedirect(const QUrl &from, const QUrl &to);

private:
    QUrl under(QLatin1String path) const;

    QUrl m_base;
};
