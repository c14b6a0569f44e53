#include "gui/update/UpdateWorkflow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QPromise>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThreadPool>

#include "core/ProductInfo.h"
#include "core/update/UpdateServer.h"
#include "core/update/VersionFile.h"

namespace {

const QString kNotCompleted = QStringLiteral("没有登录升级服务器或者下载升级文件没有完成！");

enum class Fetched { VersionFile, Package };

// Why a fetch that did not time out failed, in a sentence.
QString failureText(const UpdateFetch::Result &result, Fetched what, const QString &folder)
{
    const QString start = what == Fetched::VersionFile ? QStringLiteral("检测最新版本没有完成：")
                                                       : QStringLiteral("下载升级文件没有完成：");
    QString detail;
    switch (result.outcome) {
    case UpdateFetch::Outcome::HttpStatus:
        detail = QStringLiteral("升级服务器回答 HTTP %1。").arg(result.httpStatus);
        break;
    case UpdateFetch::Outcome::TooLarge:
        detail = what == Fetched::VersionFile ? QStringLiteral("版本文件超过 64 KB。")
                                              : QStringLiteral("升级文件超过 200 MB。");
        break;
    case UpdateFetch::Outcome::TooManyRedirects:
        detail = QStringLiteral("升级服务器转向超过 %1 次。").arg(UpdateServer::kMaxRedirects);
        break;
    case UpdateFetch::Outcome::WriteFailed:
        detail = QStringLiteral("无法写入%1。").arg(QDir::toNativeSeparators(folder));
        break;
    case UpdateFetch::Outcome::RedirectRefused:
    case UpdateFetch::Outcome::NetworkError:
        detail = result.reason + QStringLiteral("。");
        break;
    case UpdateFetch::Outcome::Done:
    case UpdateFetch::Outcome::TimedOut:
        break;
    }
    return start + detail;
}

QString verdictText(UpdatePackage::Verdict verdict)
{
    switch (verdict) {
    case UpdatePackage::Verdict::NotAZip:
        return QStringLiteral("读不出文件目录");
    case UpdatePackage::Verdict::NoEntries:
        return QStringLiteral("里面没有文件");
    case UpdatePackage::Verdict::DamagedEntry:
        return QStringLiteral("有文件已经损坏");
    case UpdatePackage::Verdict::UnsafeName:
        return QStringLiteral("有文件会解压到目录以外");
    case UpdatePackage::Verdict::TooLargeUnpacked:
        return QStringLiteral("解压后太大");
    case UpdatePackage::Verdict::Good:
    case UpdatePackage::Verdict::Cancelled:
        break;
    }
    return {};
}

UpdateWorkflow::Reachability systemReachability()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *information = QNetworkInformation::instance();
    // No backend (no network manager, as on a build machine): unknown, and the check
    // goes on.
    return information ? information->reachability() : UpdateWorkflow::Reachability::Unknown;
}

} // namespace

UpdateWorkflow::Setup UpdateWorkflow::defaultSetup()
{
    Setup setup;
    setup.server = QUrl(ProductInfo::updateServer());
    return setup;
}

UpdateWorkflow::UpdateWorkflow(const Setup &setup, QObject *parent)
    : QObject(parent)
    , m_setup(setup)
    , m_network(new QNetworkAccessManager(this))
    , m_fetch(new UpdateFetch(*m_network, this))
{
    if (m_setup.downloadFolder.isEmpty())
        m_setup.downloadFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (m_setup.downloadFolder.isEmpty())
        m_setup.downloadFolder = QDir::homePath();
    if (m_setup.programFile.isEmpty())
        m_setup.programFile = QCoreApplication::applicationFilePath();

    connect(m_fetch, &UpdateFetch::finished, this, [this](const UpdateFetch::Result &result) {
        if (m_download)
            packageFetched(result);
        else
            versionFetched(result);
    });
}

UpdateWorkflow::~UpdateWorkflow()
{
    cancel();
}

QString UpdateWorkflow::packagePath() const
{
    return QDir(m_setup.downloadFolder).filePath(UpdatePackage::kFileName);
}

bool UpdateWorkflow::isBusy() const
{
    return m_fetch->isRunning() || m_packageCheck;
}

void UpdateWorkflow::check()
{
    if (isBusy())
        return;
    if (reachability() == Reachability::Disconnected) {
        emit checked({Outcome::Disconnected, {}, {}});
        return;
    }
    m_versionBytes.clear();
    m_versionSink = std::make_unique<QBuffer>(&m_versionBytes);
    m_versionSink->open(QIODevice::WriteOnly);
    m_fetch->start(UpdateServer(m_setup.server).versionFileUrl(), *m_versionSink,
                   {VersionFile::kMaxBytes, m_setup.idleTimeout});
}

