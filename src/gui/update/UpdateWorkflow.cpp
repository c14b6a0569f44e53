/*
 * Runs the update check and the download as a chain of fetches on one UpdateFetch: the version
 * file and its signature for check(), then the package's signature and the package itself for
 * download(). fetched() hands each result to the handler of the step stored in m_step, and that
 * handler either reports through checked() or downloaded() or starts the next fetch. A downloaded
 * package is verified and kept on a worker thread, and its verdict comes back through a
 * QFutureWatcher to packageChecked(). download() only works after a check has found a newer
 * version, and cancel() can end any stage without a report.
 */
#include "gui/update/UpdateWorkflow.h"

#include <cerrno>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPromise>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThreadPool>

#include "core/ProductInfo.h"
#include "core/settings/IniFile.h"
#include "core/update/UpdateServer.h"
#include "core/update/VersionFile.h"
#include "core/update/WriteFailure.h"

namespace {

// Shown when the version file does not parse, and when the package arrives with an empty body.
const QString kNotCompleted = QStringLiteral("没有登录升级服务器或者下载升级文件没有完成！");
// Named in failure messages, and it must also be the file name in the version file's trusted
// comment.
const QString kVersionFileName = QStringLiteral("update_system.txt");
// Where dpkg lists the files of the installed package.
const QString kDpkgList = QStringLiteral("/var/lib/dpkg/info/yinyunxing.list");

// Chooses how a failure sentence begins and which size limit a TooLarge message names.
enum class Fetched { VersionFile, Package, Signature };

// Why a fetch that did not time out failed, in a sentence.
QString failureText(const UpdateFetch::Result &result, Fetched what, const QString &fileName,
                    const UpdateWorkflow::Setup &setup)
{
    const QString &folder = setup.downloadFolder;
    QString start;
    switch (what) {
    case Fetched::VersionFile:
        start = QStringLiteral("检测最新版本没有完成：");
        break;
    case Fetched::Package:
        start = QStringLiteral("下载升级文件没有完成：");
        break;
    case Fetched::Signature:
        start = QStringLiteral("取不到%1的签名（%1%2），无法确认它来自音韵星的作者：")
                    .arg(fileName, UpdateSignature::kFileSuffix);
        break;
    }
    QString detail;
    // The detail after the opening clause; RedirectRefused and NetworkError already carry a
    // user-worded reason from UpdateFetch.
    switch (result.outcome) {
    case UpdateFetch::Outcome::HttpStatus:
        detail = QStringLiteral("升级服务器回答 HTTP %1。").arg(result.httpStatus);
        break;
    case UpdateFetch::Outcome::TooLarge:
        // The sizes are written into the text and are not read from the caps passed to the fetch,
        // so changing VersionFile::kMaxBytes, UpdatePackage::kMaxBytes or
        // UpdateSignature::kMaxBytes means changing these words too.
        detail = what == Fetched::VersionFile ? QStringLiteral("版本文件超过 64 KB。")
            : what == Fetched::Package        ? QStringLiteral("升级文件超过 200 MB。")
                                              : QStringLiteral("签名文件超过 4 KB。");
        break;
    case UpdateFetch::Outcome::TooSlow:
        // The rate shown is the same setup.minimumRate that limits() gives the fetch.
        detail = QStringLiteral("升级服务器发送得太慢（平均每秒不到 %1 字节），已经停止。").arg(setup.minimumRate);
        break;
    case UpdateFetch::Outcome::TooManyRedirects:
        detail = QStringLiteral("升级服务器转向超过 %1 次。").arg(UpdateServer::kMaxRedirects);
        break;
    case UpdateFetch::Outcome::WriteFailed:
        detail = QStringLiteral("无法写入%1：%2。").arg(QDir::toNativeSeparators(folder), result.reason);
        break;
    case UpdateFetch::Outcome::RedirectRefused:
    case UpdateFetch::Outcome::NetworkError:
        detail = result.reason + QStringLiteral("。");
        break;
    case UpdateFetch::Outcome::Done:
    // No caller gets here with these outcomes: each handles TimedOut first, and a Done that still
    // failed is passed in as a WriteFailed result.
    case UpdateFetch::Outcome::TimedOut:
        break;
    }
    return start + detail;
}

// Gives the clause that packageChecked() puts in parentheses after "not a good zip / Debian
// package". Good and Cancelled give an empty string because that caller never shows them.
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
    case UpdatePackage::Verdict::SpecialEntry:
        return QStringLiteral("有符号链接或其他特殊文件");
    case UpdatePackage::Verdict::RepeatedName:
        return QStringLiteral("有重复的文件名");
    case UpdatePackage::Verdict::DirectoryMismatch:
        return QStringLiteral("文件目录与内容不符");
    case UpdatePackage::Verdict::TooLargeUnpacked:
        return QStringLiteral("解压后太大");
    case UpdatePackage::Verdict::NotADebianPackage:
        return QStringLiteral("不是 Debian 软件包");
    case UpdatePackage::Verdict::Good:
    case UpdatePackage::Verdict::Cancelled:
        break;
    }
    return {};
}

