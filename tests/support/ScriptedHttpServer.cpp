/*
 * Serves scripted HTTP answers over local TCP connections. accept puts each socket into
 * m_connections and sends its readyRead, bytesWritten and disconnected signals back to its
 * Connection by looking the socket up, so a signal that arrives after the entry is gone does
 * nothing. readRequest gathers bytes until the headers end and picks the route by path. answer
 * then writes either the raw bytes or a status line with headers. sendMore pushes the body
 * whenever the socket's queue drains below the low-water mark, keeps to drip and stall, and closes
 * the connection once the whole body has gone.
 */
#include "support/ScriptedHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The most body bytes read and written in one step of the send loop.
constexpr qint64 kChunkSize = 256 * 1024;
// More is written when the socket holds less than this.
constexpr qint64 kLowWater = 512 * 1024;

} // namespace

struct ScriptedHttpServer::Connection
{
    // Starts true so that the first drip byte goes out at once; each drip timer sets it again for
    // the next byte.
    bool dripDue = true;
    QTcpSocket *socket = nullptr;
    QByteArray request;
    QString path;
    Response response;
    std::unique_ptr<QFile> file;
    qint64 bodySize = 0;
    qint64 sent = 0; // body bytes
    // Set once the request head is complete, so that further reads on this connection never answer
    // twice.
    bool answering = false;
    // Set after the raw bytes or the last body byte are queued; sendMore writes nothing after
    // that.
    bool finished = false;
};

ScriptedHttpServer::Response ScriptedHttpServer::ok(const QByteArray &body)
{
    Response response;
    response.body = body;
    return response;
}

ScriptedHttpServer::Response ScriptedHttpServer::status(int code, const QByteArray &reason, const QByteArray &body)
{
    Response response;
    response.status = code;
    response.reason = reason;
    response.body = body;
    return response;
}

ScriptedHttpServer::Response ScriptedHttpServer::redirect(const QByteArray &location, int code)
{
    Response response = status(code, "Found", "<html>Moved</html>");
    response.headers.append({"Location", location});
    return response;
}

ScriptedHttpServer::Response ScriptedHttpServer::noHttp(const QByteArray &bytes)
{
    Response response;
    response.raw = bytes;
    return response;
}

ScriptedHttpServer::Response ScriptedHttpServer::silence()
{
    Response response;
    response.silent = true;
    return response;
}

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::accept);
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // The signals are cut first, so that the abort cannot reach the disconnected lambda, which
    // would delete the same socket and connection a second time.
    for (Connection *connection : std::as_const(m_connections)) {
        connection->socket->disconnect(this);
        connection->socket->abort();
        delete connection->socket;
        delete connection;
    }
}

