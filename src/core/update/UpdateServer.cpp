/*
 * Builds the server's addresses by joining fixed paths onto the base address's own path, gives a
 * file's detached-signature address, and judges redirects.
 */
#include "core/update/UpdateServer.h"

namespace {

bool isHttp(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

} // namespace

UpdateServer::UpdateServer(const QUrl &base)
    : m_base(base)
{
}

QUrl UpdateServer::versionFileUrl() const
{
    return under(kVersionFilePath);
}

QUrl UpdateServer::packageUrl() const
{
    return under(kPackagePath);
}

QUrl UpdateServer::debPackageUrl() const
{
    return under(kDebPackagePath);
}

QUrl UpdateServer::signatureUrl(const QUrl &file)
{
    QUrl url = file;
    url.setPath(file.path() + QStringLiteral(".minisig"));
    return url;
}

QUrl UpdateServer::under(QLatin1String path) const
{
    QUrl url = m_base;
    QString basePath = url.path();
    // Every trailing slash goes, since each fixed path starts with "/": base path "/mirror//"
    // gives "/mirror/kolu/update_system.zip".
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    return url;
}

bool UpdateServer::isAcceptableRedirect(const QUrl &from, const QUrl &to)
{
    if (!to.isValid() || to.isRelative() || !isHttp(to) || to.host().isEmpty())
        return false;
    const bool fromHttps = from.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    const bool toHttps = to.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    // An http origin may go on to http or https; an https origin only to https.
    return !fromHttps || toHttps;
}
