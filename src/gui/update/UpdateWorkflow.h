#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QNetworkInformation>
#include <QObject>
#include <QUrl>

#include "core/update/UpdatePackage.h"
#include "core/update/VersionLine.h"
#include "gui/update/UpdateFetch.h"

class QBuffer;
class QNetworkAccessManager;
class QTemporaryFile;
template <typename T> class QFutureWatcher;

// The update's work without a window: ask the update server for its version file, and
// download the package into the user's download folder, keeping it only when it is a
// sound zip. The update dialog is a view over it: it starts check() and download(),
// shows what checked() and downloaded() report, and calls cancel() when it closes.
//
//   check()      -> checked(Newer | NotNewer | Disconnected | TimedOut | Failed)
//   download()   -> downloaded(Kept | TimedOut | Failed)
//   cancel()        ends what runs, reporting nothing; never waits
//
// Both fetches run on the event loop; the zip check runs on a worker thread, and the
// workflow never waits for it: cancel() tells it to stop and forgets it, and the
// worker removes the downloaded file itself when it ends. An earlier package in the
// download folder stays until a good new one replaces it.
class UpdateWorkflow final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateWorkflow)

public:
    using Reachability = QNetworkInformation::Reachability;

    struct Setup
    {
        // The update server's base address; the two paths under it are fixed.
        QUrl server;
        // Where the package goes; empty: the user's download folder.
        QString downloadFolder;
        // The program the package replaces, named in the last message; empty: this one.
        QString programFile;
        // A fetch that receives nothing for this long ends with the time-out message.
        std::chrono::milliseconds idleTimeout {15000};
        // Whether the computer is connected; empty: asked of the system.
        std::function<Reachability()> reachability;
    };

    // The setup of the real program: the product's update server, the download folder.
    static Setup defaultSetup();

    enum class Outcome {
        Newer, // check: the server's version is newer; download() may follow
        NotNewer, // check: ours is as new or newer
        Kept, // download: the package is at packagePath()
        Disconnected, // check: the system says the computer is not connected
        TimedOut, // nothing arrived for the idle time-out
        Failed, // problem says why
    };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        // check: the server's version line, once it could be read.
        std::optional<VersionLine> line;
        // Failed: what went wrong, in the user's words; never text of the server.
        QString problem;
    };

    explicit UpdateWorkflow(const Setup &setup, QObject *parent = nullptr);
    ~UpdateWorkflow() override;

    // The setup with its empty fields filled: the download folder and the program.
    const Setup &setup() const { return m_setup; }
    // "update_system.zip" in the download folder.
    QString packagePath() const;
    bool isBusy() const;

    // Does nothing while a check or a download runs.
    void check();
    void download();
    void cancel();

signals:
    void checked(const UpdateWorkflow::Result &result);
    // The package has arrived and is about to be checked; cancel() still keeps nothing.
    void checkingPackage();
    void downloaded(const UpdateWorkflow::Result &result);

private:
    void versionFetched(const UpdateFetch::Result &fetched);
    void packageFetched(const UpdateFetch::Result &fetched);
    void packageChecked(const UpdatePackage::Kept &kept);
    void reportDownload(Outcome outcome, const QString &problem = {});
    Reachability reachability() const;

    Setup m_setup;
    QNetworkAccessManager *m_network = nullptr;
    UpdateFetch *m_fetch = nullptr;
    QByteArray m_versionBytes;
    std::unique_ptr<QBuffer> m_versionSink;
    std::unique_ptr<QTemporaryFile> m_download;
    // The zip check on the worker thread, and the flag that stops it.
    QFutureWatcher<UpdatePackage::Kept> *m_packageCheck = nullptr;
    std::shared_ptr<std::atomic_bool> m_stopCheck;
};
