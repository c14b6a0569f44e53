#include "gui/update/UpdateFetch.h"

#include <array>
#include <cerrno>

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "core/update/UpdateServer.h"
#include "core/update/WriteFailure.h"

namespace {

// What the reply may hold before the network thread waits for us to read: bounded, so a
// fast server cannot fill memory while the user interface is busy.
constexpr qint64 kReadBufferSize = 1024 * 1024;
constexpr qint64 kReadBlockSize = 64 * 1024;

bool isRedirectStatus(int status)
{
    return status >= 300 && status < 400;
}

// Qt's error strings can quote the server's reason phrase; these say what happened
// without it.
QString networkReason(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("升级服务器拒绝了连接");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("升级服务器提前断开了连接");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("找不到升级服务器");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("无法与升级服务器建立安全连接");
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("网络连接出错");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return QStringLiteral("代理服务器出错");
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolInvalidOperationError:
        return QStringLiteral("升级服务器的回答不是有效的 HTTP 回答");
    default:
        break;
    }
    return QStringLiteral("网络错误（代码 %1）").arg(int(error));
}

} // namespace

UpdateFetch::UpdateFetch(QNetworkAccessManager &network, QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_idleTimer(new QTimer(this))
    , m_paceTimer(new QTimer(this))
{
    m_paceTimer->setInterval(200);
    connect(m_paceTimer, &QTimer::timeout, this, &UpdateFetch::checkPace);
    m_idleTimer->setSingleShot(true);
    // A coarse timer may fire 5 % early: 15 s must not be 14.25 s.
    m_idleTimer->setTimerType(Qt::PreciseTimer);
    connect(m_idleTimer, &QTimer::timeout, this, [this] { conclude(Outcome::TimedOut); });
}

UpdateFetch::~UpdateFetch()
{
    release();
}

void UpdateFetch::start(const QUrl &url, QIODevice &sink, const Limits &limits)
{
    cancel();
    m_sink = &sink;
    m_limits = limits;
    m_redirects = 0;
    m_bytes = 0;
    m_received = 0;
    m_clock.start();
    setDeadline(m_limits.maxBytes);
    m_paceTimer->start();
    send(url);
}

void UpdateFetch::cancel()
{
    release();
}

void UpdateFetch::send(const QUrl &url)
{
    m_currentUrl = url;
    QNetworkRequest request(url);
    // Redirects are followed here rather than in the network layer, which in Qt 6.4
    // sends a redirected request again on several connections at once when the server
    // closes each connection after its answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The bytes as the server keeps them, so that Content-Length is the size on disk.
    request.setRawHeader("Accept-Encoding", "identity");
    m_reply = m_network.get(request);
    m_reply->setReadBufferSize(kReadBufferSize);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &UpdateFetch::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateFetch::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateFetch::onFinished);
    m_idleTimer->start(m_limits.idleTimeout);
}

void UpdateFetch::onMetaData()
{
    if (!m_reply)
        return;
    m_idleTimer->start(m_limits.idleTimeout);
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // 1xx is interim.
    if (status < 200)
        return;
    if (status != 200 && !isRedirectStatus(status)) {
        // An error page is no version file and no package: nothing of it is read.
        conclude(Outcome::HttpStatus, {}, status);
        return;
    }
    // A redirect is followed when its answer is complete; its page counts against the
    // cap like the file's body.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_limits.maxBytes - m_received) {
        conclude(Outcome::TooLarge);
        return;
    }
    if (length.isValid() && status == 200)
        setDeadline(m_received + length.toLongLong());
}

void UpdateFetch::setDeadline(qint64 expectedBytes)
{
    const qint64 rate = qMax<qint64>(1, m_limits.minimumRate);
    m_deadlineMs = m_limits.graceTime.count() + expectedBytes / rate * 1000 + expectedBytes % rate * 1000 / rate;
}

void UpdateFetch::checkPace()
{
    if (!m_reply)
        return;
    const qint64 elapsed = m_clock.elapsed();
    const bool pastDeadline = elapsed > m_deadlineMs;
    const qint64 overGrace = elapsed - m_limits.graceTime.count();
    // Averaged over the whole fetch: a burst now and then does not make a drip fast.
    const bool tooSlow = overGrace > 0 && m_received * 1000 < m_limits.minimumRate * elapsed;
    if (pastDeadline || tooSlow)
        conclude(Outcome::TooSlow);
}

void UpdateFetch::onReadyRead()
{
    if (!m_reply)
        return;
    m_idleTimer->start(m_limits.idleTimeout);
    // The page that comes with a redirect is not the file, but it counts against the cap.
    const bool keep = !isRedirectStatus(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    std::array<char, kReadBlockSize> block;
    while (m_reply && m_reply->bytesAvailable() > 0) {
        const qint64 read = m_reply->read(block.data(), qint64(block.size()));
        if (read <= 0)
            break;
        m_received += read;
        if (m_received > m_limits.maxBytes) {
            conclude(Outcome::TooLarge);
            return;
        }
        if (!keep)
            continue;
        m_bytes += read;
        errno = 0;
        if (m_sink->write(block.data(), read) != read) {
            conclude(Outcome::WriteFailed, WriteFailure::describe(errno));
            return;
        }
    }
}

void UpdateFetch::onFinished()
{
    if (!m_reply)
        return;
    onReadyRead();
    if (!m_reply)
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl location = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (isRedirectStatus(status) && !location.isEmpty()) {
        followRedirect(location);
        return;
    }
    if (status != 0 && status != 200) {
        conclude(Outcome::HttpStatus, {}, status);
        return;
    }
    if (error != QNetworkReply::NoError) {
        conclude(Outcome::NetworkError, networkReason(error));
        return;
    }
    if (status != 200) {
        conclude(Outcome::NetworkError, networkReason(QNetworkReply::ProtocolFailure));
        return;
    }
    conclude(Outcome::Done);
}

void UpdateFetch::followRedirect(const QUrl &location)
{
    const QUrl target = m_currentUrl.resolved(location);
    if (!UpdateServer::isAcceptableRedirect(m_currentUrl, target)) {
        const bool downgrade = target.scheme().compare(u"http", Qt::CaseInsensitive) == 0;
        conclude(Outcome::RedirectRefused,
                 downgrade ? QStringLiteral("升级服务器要求从加密的 https 转到不加密的 http 地址")
                           : QStringLiteral("升级服务器要求转到不支持的地址"));
        return;
    }
    if (++m_redirects > UpdateServer::kMaxRedirects) {
        conclude(Outcome::TooManyRedirects);
        return;
    }
    release(ReleaseSink::Keep);
    send(target);
}

void UpdateFetch::conclude(Outcome outcome, const QString &reason, int httpStatus)
{
    Result result;
    result.outcome = outcome;
    result.httpStatus = httpStatus;
    result.reason = reason;
    result.bytes = m_bytes;
    release();
    emit finished(result);
}

void UpdateFetch::release(ReleaseSink sink)
{
    m_idleTimer->stop();
    if (sink == ReleaseSink::Drop)
        m_paceTimer->stop();
    if (sink == ReleaseSink::Drop)
        m_sink = nullptr;
    if (QNetworkReply *reply = m_reply.data()) {
        m_reply = nullptr;
        reply->disconnect(this);
        // Aborting inside one of the reply's own signals makes Qt report a second error;
        // the reply ends on the next turn of the event loop instead.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        reply->deleteLater();
    }
}
