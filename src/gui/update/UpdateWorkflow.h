#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QNetworkInformation>
#include <QObject>
#include <QUrl>

#include "core/update/UpdatePackage.h"
#include "core/update/UpdateSignature.h"
#include "core/update/VersionLine.h"
#include "gui/update/UpdateFetch.h"

class IniFile;
class QBuffer;
class QNetworkAccessManager;
class QTemporaryFile;
template <typename T> class QFutureWatcher;

// The update's work without a window: ask the update server for its version file, and
// download the package into the user's download folder, keeping only what the
// publisher signed. The update dialog is a view over it: it starts check() and
// download(), shows what checked() and downloaded() report, and calls cancel() when it
// closes.
//
//   check()      version file, then its signature   -> checked(Newer | NotNewer | Disconnected | TimedOut | Failed)
//   download()   package signature, then package    -> downloaded(Kept | TimedOut | Failed)
//   cancel()        ends what runs, reporting nothing; never waits
//
// Every file has a minisign signature beside it (".minisig"), made with one of the
// public keys in the setup; its trusted comment names the file and the version, which
// must be the version the check showed: an older signed package served again is refused.
//
// The fetches run on the event loop; the package's signature and contents are checked
// on a worker thread, and the workflow never waits for it: cancel() tells it to stop
// and forgets it, and the worker removes the downloaded file itself when it ends. An
// earlier package in the download folder stays until a good new one replaces it.
class UpdateWorkflow final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateWorkflow)

public:
    using Reachability = QNetworkInformation::Reachability;
    // Hands the kept .deb to the desktop's package installer and tells, through done,
    // whether one took it.
    using InstallerOpener = std::function<void(const QString &debPath, std::function<void(bool opened)> done)>;

    struct Setup
    {
        // The update server's base address; the paths under it are fixed. Empty: the
        // build has none, and the check says so.
        QUrl server;
        // The keys the files must be signed with; empty: nothing can be trusted.
        QList<UpdateSignature::PublicKey> publicKeys;
        // Zip for a program run from its folder, Deb for one installed from the package.
        UpdatePackage::Kind packageKind = UpdatePackage::Kind::Zip;
        // Where the package goes; empty: the user's download folder.
        QString downloadFolder;
        // The program the package replaces, named in the last message; empty: this one.
        QString programFile;
        // A fetch that receives nothing for this long ends with the time-out message.
        std::chrono::milliseconds idleTimeout {15000};
        // A fetch must average this many bytes a second once the grace time is over.
        qint64 minimumRate = 8 * 1024;
        std::chrono::milliseconds graceTime {20000};
        // Whether the computer is connected; empty: asked of the system.
        std::function<Reachability()> reachability;
        // Empty: xdg-open, when the desktop has a program for Debian packages.
        InstallerOpener openInstaller;
    };

    // The setup of the real program: the update server of option.ini or of the build,
    // the built-in keys, the kind of package this program was installed from.
    static Setup defaultSetup(const IniFile &settings);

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
        // check: the server's version line, once it could be read and its signature held.
        std::optional<VersionLine> line;
        // Failed: what went wrong, in the user's words; never text of the server.
        QString problem;
        // Kept, for a .deb: whether the desktop's package installer has it open.
        bool installerOpened = false;
    };

    explicit UpdateWorkflow(const Setup &setup, QObject *parent = nullptr);
    ~UpdateWorkflow() override;

    // The setup with its empty fields filled: the download folder and the program.
    const Setup &setup() const { return m_setup; }
    // "update_system.zip" (or ".deb") in the download folder.
    QString packagePath() const;
    QString packageFileName() const;
    bool isBusy() const;

    // Does nothing while a check or a download runs. download() needs a check that
    // found a newer version.
    void check();
    void download();
    void cancel();

    // What the worker found of a downloaded package.
    struct PackageVerdict
    {
        UpdateSignature::Result signature;
        UpdatePackage::Kept kept;
    };

signals:
    void checked(const UpdateWorkflow::Result &result);
    // The package has arrived and is about to be checked; cancel() still keeps nothing.
    void checkingPackage();
    void downloaded(const UpdateWorkflow::Result &result);

private:
    enum class Step { None, VersionFile, VersionSignature, PackageSignature, Package };

    void fetched(const UpdateFetch::Result &result);
    void versionFetched(const UpdateFetch::Result &fetched);
    void versionSignatureFetched(const UpdateFetch::Result &fetched);
    void packageSignatureFetched(const UpdateFetch::Result &fetched);
    void packageFetched(const UpdateFetch::Result &fetched);
    void packageChecked(const PackageVerdict &verdict);
    void fetchToMemory(const QUrl &url, qint64 maxBytes, Step step);
    void reportCheck(const QString &problem);
    void reportDownload(Outcome outcome, const QString &problem = {}, bool installerOpened = false);
    UpdateFetch::Limits limits(qint64 maxBytes) const;
    QUrl packageUrl() const;
    Reachability reachability() const;

    Setup m_setup;
    QNetworkAccessManager *m_network = nullptr;
    UpdateFetch *m_fetch = nullptr;
    Step m_step = Step::None;
    QByteArray m_memoryBytes;
    QByteArray m_versionBytes;
    QByteArray m_signatureBytes;
    std::unique_ptr<QBuffer> m_memorySink;
    std::unique_ptr<QTemporaryFile> m_download;
    // The version the last check found newer, which the package's signature must name.
    std::optional<VersionLine> m_offered;
    // The check on the worker thread, and the flag that stops it.
    QFutureWatcher<PackageVerdict> *m_packageCheck = nullptr;
    std::shared_ptr<std::atomic_bool> m_stopCheck;
    // Set while an installer is being looked for; cleared by cancel().
    std::shared_ptr<bool> m_installerWanted;
};