// Why a signature was refused, of the file named.
QString signatureText(UpdateSignature::Verdict verdict, const QString &fileName)
{
    // Gives a clause without an ending; the callers add "，不予采用。" for the version file or "，已经删除。"
    // for the package.
    switch (verdict) {
    case UpdateSignature::Verdict::Malformed:
        return QStringLiteral("%1的签名不是有效的 minisign 签名").arg(fileName);
    case UpdateSignature::Verdict::UnknownKey:
        return QStringLiteral("%1的签名不是用本程序认可的密钥做的").arg(fileName);
    case UpdateSignature::Verdict::BadSignature:
        return QStringLiteral("%1与它的签名不符，可能被人改动过").arg(fileName);
    case UpdateSignature::Verdict::Good:
    case UpdateSignature::Verdict::Cancelled:
        break;
    }
    return {};
}

// What the trusted comment must say of a file: its name and the version offered.
// Empty when it does; otherwise why not.
QString releaseMismatch(const QString &comment, const QString &fileName, const QString &version)
{
    // Both the file name and the version must match exactly. For example, a signature whose
    // comment says version 2.1 is refused when version 2.2 is on offer, so an old signed file sent
    // again is not taken.
    const std::optional<UpdateSignature::Release> release = UpdateSignature::readTrustedComment(comment);
    if (!release)
        return QStringLiteral("%1的签名没有注明文件和版本").arg(fileName);
    if (release->file != fileName)
        return QStringLiteral("%1的签名是为另一个文件（%2）做的").arg(fileName, release->file.left(40));
    if (release->version != version)
        return QStringLiteral("%1的签名是为版本 %2 做的，不是版本 %3：可能是旧的升级文件被重新发出")
            .arg(fileName, release->version.left(10), version);
    return {};
}

// Loads a backend only when none is loaded yet, so later calls reuse the same instance.
UpdateWorkflow::Reachability systemReachability()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *information = QNetworkInformation::instance();
    // No backend (no network manager, as on a build machine): unknown, and the check
    // goes on.
    return information ? information->reachability() : UpdateWorkflow::Reachability::Unknown;
}

