#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/update/UpdateWorkflow.h"
#include "support/ScriptedHttpServer.h"
#include "support/ZipFixtures.h"

using namespace std::chrono_literals;
using Outcome = UpdateWorkflow::Outcome;

namespace {

const QString kVersionPath = QStringLiteral("/kolu/update_system.txt");
const QString kPackagePath = QStringLiteral("/kolu/update_system.zip");
constexpr int kWaitMs = 5000;

} // namespace

Q_DECLARE_METATYPE(UpdateWorkflow::Outcome)
Q_DECLARE_METATYPE(ScriptedHttpServer::Response)

// The update's work without a window, against a real HTTP server on the loopback: what
// each step reports, and what it leaves in the download folder.
class UpdateWorkflowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_downloads;
    std::unique_ptr<ScriptedHttpServer> m_server;
    UpdateWorkflow::Reachability m_reachability = UpdateWorkflow::Reachability::Unknown;

    std::unique_ptr<UpdateWorkflow> newWorkflow(std::chrono::milliseconds idleTimeout = 5s)
    {
        UpdateWorkflow::Setup setup;
        setup.server = m_server->baseUrl();
        setup.downloadFolder = m_downloads->path();
        setup.idleTimeout = idleTimeout;
        setup.reachability = [this] { return m_reachability; };
        return std::make_unique<UpdateWorkflow>(setup);
    }

    static UpdateWorkflow::Result check(UpdateWorkflow &workflow)
    {
        QSignalSpy checked(&workflow, &UpdateWorkflow::checked);
        workflow.check();
        if (checked.isEmpty() && !checked.wait(kWaitMs))
            return {Outcome::Failed, {}, QStringLiteral("no report")};
        return checked.first().first().value<UpdateWorkflow::Result>();
    }

    static UpdateWorkflow::Result download(UpdateWorkflow &workflow)
    {
        QSignalSpy downloaded(&workflow, &UpdateWorkflow::downloaded);
        workflow.download();
        if (downloaded.isEmpty() && !downloaded.wait(kWaitMs))
            return {Outcome::Failed, {}, QStringLiteral("no report")};
        return downloaded.first().first().value<UpdateWorkflow::Result>();
    }

    QString packageFile() const { return m_downloads->filePath(QStringLiteral("update_system.zip")); }

    QByteArray packageOnDisk() const
    {
        QFile file(packageFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void putOldPackage(const QByteArray &bytes)
    {
        QFile file(packageFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList downloadFolder() const { return QDir(m_downloads->path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase() { qRegisterMetaType<UpdateWorkflow::Result>(); }

    void init()
    {
        m_downloads = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<ScriptedHttpServer>();
        QVERIFY(m_server->listen());
        m_reachability = UpdateWorkflow::Reachability::Unknown;
    }

    void cleanup()
    {
        m_server.reset();
        m_downloads.reset();
    }

    void checkReports_data()
    {
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("version");
        QTest::newRow("newer") << QByteArray("2.3200401151.5MB\r\n") << Outcome::Newer << "2.3";
        QTest::newRow("the same") << QByteArray("2.2200306011.3MB\r\n") << Outcome::NotNewer << "2.2";
        QTest::newRow("older") << QByteArray("2.1200201011.1MB") << Outcome::NotNewer << "2.1";
        QTest::newRow("malformed") << QByteArray("2.3 2004-01-15 1.5MB") << Outcome::Failed << QString();
    }

    void checkReports()
    {
        QFETCH(QByteArray, versionFile);
        QFETCH(Outcome, outcome);
        QFETCH(QString, version);
        m_server->route(kVersionPath, ScriptedHttpServer::ok(versionFile));
        const auto workflow = newWorkflow();
        const UpdateWorkflow::Result result = check(*workflow);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(result.line ? result.line->version : QString(), version);
        QCOMPARE(result.problem.isEmpty(), outcome != Outcome::Failed);
        QVERIFY(!workflow->isBusy());
        QCOMPARE(downloadFolder(), QStringList());
    }

    void checkFailures_data()
    {
        QTest::addColumn<ScriptedHttpServer::Response>("response");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("problem");
        QTest::newRow("404") << ScriptedHttpServer::status(404, "Not Found") << Outcome::Failed << "HTTP 404";
        QTest::newRow("silence") << ScriptedHttpServer::silence() << Outcome::TimedOut << QString();
    }

    void checkFailures()
    {
        QFETCH(ScriptedHttpServer::Response, response);
        QFETCH(Outcome, outcome);
        QFETCH(QString, problem);
        m_server->route(kVersionPath, response);
        const auto workflow = newWorkflow(300ms);
        const UpdateWorkflow::Result result = check(*workflow);
        QCOMPARE(result.outcome, outcome);
        QVERIFY2(result.problem.contains(problem), qPrintable(result.problem));
        QVERIFY(!result.line);
    }

    void disconnectedAsksNothing()
    {
        m_reachability = UpdateWorkflow::Reachability::Disconnected;
        const auto workflow = newWorkflow();
        QCOMPARE(check(*workflow).outcome, Outcome::Disconnected);
        QCOMPARE(m_server->requests(kVersionPath), 0);
    }

    void goodPackageIsKept()
    {
        const QByteArray package = ZipFixtures::goodPackage();
        m_server->route(kPackagePath, ScriptedHttpServer::ok(package));
        putOldPackage("old");
        const auto workflow = newWorkflow();
        const UpdateWorkflow::Result result = download(*workflow);
        QCOMPARE(result.outcome, Outcome::Kept);
        QCOMPARE(packageOnDisk(), package);
        QCOMPARE(workflow->packagePath(), packageFile());
        QCOMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
        QVERIFY(!workflow->isBusy());
    }

    void badPackageKeepsTheOld()
    {
        m_server->route(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::withBrokenCrc()));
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
        m_server->route(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::goodPackage()));
        putOldPackage("old");
        const auto workflow = newWorkflow();
        QSignalSpy downloaded(workflow.get(), &UpdateWorkflow::downloaded);
        QSignalSpy arrived(workflow.get(), &UpdateWorkflow::checkingPackage);
        connect(workflow.get(), &UpdateWorkflow::checkingPackage, workflow.get(), &UpdateWorkflow::cancel);
        workflow->download();
        QVERIFY(arrived.wait(kWaitMs));
        QVERIFY(!workflow->isBusy());
        QTRY_COMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
        QCOMPARE(packageOnDisk(), QByteArray("old"));
        QTest::qWait(50);
        QVERIFY(downloaded.isEmpty());
    }

    // A workflow destroyed while its check runs leaves no file behind either.
    void destroyedWhileChecking()
    {
        m_server->route(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::goodPackage()));
        auto workflow = newWorkflow();
        QSignalSpy arrived(workflow.get(), &UpdateWorkflow::checkingPackage);
        workflow->download();
        QVERIFY(arrived.wait(kWaitMs));
        workflow.reset();
        QTRY_VERIFY(downloadFolder().filter(QStringLiteral(".part")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(UpdateWorkflowTest)
#include "UpdateWorkflowTest.moc"
