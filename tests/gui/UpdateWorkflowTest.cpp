/*
 * Drives UpdateWorkflow's check and download against a ScriptedHttpServer on the loopback, with
 * files signed by a TestSigner whose public key is the only one newWorkflow trusts. Each test
 * starts from init: a fresh temporary download folder, a fresh listening server that already
 * serves a signed version file for 2.3, and reachability reset to Unknown. Steps run through
 * WorkflowSteps with kWaitMs as the limit, and each download here follows a check that reported
 * Newer. Results are judged by outcome, problem text, the requests the server counted and what the
 * download folder holds afterwards.
 */
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/update/UpdateWorkflow.h"
#include "core/ProductInfo.h"
#include "core/text/GbkCodec.h"
#include "core/update/VersionFile.h"
#include "support/ScriptedHttpServer.h"
#include "support/SignedRoutes.h"
#include "support/TemporaryOptionFile.h"
#include "support/TestSigner.h"
#include "support/WorkflowSteps.h"
#include "support/ZipFixtures.h"

using namespace std::chrono_literals;
using Outcome = UpdateWorkflow::Outcome;

namespace {

// Paths under the server's base URL; tests route responses to them and count requests made for
// them.
const QString kVersionPath = QStringLiteral("/kolu/update_system.txt");
const QString kPackagePath = QStringLiteral("/kolu/update_system.zip");
// Limit for every wait on a step or signal; hostileServer also requires its whole download to end
// before it.
constexpr int kWaitMs = 5000;

} // namespace

// Lets Outcome and Response serve as QTest data columns read back with QFETCH.
Q_DECLARE_METATYPE(UpdateWorkflow::Outcome)
Q_DECLARE_METATYPE(ScriptedHttpServer::Response)

