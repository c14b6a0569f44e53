#pragma once

#include <chrono>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One GET of a file of the update server, streamed into a device as it arrives. The
// user interface stays live; the fetch reports once, through finished().
//
// Only an answer with status 200 counts. Redirects are followed at most
// UpdateServer::kMaxRedirects times, to http and https only and never from https down
// to http. The bodies of all answers together, redirect pages included, may not exceed
// a cap, judged by Content-Length and again while reading. A fetch that receives
// nothing for the idle time-out ends as TimedOut; one that has not ended by its
// deadline (the grace time plus its size at the minimum rate, the size being
// Content-Length or else the cap), or whose average rate after the grace time is below
// the minimum, ends as TooSlow: a server that drips a byte a second cannot keep it alive.
class UpdateFetch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateFetch)

public:
    enum class Outcome {
        Done, // status 200, the whole body written
        HttpStatus, // the server answered with another status
        TooLarge,
        TimedOut,
        TooSlow, // past the deadline, or below the minimum average rate
        RedirectRefused, // to another scheme, or from https to http
        TooManyRedirects,
        NetworkError, // no connection, a broken answer, one that is not HTTP …
        WriteFailed, // the device took less than it was given; reason says why
    };

    struct Limits
    {
        qint64 maxBytes = 0;
        std::chrono::milliseconds idleTimeout {15000};
        // Bytes a second the whole fetch must average once the grace time is over.
        qint64 minimumRate = 8 * 1024;
        std::chrono::milliseconds graceTime {20000};
    };

    struct Result
    {
        Outcome outcome = Outcome::NetworkError;
        int httpStatus = 0; // for HttpStatus
        // What went wrong, in the user's words; never text taken from the server.
        QString reason;
        qint64 bytes = 0; // body bytes written to the device
    };

    explicit UpdateFetch(QNetworkAccessManager &network, QObject *parent = nullptr);
    ~UpdateFetch() override;

    // Starts the GET; a fetch still running is cancelled first. sink must stay open for
    // writing until finished() or cancel().
    void start(const QUrl &url, QIODevice &sink, const Limits &limits);
    // Ends the running fetch, if any, without reporting it.
    void cancel();
    bool isRunning() const { return !m_reply.isNull(); }

signals:
    void finished(const UpdateFetch::Result &result);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void send(const QUrl &url);
    void followRedirect(const QUrl &location);
    void conclude(Outcome outcome, const QString &reason = {}, int httpStatus = 0);
    void checkPace();
    void setDeadline(qint64 expectedBytes);
    enum class ReleaseSink { Drop, Keep };
    void release(ReleaseSink sink = ReleaseSink::Drop);

    QNetworkAccessManager &m_network;
    QPointer<QNetworkReply> m_reply;
    QIODevice *m_sink = nullptr;
    QTimer *m_idleTimer;
    QTimer *m_paceTimer;
    QElapsedTimer m_clock;
    qint64 m_deadlineMs = 0;
    Limits m_limits;
    QUrl m_currentUrl;
    int m_redirects = 0;
    qint64 m_bytes = 0; // body bytes written to the sink
    qint64 m_received = 0; // body bytes of every answer, redirects included
};
