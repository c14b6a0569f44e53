#pragma once

#include <chrono>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP server for tests, on 127.0.0.1 and a port the system picks, answering
// each path as the test scripts it: a status and headers, a body (from memory or
// streamed from a file), a delay, a body that stalls part way, a redirect, bytes that
// are no HTTP at all, or silence. Paths without a script answer 404. Every answer
// closes its connection.
//
// The server lives in the thread it was created in; a benchmark may create it in a
// thread of its own so that serving does not count against the user interface.
class ScriptedHttpServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScriptedHttpServer)

public:
    struct Response
    {
        int status = 200;
        QByteArray reason = "OK";
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Streamed from this file instead of body.
        QString bodyFile;
        // Content-Length as sent; without it the body's true size. A claim larger than
        // the body makes the connection end early.
        std::optional<qint64> contentLength;
        // No Content-Length: the end of the body is the end of the connection.
        bool omitContentLength = false;
        // Waited before anything is sent.
        std::chrono::milliseconds delay {0};
        // The body is sent one byte at a time, this long apart.
        std::chrono::milliseconds dripInterval {0};
        // After this many body bytes nothing more is sent and the connection stays open.
        qint64 stallAfter = -1;
        // Sent as it is instead of an HTTP answer.
        QByteArray raw;
        // The request is read and never answered.
        bool silent = false;
    };

    static Response ok(const QByteArray &body);
    static Response status(int code, const QByteArray &reason, const QByteArray &body = {});
    static Response redirect(const QByteArray &location, int code = 302);
    static Response noHttp(const QByteArray &bytes);
    static Response silence();

    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    // Listens on 127.0.0.1 with a free port.
    bool listen();
    // "http://127.0.0.1:<port>"
    QUrl baseUrl() const;
    QUrl url(const QString &path) const;

    void route(const QString &path, const Response &response);
    // Requests received for a path so far.
    int requests(const QString &path) const { return m_requests.value(path); }
    // Body bytes sent for a path so far, over all its requests.
    qint64 bodyBytesSent(const QString &path) const { return m_bodyBytesSent.value(path); }

private:
    struct Connection;

    void accept();
    void readRequest(Connection &connection);
    void answer(Connection &connection);
    void sendMore(Connection &connection);

    QTcpServer m_server;
    QHash<QString, Response> m_routes;
    QHash<QString, int> m_requests;
    QHash<QString, qint64> m_bodyBytesSent;
    QHash<QTcpSocket *, Connection *> m_connections;
};