void UpdateWorkflow::versionFetched(const UpdateFetch::Result &fetched)
{
    m_versionSink.reset();
    Result result;
    if (fetched.outcome == UpdateFetch::Outcome::TimedOut) {
        result.outcome = Outcome::TimedOut;
    } else if (fetched.outcome != UpdateFetch::Outcome::Done) {
        result.problem = failureText(fetched, Fetched::VersionFile, m_setup.downloadFolder);
    } else if (const std::optional<VersionLine> line = VersionFile::parse(m_versionBytes); !line) {
        result.problem = kNotCompleted;
    } else {
        result.line = line;
        result.outcome =
            VersionFile::isNewer(line->version, ProductInfo::version()) ? Outcome::Newer : Outcome::NotNewer;
    }
    emit checked(result);
}

void UpdateWorkflow::download()
{
    if (isBusy())
        return;
    // The old package stays until a good new one replaces it.
    auto download = std::make_unique<QTemporaryFile>(
        QDir(m_setup.downloadFolder).filePath(UpdatePackage::kFileName + QStringLiteral(".XXXXXX.part")));
    if (!QDir().mkpath(m_setup.downloadFolder) || !download->open()) {
        UpdateFetch::Result cannotWrite;
        cannotWrite.outcome = UpdateFetch::Outcome::WriteFailed;
        reportDownload(Outcome::Failed, failureText(cannotWrite, Fetched::Package, m_setup.downloadFolder));
        return;
    }
    m_download = std::move(download);
    m_fetch->start(UpdateServer(m_setup.server).packageUrl(), *m_download,
                   {UpdatePackage::kMaxBytes, m_setup.idleTimeout});
}

void UpdateWorkflow::packageFetched(const UpdateFetch::Result &fetched)
{
    if (fetched.outcome != UpdateFetch::Outcome::Done || fetched.bytes == 0 || !m_download->flush()) {
        m_download.reset(); // removes the temporary file
        if (fetched.outcome == UpdateFetch::Outcome::TimedOut)
            reportDownload(Outcome::TimedOut);
        else if (fetched.outcome == UpdateFetch::Outcome::Done)
            reportDownload(Outcome::Failed, kNotCompleted); // an empty package
        else
            reportDownload(Outcome::Failed, failureText(fetched, Fetched::Package, m_setup.downloadFolder));
        return;
    }

    // Inflating every entry of a large package takes a while: on a worker thread, which
    // from here on owns the downloaded file and removes it when it ends.
    const QString downloaded = m_download->fileName();
    m_download->setAutoRemove(false);
    m_download.reset();
    auto promise = std::make_shared<QPromise<UpdatePackage::Kept>>();
    const auto stop = std::make_shared<std::atomic_bool>(false);
    m_stopCheck = stop;
    m_packageCheck = new QFutureWatcher<UpdatePackage::Kept>(this);
    connect(m_packageCheck, &QFutureWatcherBase::finished, this, [this] {
        const UpdatePackage::Kept kept = m_packageCheck->result();
        m_packageCheck->deleteLater();
        m_packageCheck = nullptr;
        packageChecked(kept);
    });
    m_packageCheck->setFuture(promise->future());
    promise->start();
    emit checkingPackage();
    if (stop->load()) {
        QFile::remove(downloaded); // cancelled by a receiver of checkingPackage()
        return;
    }
    // The global pool: the application waits for its threads when it ends, so a check
    // told to stop is never cut off half way.
    QThreadPool::globalInstance()->start([promise, downloaded, target = packagePath(), stop] {
        promise->addResult(UpdatePackage::keep(downloaded, target, stop.get()));
        QFile::remove(downloaded);
        promise->finish();
    });
}

void UpdateWorkflow::packageChecked(const UpdatePackage::Kept &kept)
{
    if (kept.saved)
        reportDownload(Outcome::Kept);
    else if (!kept.check.isGood())
        reportDownload(Outcome::Failed, QStringLiteral("下载的升级文件不是完好的 zip 文件（%1），已经删除。")
                                            .arg(verdictText(kept.check.verdict)));
    else
        reportDownload(Outcome::Failed, QStringLiteral("无法把升级文件保存为%1：%2")
                                            .arg(QDir::toNativeSeparators(packagePath()), kept.saveError));
}

void UpdateWorkflow::reportDownload(Outcome outcome, const QString &problem)
{
    Result result;
    result.outcome = outcome;
    result.problem = problem;
    emit downloaded(result);
}

void UpdateWorkflow::cancel()
{
    m_fetch->cancel();
    if (m_packageCheck) {
        // The worker ends on its own soon after and removes its file; nobody waits.
        m_stopCheck->store(true);
        m_packageCheck->disconnect(this);
        m_packageCheck->deleteLater();
        m_packageCheck = nullptr;
    }
    m_versionSink.reset();
    m_download.reset();
}

UpdateWorkflow::Reachability UpdateWorkflow::reachability() const
{
    return m_setup.reachability ? m_setup.reachability() : systemReachability();
}