// Opens the .deb with the desktop's program for Debian packages, when xdg-mime names one.
void openWithDesktopInstaller(const QString &debPath, std::function<void(bool)> done)
{
    // The process deletes itself after it finishes, or when it fails to start. Other errors are
    // ignored here and left for finished() to report.
    auto *query = new QProcess;
    QObject::connect(query, &QProcess::finished, query, [query, debPath, done] {
        // A default counts as present only if xdg-mime exits with 0 and prints a non-empty name.
        // done(true) also needs xdg-open to start.
        const bool registered = query->exitCode() == 0 && !query->readAllStandardOutput().trimmed().isEmpty();
        query->deleteLater();
        done(registered && QProcess::startDetached(QStringLiteral("xdg-open"), {debPath}));
    });
    QObject::connect(query, &QProcess::errorOccurred, query, [query, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        query->deleteLater();
        done(false);
    });
    query->start(QStringLiteral("xdg-mime"),
                 {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/vnd.debian.binary-package")});
}

} // namespace

// A non-blank updateServer setting replaces the built-in server. The package kind, zip or deb, is
// judged from the program's path and the dpkg file list.
UpdateWorkflow::Setup UpdateWorkflow::defaultSetup(const IniFile &settings)
{
    Setup setup;
    const QString mirror = settings.read(Settings::updateServer).trimmed();
    setup.server = QUrl(mirror.isEmpty() ? ProductInfo::updateServer() : mirror);
    setup.publicKeys = UpdateSignature::parsePublicKeys(ProductInfo::updatePublicKeys());
    setup.packageKind = UpdatePackage::kindOfProgram(QCoreApplication::applicationFilePath(), kDpkgList);
    return setup;
}

UpdateWorkflow::UpdateWorkflow(const Setup &setup, QObject *parent)
    : QObject(parent)
    , m_setup(setup)
    , m_network(new QNetworkAccessManager(this))
    , m_fetch(new UpdateFetch(*m_network, this))
{
    // Fallbacks for what a Setup leaves empty: the Downloads folder, else the home folder; the
    // running program; the desktop installer helper.
    if (m_setup.downloadFolder.isEmpty())
        m_setup.downloadFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (m_setup.downloadFolder.isEmpty())
        m_setup.downloadFolder = QDir::homePath();
    if (m_setup.programFile.isEmpty())
        m_setup.programFile = QCoreApplication::applicationFilePath();
    if (!m_setup.openInstaller)
        m_setup.openInstaller = openWithDesktopInstaller;

    // Every fetch, whatever its step, reports through fetched().
    connect(m_fetch, &UpdateFetch::finished, this, &UpdateWorkflow::fetched);
}

UpdateWorkflow::~UpdateWorkflow()
{
    cancel();
}

QString UpdateWorkflow::packageFileName() const
{
    return m_setup.packageKind == UpdatePackage::Kind::Deb ? UpdatePackage::kDebFileName : UpdatePackage::kFileName;
}

QString UpdateWorkflow::packagePath() const
{
    return QDir(m_setup.downloadFolder).filePath(packageFileName());
}

QUrl UpdateWorkflow::packageUrl() const
{
    const UpdateServer server(m_setup.server);
    return m_setup.packageKind == UpdatePackage::Kind::Deb ? server.debPackageUrl() : server.packageUrl();
}

bool UpdateWorkflow::isBusy() const
{
    // Busy while a fetch runs, while the worker checks the package, or while the installer
    // callback is pending. check() and download() do nothing in any of these states.
    return m_fetch->isRunning() || m_packageCheck || m_installerWanted;
}

UpdateFetch::Limits UpdateWorkflow::limits(qint64 maxBytes) const
{
    UpdateFetch::Limits limits;
    limits.maxBytes = maxBytes;
    limits.idleTimeout = m_setup.idleTimeout;
    limits.minimumRate = m_setup.minimumRate;
    limits.graceTime = m_setup.graceTime;
    return limits;
}

// Each fetch gets a fresh QBuffer over m_memoryBytes, which is cleared first. Handlers read
// m_memoryBytes after fetched() has dropped the buffer.
void UpdateWorkflow::fetchToMemory(const QUrl &url, qint64 maxBytes, Step step)
{
    m_step = step;
    m_memoryBytes.clear();
    m_memorySink = std::make_unique<QBuffer>(&m_memoryBytes);
    m_memorySink->open(QIODevice::WriteOnly);
    m_fetch->start(url, *m_memorySink, limits(maxBytes));
}

void UpdateWorkflow::fetched(const UpdateFetch::Result &result)
{
    // m_step is cleared before dispatch, so a handler that starts the next fetch sets its own step
    // and nothing is sent twice.
    const Step step = m_step;
    m_step = Step::None;
    m_memorySink.reset();
    switch (step) {
    case Step::VersionFile:
        versionFetched(result);
        break;
    case Step::VersionSignature:
        versionSignatureFetched(result);
        break;
    case Step::PackageSignature:
        packageSignatureFetched(result);
        break;
    case Step::Package:
        packageFetched(result);
        break;
    case Step::None:
        break;
    }
}

void UpdateWorkflow::check()
{
    if (isBusy())
        return;
    // The old offer is dropped first, so download() is refused again until this check finds a
    // newer version.
    m_offered.reset();
    if (m_setup.server.isEmpty()) {
        reportCheck(QStringLiteral("此版本未设置升级服务器"));
        return;
    }
    if (m_setup.publicKeys.isEmpty()) {
        reportCheck(QStringLiteral("此版本没有内置升级文件的签名公钥，无法确认升级文件来自音韵星的作者。"));
        return;
    }
    // Only a definite Disconnected stops the check; Unknown goes on to the network.
    if (reachability() == Reachability::Disconnected) {
        emit checked({Outcome::Disconnected, {}, {}, false});
        return;
    }
    fetchToMemory(UpdateServer(m_setup.server).versionFileUrl(), VersionFile::kMaxBytes, Step::VersionFile);
}

void UpdateWorkflow::reportCheck(const QString &problem)
{
    Result result;
    result.problem = problem;
    emit checked(result);
}

void UpdateWorkflow::versionFetched(const UpdateFetch::Result &fetched)
{
    if (fetched.outcome == UpdateFetch::Outcome::TimedOut) {
        emit checked({Outcome::TimedOut, {}, {}, false});
        return;
    }
    if (fetched.outcome != UpdateFetch::Outcome::Done) {
        reportCheck(failureText(fetched, Fetched::VersionFile, kVersionFileName, m_setup));
        return;
    }
    // A copy is kept because the signature fetch clears m_memoryBytes.
    m_versionBytes = m_memoryBytes;
    fetchToMemory(UpdateServer::signatureUrl(UpdateServer(m_setup.server).versionFileUrl()),
                  UpdateSignature::kMaxBytes, Step::VersionSignature);
}

void UpdateWorkflow::versionSignatureFetched(const UpdateFetch::Result &fetched)
{
    if (fetched.outcome == UpdateFetch::Outcome::TimedOut) {
        emit checked({Outcome::TimedOut, {}, {}, false});
        return;
    }
    if (fetched.outcome != UpdateFetch::Outcome::Done) {
        reportCheck(failureText(fetched, Fetched::Signature, kVersionFileName, m_setup));
        return;
    }
    // The order is: signature against the built-in keys, then parsing the version line, then the
    // trusted comment against that line's version. A failure at any step ends the check with a
    // message.
    const UpdateSignature::Result signature =
        UpdateSignature::verify(m_versionBytes, m_memoryBytes, m_setup.publicKeys);
    if (!signature.isGood()) {
        reportCheck(signatureText(signature.verdict, kVersionFileName) + QStringLiteral("，不予采用。"));
        return;
    }
    const std::optional<VersionLine> line = VersionFile::parse(m_versionBytes);
    if (!line) {
        reportCheck(kNotCompleted);
        return;
    }
    if (const QString mismatch = releaseMismatch(signature.trustedComment, kVersionFileName, line->version);
        !mismatch.isEmpty()) {
        reportCheck(mismatch + QStringLiteral("，不予采用。"));
        return;
    }
    Result result;
    result.line = line;
    // Only a newer version is remembered for download().
    result.outcome = VersionFile::isNewer(line->version, ProductInfo::version()) ? Outcome::Newer : Outcome::NotNewer;
    if (result.outcome == Outcome::Newer)
        m_offered = line;
    emit checked(result);
}

void UpdateWorkflow::download()
{
    if (isBusy())
        return;
    // The package's signature is fetched first, so the package can be verified as soon as its last
    // byte is in.
    if (!m_offered) {
        reportDownload(Outcome::Failed, QStringLiteral("请先检测最新版本。"));
        return;
    }
    fetchToMemory(UpdateServer::signatureUrl(packageUrl()), UpdateSignature::kMaxBytes, Step::PackageSignature);
}

void UpdateWorkflow::packageSignatureFetched(const UpdateFetch::Result &fetched)
{
    if (fetched.outcome == UpdateFetch::Outcome::TimedOut) {
        reportDownload(Outcome::TimedOut);
        return;
    }
    if (fetched.outcome != UpdateFetch::Outcome::Done) {
        reportDownload(Outcome::Failed, failureText(fetched, Fetched::Signature, packageFileName(), m_setup));
        return;
    }
    // The signature is kept for the worker thread, and m_memoryBytes is reused later.
    m_signatureBytes = m_memoryBytes;
    // The old package stays until a good new one replaces it.
    auto download = std::make_unique<QTemporaryFile>(
        QDir(m_setup.downloadFolder).filePath(packageFileName() + QStringLiteral(".XXXXXX.part")));
    // errno is cleared so that WriteFailure describes this mkpath or open, and not some earlier
    // error.
    errno = 0;
    const bool folderMade = QDir().mkpath(m_setup.downloadFolder);
    if (!folderMade || !download->open()) {
        UpdateFetch::Result cannotWrite;
        cannotWrite.outcome = UpdateFetch::Outcome::WriteFailed;
        cannotWrite.reason = WriteFailure::describe(errno);
        reportDownload(Outcome::Failed, failureText(cannotWrite, Fetched::Package, packageFileName(), m_setup));
        return;
    }
    m_download = std::move(download);
    m_step = Step::Package;
    m_fetch->start(packageUrl(), *m_download, limits(UpdatePackage::kMaxBytes));
}

void UpdateWorkflow::packageFetched(const UpdateFetch::Result &fetched)
{
    // Flushing is tried only after a Done fetch. errno is read before m_download.reset(), because
    // removing the file may change it.
    errno = 0;
    const bool flushed = fetched.outcome == UpdateFetch::Outcome::Done && m_download->flush();
    // A Done fetch with zero bytes also counts as a failure.
    if (fetched.outcome != UpdateFetch::Outcome::Done || fetched.bytes == 0 || !flushed) {
        const int error = errno;
        m_download.reset(); // removes the temporary file
        if (fetched.outcome == UpdateFetch::Outcome::TimedOut) {
            reportDownload(Outcome::TimedOut);
        } else if (fetched.outcome == UpdateFetch::Outcome::Done && fetched.bytes == 0) {
            reportDownload(Outcome::Failed, kNotCompleted); // an empty package
        } else if (fetched.outcome == UpdateFetch::Outcome::Done) {
            UpdateFetch::Result cannotWrite;
            cannotWrite.outcome = UpdateFetch::Outcome::WriteFailed;
            cannotWrite.reason = WriteFailure::describe(error);
            reportDownload(Outcome::Failed,
                           failureText(cannotWrite, Fetched::Package, packageFileName(), m_setup));
        } else {
            reportDownload(Outcome::Failed, failureText(fetched, Fetched::Package, packageFileName(), m_setup));
        }
        return;
    }

    // Hashing and inflating a large package takes a while: on a worker thread, which
    // from here on owns the downloaded file and removes it when it ends.
    const QString downloaded = m_download->fileName();
    // Auto-removal is turned off and the handle closed, so the worker opens the file by name and
    // deletes it itself.
    m_download->setAutoRemove(false);
    m_download.reset();
    // The promise is started before checkingPackage() is emitted. A receiver that calls cancel()
    // sets the stop flag, and then the file is removed here and no worker is started.
    auto promise = std::make_shared<QPromise<PackageVerdict>>();
    const auto stop = std::make_shared<std::atomic_bool>(false);
    m_stopCheck = stop;
    m_packageCheck = new QFutureWatcher<PackageVerdict>(this);
    connect(m_packageCheck, &QFutureWatcherBase::finished, this, [this] {
        const PackageVerdict verdict = m_packageCheck->result();
        m_packageCheck->deleteLater();
        m_packageCheck = nullptr;
        packageChecked(verdict);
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
    QThreadPool::globalInstance()->start([promise, downloaded, target = packagePath(), kind = m_setup.packageKind,
                                          signature = m_signatureBytes, keys = m_setup.publicKeys,
                                          fileName = packageFileName(), version = m_offered->version, stop] {
        PackageVerdict verdict;
        verdict.signature = UpdateSignature::verifyFile(downloaded, signature, keys, stop.get());
        if (verdict.signature.isGood() && releaseMismatch(verdict.signature.trustedComment, fileName, version).isEmpty())
            verdict.kept = UpdatePackage::keep(downloaded, target, kind, stop.get());
        QFile::remove(downloaded);
        promise->addResult(verdict);
        promise->finish();
    });
}

void UpdateWorkflow::packageChecked(const PackageVerdict &verdict)
{
    const QString fileName = packageFileName();
    const QString removed = QStringLiteral("，已经删除。");
    // A cancelled verdict is not reported.
    if (verdict.signature.verdict == UpdateSignature::Verdict::Cancelled
        || verdict.kept.check.verdict == UpdatePackage::Verdict::Cancelled)
        return;
    if (!verdict.signature.isGood()) {
        reportDownload(Outcome::Failed, signatureText(verdict.signature.verdict, fileName) + removed);
        return;
    }
    // Checked again here for the message, since the worker only skipped keep() on a mismatch.
    if (const QString mismatch = releaseMismatch(verdict.signature.trustedComment, fileName, m_offered->version);
        !mismatch.isEmpty()) {
        reportDownload(Outcome::Failed, mismatch + removed);
        return;
    }
    const UpdatePackage::Kept &kept = verdict.kept;
    if (!kept.check.isGood()) {
        const QString what = m_setup.packageKind == UpdatePackage::Kind::Deb ? QStringLiteral("完好的 Debian 软件包")
                                                                             : QStringLiteral("完好的 zip 文件");
        reportDownload(Outcome::Failed, QStringLiteral("下载的升级文件不是%1（%2），已经删除。")
                                            .arg(what, verdictText(kept.check.verdict)));
        return;
    }
    // The package passed its checks but could not be saved under its final name. saveError gives
    // the reason.
    if (!kept.saved) {
        reportDownload(Outcome::Failed, QStringLiteral("无法把升级文件保存为%1：%2。")
                                            .arg(QDir::toNativeSeparators(packagePath()), kept.saveError));
        return;
    }
    if (m_setup.packageKind == UpdatePackage::Kind::Zip) {
        reportDownload(Outcome::Kept);
        return;
    }
    // The .deb goes to the desktop's installer, when there is one.
    auto wanted = std::make_shared<bool>(true);
    m_installerWanted = wanted;
    m_setup.openInstaller(packagePath(), [this, wanted](bool opened) {
        if (!*wanted)
            return;
        m_installerWanted.reset();
        // The final report for a .deb. installerOpened tells whether the desktop installer took
        // it.
        reportDownload(Outcome::Kept, {}, opened);
    });
}

// Sends one downloaded() signal. problem is empty and installerOpened is false unless a caller
// gives them.
void UpdateWorkflow::reportDownload(Outcome outcome, const QString &problem, bool installerOpened)
{
    Result result;
    result.outcome = outcome;
    result.problem = problem;
    result.installerOpened = installerOpened;
    emit downloaded(result);
}

// The fetch is cancelled without any report. A running package check gets the stop flag and loses
// its connection, so packageChecked() is never called. A pending installer callback is turned off.
void UpdateWorkflow::cancel()
{
    m_fetch->cancel();
    m_step = Step::None;
    if (m_packageCheck) {
        // The worker ends on its own soon after and removes its file; nobody waits.
        m_stopCheck->store(true);
        m_packageCheck->disconnect(this);
        m_packageCheck->deleteLater();
        m_packageCheck = nullptr;
    }
    if (m_installerWanted) {
        *m_installerWanted = false;
        m_installerWanted.reset();
    }
    // Destroying the temporary file removes a partial package; an older kept package is not
    // touched.
    m_memorySink.reset();
    m_download.reset();
}

UpdateWorkflow::Reachability UpdateWorkflow::reachability() const
{
    // A Setup may supply its own reachability function. If it does not, the system's is used.
    return m_setup.reachability ? m_setup.reachability() : systemReachability();
}