bool ScriptedHttpServer::listen()
{
    // Port 0 lets the system choose a free port, and baseUrl reads it back with serverPort.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl ScriptedHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

QUrl ScriptedHttpServer::url(const QString &path) const
{
    QUrl url = baseUrl();
    url.setPath(path);
    return url;
}

void ScriptedHttpServer::route(const QString &path, const Response &response)
{
    m_routes.insert(path, response);
}

void ScriptedHttpServer::accept()
{
    // One newConnection signal may stand for several pending sockets, so the loop takes them all.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *connection = new Connection;
        connection->socket = socket;
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (Connection *live = m_connections.value(socket))
                readRequest(*live);
        });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            if (Connection *live = m_connections.value(socket))
                sendMore(*live);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // take removes the entry before the delete, so that later lambdas for this socket find
            // nothing; deleteLater is used because this runs inside the socket's own signal.
            delete m_connections.take(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedHttpServer::readRequest(Connection &connection)
{
    connection.request += connection.socket->readAll();
    // The body of a request is never read; only the head up to the blank line counts.
    if (connection.answering || !connection.request.contains("\r\n\r\n"))
        return;
    connection.answering = true;
    // "GET /kolu/update_system.txt HTTP/1.1"
    const QList<QByteArray> requestLine = connection.request.left(connection.request.indexOf("\r\n")).split(' ');
    // "GET /a/b.txt?x=1 HTTP/1.1" splits into three words, and the second, cut at '?', gives
    // "/a/b.txt"; a request line without a space gives an empty path.
    connection.path = QString::fromLatin1(requestLine.value(1)).section(QLatin1Char('?'), 0, 0);
    // Counted before routing, so 404 answers and silent answers are counted too.
    m_requests[connection.path] += 1;
    connection.response = m_routes.value(connection.path, status(404, "Not Found", "<html>Not Found</html>"));
    if (connection.response.silent)
        return;
    QTcpSocket *socket = connection.socket;
    if (connection.response.delay.count() > 0)
        QTimer::singleShot(connection.response.delay, socket, [this, socket] {
            if (Connection *live = m_connections.value(socket))
                answer(*live);
        });
    else
        answer(connection);
}

void ScriptedHttpServer::answer(Connection &connection)
{
    const Response &response = connection.response;
    // Raw bytes replace the whole answer; finished keeps sendMore from adding a body after them.
    if (!response.raw.isNull()) {
        connection.finished = true;
        connection.socket->write(response.raw);
        connection.socket->disconnectFromHost();
        return;
    }
    connection.bodySize = response.body.size();
    if (!response.bodyFile.isEmpty()) {
        connection.file = std::make_unique<QFile>(response.bodyFile);
        // A body file that does not open is sent as an empty body.
        connection.bodySize = connection.file->open(QIODevice::ReadOnly) ? connection.file->size() : 0;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (!response.omitContentLength)
        head += "Content-Length: " + QByteArray::number(response.contentLength.value_or(connection.bodySize)) + "\r\n";
    head += "Connection: close\r\n\r\n";
    connection.socket->write(head);
    sendMore(connection);
}

void ScriptedHttpServer::sendMore(Connection &connection)
{
    // While more than kLowWater bytes are queued, nothing is added; the next bytesWritten calls
    // this again.
    if (!connection.answering || connection.finished || connection.socket->bytesToWrite() > kLowWater)
        return;
    const Response &response = connection.response;
    qint64 limit = connection.bodySize;
    // A stall works because sent never reaches bodySize, so the close below never happens: a
    // 1000-byte body with stallAfter 100 sends 100 bytes and then waits.
    if (response.stallAfter >= 0)
        limit = qMin(limit, response.stallAfter);
    if (response.dripInterval.count() > 0 && connection.sent < limit) {
        // One byte now, the next when the interval is over.
        if (!connection.dripDue)
            return;
        connection.dripDue = false;
        limit = qMin(limit, connection.sent + 1);
        QTcpSocket *socket = connection.socket;
        QTimer::singleShot(response.dripInterval, socket, [this, socket] {
            if (Connection *live = m_connections.value(socket)) {
                live->dripDue = true;
                sendMore(*live);
            }
        });
    }
    // With only the head queued, two 256 KiB chunks go out; after that the queue is past 512 KiB
    // and the loop stops until the socket drains.
    while (connection.sent < limit && connection.socket->bytesToWrite() <= kLowWater) {
        const qint64 size = qMin(kChunkSize, limit - connection.sent);
        const QByteArray chunk =
            connection.file ? connection.file->read(size) : response.body.mid(connection.sent, size);
        // A short or failed file read stops the loop; sent then stays below bodySize and the
        // connection stays open.
        if (chunk.isEmpty())
            break;
        connection.socket->write(chunk);
        connection.sent += chunk.size();
        m_bodyBytesSent[connection.path] += chunk.size();
    }
    // disconnectFromHost closes only after the queued bytes have been written, so the tail of the
    // body still arrives.
    if (connection.sent >= connection.bodySize) {
        connection.finished = true;
        connection.socket->disconnectFromHost();
    }
}