// The update's work without a window, against a real HTTP server on the loopback: what
// each step reports, and what it leaves in the download folder.
class UpdateWorkflowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_downloads;
    // Rebuilt in init for each test so routes and request counts never carry over from one test to
    // the next.
    std::unique_ptr<ScriptedHttpServer> m_server;
    // Lives for the whole run; any TestSigner other than this one signs with a key no workflow
    // built here accepts.
    TestSigner m_signer;

    // Forwards to the free function of the same name with this test's server and signer.
    void routeSigned(const QString &path, const ScriptedHttpServer::Response &response)
    {
        ::routeSigned(*m_server, m_signer, path, response);
    }
    // Read through the lambda each time the workflow asks, so a test may change it after
    // construction; init puts it back to Unknown.
    UpdateWorkflow::Reachability m_reachability = UpdateWorkflow::Reachability::Unknown;

    // checkFailures passes a short idleTimeout so a silent server ends the check well inside
    // kWaitMs.
    std::unique_ptr<UpdateWorkflow> newWorkflow(std::chrono::milliseconds idleTimeout = 5s)
    {
        UpdateWorkflow::Setup setup;
        setup.server = m_server->baseUrl();
        setup.publicKeys = {m_signer.publicKey()};
        setup.downloadFolder = m_downloads->path();
        setup.idleTimeout = idleTimeout;
        // Captures this rather than the value, which is what lets later changes to m_reachability
        // reach the workflow; the workflow must not outlive the test object.
        setup.reachability = [this] { return m_reachability; };
        return std::make_unique<UpdateWorkflow>(setup);
    }

    static UpdateWorkflow::Result check(UpdateWorkflow &workflow) { return WorkflowSteps::check(workflow, kWaitMs); }

    // After a check that finds version 2.3.
    static UpdateWorkflow::Result download(UpdateWorkflow &workflow)
    {
        // Any outcome but Newer becomes Failed with this text, so a test that then looks for
        // another problem fails on the message rather than hanging.
        if (check(workflow).outcome != Outcome::Newer)
            return {Outcome::Failed, {}, QStringLiteral("no newer version"), false};
        return WorkflowSteps::download(workflow, kWaitMs);
    }

    // The kept zip's location; its name matches the last segment of kPackagePath.
    QString packageFile() const { return m_downloads->filePath(QStringLiteral("update_system.zip")); }

    // An empty array when the file is missing or unreadable, which no expected content in these
    // tests equals.
    QByteArray packageOnDisk() const
    {
        QFile file(packageFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Seeds an earlier package so a test can see whether a refused or cancelled download left it
    // untouched. A failing QVERIFY here returns from this helper only, though the failure is still
    // recorded for the test.
    void putOldPackage(const QByteArray &bytes)
    {
        QFile file(packageFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Hidden files are listed too, so a leftover dot-file also makes a comparison fail.
    QStringList downloadFolder() const { return QDir(m_downloads->path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase()
    {
        // The result types travel through signals into QSignalSpy and QVariant, which need them
        // registered at run time.
        qRegisterMetaType<UpdateWorkflow::Result>();
        qRegisterMetaType<UpdateFetch::Result>();
    }

    void init()
    {
        m_downloads = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<ScriptedHttpServer>();
        // The server must listen before newWorkflow reads its baseUrl.
        QVERIFY(m_server->listen());
        m_reachability = UpdateWorkflow::Reachability::Unknown;
        // Every test begins with a signed version file naming 2.3, so a check reports Newer unless
        // the test reroutes this path.
        routeSigned(kVersionPath, ScriptedHttpServer::ok("2.3200401151.5MB\r\n"));
    }

    void cleanup()
    {
        m_server.reset();
        m_downloads.reset();
    }

    // The rows place the running version at 2.2: the same version and an older one both give
    // NotNewer with the version still read, and text without the others' layout gives Failed and
    // no line.
    void checkReports_data()
    {
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("version");
        QTest::newRow("newer") << QByteArray("2.3200401151.5MB\r\n") << Outcome::Newer << "2.3";
        QTest::newRow("the same") << QByteArray("2.2200306011.3MB\r\n") << Outcome::NotNewer << "2.2";
        // Ends without CRLF, yet still reads as 2.1.
        QTest::newRow("older") << QByteArray("2.1200201011.1MB") << Outcome::NotNewer << "2.1";
        QTest::newRow("malformed") << QByteArray("2.3 2004-01-15 1.5MB") << Outcome::Failed << QString();
    }

    void checkReports()
    {
        QFETCH(QByteArray, versionFile);
        QFETCH(Outcome, outcome);
        QFETCH(QString, version);
        routeSigned(kVersionPath, ScriptedHttpServer::ok(versionFile));
        const auto workflow = newWorkflow();
        const UpdateWorkflow::Result result = check(*workflow);
        QCOMPARE(result.outcome, outcome);
        // A missing line compares as an empty version, which is what the malformed row expects.
        QCOMPARE(result.line ? result.line->version : QString(), version);
        // problem is empty exactly when the outcome is not Failed.
        QCOMPARE(result.problem.isEmpty(), outcome != Outcome::Failed);
        QVERIFY(!workflow->isBusy());
        // A check alone writes nothing into the download folder.
        QCOMPARE(downloadFolder(), QStringList());
    }

    void checkFailures_data()
    {
        QTest::addColumn<ScriptedHttpServer::Response>("response");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("problem");
        QTest::newRow("404") << ScriptedHttpServer::status(404, "Not Found") << Outcome::Failed << "HTTP 404";
        // An empty expected problem matches any text, because contains of an empty string is true.
        QTest::newRow("silence") << ScriptedHttpServer::silence() << Outcome::TimedOut << QString();
    }

    void checkFailures()
    {
        QFETCH(ScriptedHttpServer::Response, response);
        QFETCH(Outcome, outcome);
        QFETCH(QString, problem);
        routeSigned(kVersionPath, response);
        // The 300 ms idle limit turns the silent row into TimedOut long before kWaitMs.
        const auto workflow = newWorkflow(300ms);
        const UpdateWorkflow::Result result = check(*workflow);
        QCOMPARE(result.outcome, outcome);
        QVERIFY2(result.problem.contains(problem), qPrintable(result.problem));
        QVERIFY(!result.line);
    }

    void disconnectedAsksNothing()
    {
        // Disconnected must end the check before any request: the version file's count stays at
        // zero.
        m_reachability = UpdateWorkflow::Reachability::Disconnected;
        const auto workflow = newWorkflow();
        QCOMPARE(check(*workflow).outcome, Outcome::Disconnected);
        QCOMPARE(m_server->requests(kVersionPath), 0);
    }

    void goodPackageIsKept()
    {
        const QByteArray package = ZipFixtures::goodPackage();
        routeSigned(kPackagePath, ScriptedHttpServer::ok(package));
        // The good package has to replace these bytes completely.
        putOldPackage("old");
        const auto workflow = newWorkflow();
        const UpdateWorkflow::Result result = download(*workflow);
        QCOMPARE(result.outcome, Outcome::Kept);
        QCOMPARE(packageOnDisk(), package);
        QCOMPARE(workflow->packagePath(), packageFile());
        // Only the finished package is left, with no partial file beside it.
        QCOMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
        QVERIFY(!workflow->isBusy());
    }

    void badPackageKeepsTheOld()
    {
        // A zip whose checksum does not match is refused and the earlier package stays as it was.
        routeSigned(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::withBrokenCrc()));
        putOldPackage("old");
        const auto workflow = newWorkflow();
        const UpdateWorkflow::Result result = download(*workflow);
        QCOMPARE(result.outcome, Outcome::Failed);
        QVERIFY2(result.problem.contains(QStringLiteral("不是完好的 zip 文件")), qPrintable(result.problem));
        QCOMPARE(packageOnDisk(), QByteArray("old"));
        QCOMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
    }

    // Cancelled once the package has arrived: nothing is reported, nobody waits, and the
    // downloaded file goes while the old package stays.
    void cancelWhenThePackageHasArrived()
    {
        routeSigned(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::goodPackage()));
        putOldPackage("old");
        const auto workflow = newWorkflow();
        QSignalSpy downloaded(workflow.get(), &UpdateWorkflow::downloaded);
        QSignalSpy arrived(workflow.get(), &UpdateWorkflow::checkingPackage);
        // Same object and same thread, so cancel runs directly inside the checkingPackage
        // emission, before the workflow can go on to report.
        connect(workflow.get(), &UpdateWorkflow::checkingPackage, workflow.get(), &UpdateWorkflow::cancel);
        QCOMPARE(check(*workflow).outcome, Outcome::Newer);
        workflow->download();
        // By the time the spy sees checkingPackage, cancel has already run.
        QVERIFY(arrived.wait(kWaitMs));
        QVERIFY(!workflow->isBusy());
        // QTRY because removing the downloaded file may finish after the signal returns.
        QTRY_COMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
        QCOMPARE(packageOnDisk(), QByteArray("old"));
        // Gives any late queued signal 50 ms to arrive before asserting downloaded never fired.
        QTest::qWait(50);
        QVERIFY(downloaded.isEmpty());
    }

    // A build without a server or without keys says so and asks nobody.
    void buildWithout_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("problem");
        QTest::newRow("server") << false << "此版本未设置升级服务器";
        QTest::newRow("keys") << true << "此版本没有内置升级文件的签名公钥";
    }

    void buildWithout()
    {
        QFETCH(bool, server);
        QFETCH(QString, problem);
        UpdateWorkflow::Setup setup;
        // One row drops the server and keeps the key, the other keeps the server and drops the
        // keys, so each lack is checked alone.
        setup.server = server ? m_server->baseUrl() : QUrl();
        setup.publicKeys = server ? QList<UpdateSignature::PublicKey>() : QList {m_signer.publicKey()};
        setup.downloadFolder = m_downloads->path();
        UpdateWorkflow workflow(setup);
        const UpdateWorkflow::Result result = check(workflow);
        QCOMPARE(result.outcome, Outcome::Failed);
        // startsWith: the message must open with the reason, not merely contain it.
        QVERIFY2(result.problem.startsWith(problem), qPrintable(result.problem));
        QCOMPARE(m_server->requests(kVersionPath), 0);
    }

    // The version file is taken only with a signature of the test key that names it and
    // the version it shows.
    void versionSignature_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QString>("problem");
        const QByteArray file("2.3200401151.5MB\r\n");
        const TestSigner stranger;
        QTest::newRow("missing") << QByteArray() << "取不到update_system.txt的签名";
        QTest::newRow("another key") << stranger.signRelease(file, "update_system.txt", "2.3") << "认可的密钥";
        // Correctly made by the trusted key, but over bytes other than the file served.
        QTest::newRow("of another file") << m_signer.signRelease("2.9209901011MB\r\n", "update_system.txt", "2.9")
                                         << "不符";
        QTest::newRow("another version named") << m_signer.signRelease(file, "update_system.txt", "2.2")
                                               << "版本 2.2";
        QTest::newRow("another file named") << m_signer.signRelease(file, "update_system.zip", "2.3") << "另一个文件";
        // sign takes the metadata text as given; this one names the file but no version.
        QTest::newRow("no release named") << m_signer.sign(file, "timestamp:1\tfile:update_system.txt")
                                          << "没有注明文件和版本";
        QTest::newRow("junk") << QByteArray("<html>hello</html>") << "不是有效的 minisign 签名";
    }

    void versionSignature()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QString, problem);
        // Only the signature route changes here; the version file from init stays, and an empty
        // row is served as a 404.
        m_server->route(kVersionPath + ".minisig",
                        signature.isEmpty() ? ScriptedHttpServer::status(404, "Not Found") : ScriptedHttpServer::ok(signature));
        const auto workflow = newWorkflow();
        const UpdateWorkflow::Result result = check(*workflow);
        QCOMPARE(result.outcome, Outcome::Failed);
        QVERIFY2(result.problem.contains(problem), qPrintable(result.problem));
        QVERIFY(!result.line);
    }

    // The package is kept only with a signature of the test key made for the version the
    // check showed; an older signed package served again is refused, as is any other.
    void packageSignature_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QString>("problem");
        const QByteArray package = ZipFixtures::goodPackage();
        const TestSigner stranger;
        QTest::newRow("missing") << QByteArray() << "取不到update_system.zip的签名";
        QTest::newRow("another key") << stranger.signRelease(package, "update_system.zip", "2.3") << "认可的密钥";
        QTest::newRow("package changed")
            << m_signer.signRelease(ZipFixtures::make({{QStringLiteral("x"), "y"}}), "update_system.zip", "2.3")
            << "不符";
        // A genuine signature over the same package, but made for 2.1 while the check found 2.3.
        QTest::newRow("replayed 2.1") << m_signer.signRelease(package, "update_system.zip", "2.1")
                                      << "是为版本 2.1 做的，不是版本 2.3";
        QTest::newRow("the version file's") << m_signer.signRelease(package, "update_system.txt", "2.3")
                                            << "另一个文件";
    }

    void packageSignature()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QString, problem);
        // route rather than routeSigned, so the only signature served is the row's.
        m_server->route(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::goodPackage()));
        m_server->route(kPackagePath + ".minisig",
                        signature.isEmpty() ? ScriptedHttpServer::status(404, "Not Found") : ScriptedHttpServer::ok(signature));
        putOldPackage("old");
        const auto workflow = newWorkflow();
        const UpdateWorkflow::Result result = download(*workflow);
        QCOMPARE(result.outcome, Outcome::Failed);
        QVERIFY2(result.problem.contains(problem), qPrintable(result.problem));
        QCOMPARE(packageOnDisk(), QByteArray("old"));
        QCOMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
    }

    // A server that drips bytes keeps no fetch alive past the minimum average rate, and
    // the pages of redirects count against the cap.
    void hostileServer_data()
    {
        QTest::addColumn<ScriptedHttpServer::Response>("response");
        QTest::addColumn<QString>("problem");
        ScriptedHttpServer::Response drip = ScriptedHttpServer::ok(ZipFixtures::goodPackage());
        // Paced at dripInterval so the average rate falls below the minimumRate that hostileServer
        // sets.
        drip.dripInterval = 50ms;
        QTest::newRow("drips") << drip << "太慢";
        ScriptedHttpServer::Response redirect = ScriptedHttpServer::redirect("/elsewhere");
        // The body sent is a hundredth of kMaxBytes while the announced length is one byte over
        // it, so the size cap has to act on the announcement.
        redirect.body = QByteArray(UpdatePackage::kMaxBytes / 100, 'r');
        redirect.contentLength = UpdatePackage::kMaxBytes + 1;
        redirect.stallAfter = 0;
        QTest::newRow("redirect announces a huge page") << redirect << "超过 200 MB";
    }

    void hostileServer()
    {
        QFETCH(ScriptedHttpServer::Response, response);
        QFETCH(QString, problem);
        routeSigned(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::goodPackage()));
        // Relies on this later route replacing the package that routeSigned set, while the
        // signature routeSigned served stays.
        m_server->route(kPackagePath, response);
        UpdateWorkflow::Setup setup;
        setup.server = m_server->baseUrl();
        setup.publicKeys = {m_signer.publicKey()};
        setup.downloadFolder = m_downloads->path();
        setup.minimumRate = 2000;
        // With a 300 ms grace, a slow average can end the fetch soon after the start instead of at
        // the idle timeout.
        setup.graceTime = 300ms;
        UpdateWorkflow workflow(setup);
        QElapsedTimer clock;
        clock.start();
        const UpdateWorkflow::Result result = download(workflow);
        QCOMPARE(result.outcome, Outcome::Failed);
        QVERIFY2(result.problem.contains(problem), qPrintable(result.problem));
        // Each row must fail on its own rule, not by running into the outer wait.
        QVERIFY(clock.elapsed() < kWaitMs);
        // No old package was put here, so a refused download leaves the folder empty.
        QCOMPARE(downloadFolder(), QStringList());
    }

    // A program installed from the Debian package fetches update_system.deb and hands it
    // to the desktop's installer.
    void debianPackage_data()
    {
        QTest::addColumn<bool>("installer");
        QTest::newRow("installer opens it") << true;
        QTest::newRow("no installer") << false;
    }

    void debianPackage()
    {
        QFETCH(bool, installer);
        const QByteArray deb("!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n");
        const QString debPath = QStringLiteral("/kolu/update_system.deb");
        routeSigned(debPath, ScriptedHttpServer::ok(deb));
        UpdateWorkflow::Setup setup;
        setup.server = m_server->baseUrl();
        setup.publicKeys = {m_signer.publicKey()};
        setup.downloadFolder = m_downloads->path();
        // With Deb the workflow fetches update_system.deb instead of the zip.
        setup.packageKind = UpdatePackage::Kind::Deb;
        QStringList opened;
        // Records the path it is given and answers through done 10 ms later, from the event loop,
        // with the row's value.
        setup.openInstaller = [&opened, installer](const QString &path, std::function<void(bool)> done) {
            opened << path;
            QTimer::singleShot(10, [done, installer] { done(installer); });
        };
        UpdateWorkflow workflow(setup);
        const UpdateWorkflow::Result result = download(workflow);
        QCOMPARE(result.outcome, Outcome::Kept);
        // The outcome is Kept in both rows; installerOpened carries what the callback reported.
        QCOMPARE(result.installerOpened, installer);
        const QString kept = m_downloads->filePath(QStringLiteral("update_system.deb"));
        QCOMPARE(opened, QStringList {kept});
        QCOMPARE(workflow.packagePath(), kept);
        QCOMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.deb")});
        // A Deb build never requests the zip.
        QCOMPARE(m_server->requests(kPackagePath), 0);
    }

    // A full disk is named as such.
    void fullDisk()
    {
        QFile full(QStringLiteral("/dev/full"));
        // Writes to /dev/full fail with no space left on the device; systems without it skip the
        // test.
        if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("no /dev/full here");
        m_server->route(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::goodPackage()));
        QNetworkAccessManager network;
        // UpdateFetch is driven directly so it writes into the full device instead of a file in
        // the download folder.
        UpdateFetch fetch(network);
        QSignalSpy finished(&fetch, &UpdateFetch::finished);
        UpdateFetch::Limits limits;
        limits.maxBytes = UpdatePackage::kMaxBytes;
        fetch.start(m_server->url(kPackagePath), full, limits);
        QVERIFY(finished.wait(kWaitMs));
        // The first emission's first argument.
        const auto result = finished.first().first().value<UpdateFetch::Result>();
        QCOMPARE(result.outcome, UpdateFetch::Outcome::WriteFailed);
        // The reason names a full disk specifically rather than a generic write error.
        QCOMPARE(result.reason, QStringLiteral("磁盘已满"));
    }

    // option.ini may name a mirror of the update server; the keys stay the built-in ones.
    void defaultSetupTakesTheMirror_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("server");
        // option.ini is GBK-encoded; the spaces around the value are expected to be trimmed.
        QTest::newRow("mirror") << GbkCodec::encode(QStringLiteral("[升级]\r\n服务器= https://mirror.example.org/yyx \r\n"))
                                << "https://mirror.example.org/yyx";
        // An empty value and a missing file both fall back to the built-in server.
        QTest::newRow("empty value") << GbkCodec::encode(QStringLiteral("[升级]\r\n服务器=\r\n")) << ProductInfo::updateServer();
        QTest::newRow("no file") << QByteArray() << ProductInfo::updateServer();
    }

    void defaultSetupTakesTheMirror()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, server);
        TemporaryOptionFile options;
        // With no bytes, the option file is never written.
        if (!file.isEmpty())
            QVERIFY(options.putBytes(file));
        const UpdateWorkflow::Setup setup = UpdateWorkflow::defaultSetup(options.ini());
        QCOMPARE(setup.server, QUrl(server));
        // Only counts are compared: the keys come from the built-in list whatever the file says.
        QCOMPARE(setup.publicKeys.size(), UpdateSignature::parsePublicKeys(ProductInfo::updatePublicKeys()).size());
        QCOMPARE(setup.packageKind, UpdatePackage::Kind::Zip); // a build folder
    }

    // A workflow destroyed while its check runs leaves no file behind either.
    void destroyedWhileChecking()
    {
        routeSigned(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::goodPackage()));
        auto workflow = newWorkflow();
        QSignalSpy arrived(workflow.get(), &UpdateWorkflow::checkingPackage);
        QCOMPARE(check(*workflow).outcome, Outcome::Newer);
        workflow->download();
        QVERIFY(arrived.wait(kWaitMs));
        // Destroyed while the package is being checked; only names containing .part are looked
        // for, and QTRY allows removal to finish later.
        workflow.reset();
        QTRY_VERIFY(downloadFolder().filter(QStringLiteral(".part")).isEmpty());
    }
};

// No widgets are needed, only an event loop for sockets and timers.
QTEST_GUILESS_MAIN(UpdateWorkflowTest)
#include "UpdateWorkflowTest.moc"
