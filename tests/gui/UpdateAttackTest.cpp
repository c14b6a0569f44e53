/*
 * Runs UpdateWorkflow end to end against a local Python HTTP server, which serves files that
 * scripts/publish-update.sh signed with minisign keys generated for the run. Before every test,
 * init leaves web empty and leaves downloads holding only update_system.zip with the text old
 * package. publish puts a version into web, prepare alters the published files or writes
 * tricks.json for the server, and check then download drive a fresh workflow. Good updates must be
 * kept byte for byte. Every Attack case must end Failed with a matching problem text, and
 * downloads must stay exactly as init left it.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/update/UpdateSignature.h"
#include "gui/update/UpdateWorkflow.h"
#include "support/RawZip.h"
#include "support/WorkflowSteps.h"
#include "support/ZipFixtures.h"

using namespace std::chrono_literals;
using Outcome = UpdateWorkflow::Outcome;

namespace {

// Limit in milliseconds handed to each check or download step. It is far above the 5 s idle
// timeout set in newWorkflow, so a stalled transfer is refused by the workflow before this wait
// runs out.
constexpr int kWaitMs = 15000;

// Each value is one way prepare alters what the server offers. attacks_data pairs each with the
// step that must refuse it and a fragment of the expected problem text.
enum class Attack {
    OtherKeyVersionFile,
    MissingSignature,
    ChangedPackage,
    OtherKeyPackage,
    ReplayedOlderPackage,
    TooLarge,
    Drip,
    RedirectToFile,
    RedirectWithHugePage,
    PathOutside,
    SymbolicLink,
    DirectoryCountsOne,
};

} // namespace

// Lets Attack be stored in QTest data columns.
Q_DECLARE_METATYPE(Attack)

// The update against Python's http.server on 127.0.0.1, serving what
// scripts/publish-update.sh wrote with minisign keys made for the run: a published
// update is checked, downloaded, verified and kept; every attack of a hostile server or
// a hostile package is refused, keeping nothing and saying why.
class UpdateAttackTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    // The Python server: initTestCase reads the port it prints, and cleanupTestCase kills it.
    QProcess m_server;
    QUrl m_base;
    // The only key the workflow trusts, parsed from ours.pub; files signed with m_otherKey must be
    // refused.
    QList<UpdateSignature::PublicKey> m_keys;
    QString m_ourKey;
    QString m_otherKey;

    QString web() const { return m_work.filePath(QStringLiteral("web")); }
    // The publish script writes under web/kolu, and the tricks address those files as /kolu/... on
    // the server.
    QString served(const QString &name) const { return web() + QStringLiteral("/kolu/") + name; }
    QString downloads() const { return m_work.filePath(QStringLiteral("downloads")); }
    // Where the workflow keeps an accepted package. Because init seeds it with old package, a
    // refused download can be seen not to have touched it.
    QString keptPackage() const { return downloads() + QStringLiteral("/update_system.zip"); }

    // Waits up to 60 s with stdout and stderr merged. The run counts as success only on a normal
    // exit with code 0; otherwise the output is printed as a warning.
    static bool run(const QString &program, const QStringList &arguments, QString *output = nullptr)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        const bool ran = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
        const QString text = QString::fromUtf8(process.readAll());
        if (output)
            *output = text;
        if (!ran)
            qWarning("%s failed: %s", qPrintable(program), qPrintable(text));
        return ran;
    }

    // Returns the path on success, or an empty string when the file cannot be opened or not every
    // byte is written, so callers test isEmpty.
    static QString writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // scripts/publish-update.sh VERSION 20040115 PACKAGE --key KEY --out OUT
    bool publish(const QString &version, const QByteArray &zip, const QString &key, const QString &out)
    {
        // The zip is first written to program-VERSION.zip in the work folder, since the script
        // takes a file path.
        const QString package = writeFile(m_work.filePath(QStringLiteral("program-%1.zip").arg(version)), zip);
        // publish succeeds only if the script exits with code 0 within run's 60 s limit.
        return run(QStringLiteral("bash"), {QStringLiteral(YYX_PUBLISH_SCRIPT), version, QStringLiteral("20040115"),
                                            package, QStringLiteral("--key"), key, QStringLiteral("--out"), out});
    }

    // Writes tricks.json at the web root, keyed by served path. The option keys used here are
    // drip, redirect, status and body.
    void setTricks(const QJsonObject &tricks)
    {
        writeFile(web() + QStringLiteral("/tricks.json"), QJsonDocument(tricks).toJson());
    }

    // Each test gets a fresh workflow pointed at the local server, with only the ours key trusted.
    // The short idle timeout, minimum rate and 1 s grace time keep the slow-server cases within
    // kWaitMs.
    std::unique_ptr<UpdateWorkflow> newWorkflow() const
    {
        UpdateWorkflow::Setup setup;
        setup.server = m_base;
        setup.publicKeys = m_keys;
        setup.downloadFolder = downloads();
        setup.idleTimeout = 5s;
        setup.minimumRate = 2000;
        setup.graceTime = 1s;
        setup.reachability = [] { return UpdateWorkflow::Reachability::Unknown; };
        return std::make_unique<UpdateWorkflow>(setup);
    }

    // Both helpers pass kWaitMs to the shared WorkflowSteps helpers and return the step's Result.
    static UpdateWorkflow::Result check(UpdateWorkflow &workflow) { return WorkflowSteps::check(workflow, kWaitMs); }

    static UpdateWorkflow::Result download(UpdateWorkflow &workflow) { return WorkflowSteps::download(workflow, kWaitMs); }

    // A file that cannot be opened reads as an empty array, which never equals old package or a
    // fixture zip.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Nothing of the attack is kept: the old package as it was, no file beside it.
    void verifyNothingKept()
    {
        // Hidden files are listed too, so a leftover partial file with a dot name would also fail
        // the comparison.
        QCOMPARE(QDir(downloads()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("update_system.zip")});
        QCOMPARE(read(keptPackage()), QByteArray("old package"));
    }

    // Sets up the served files for one case, publishing version 2.3 unless the case says
    // otherwise. A QVERIFY failure here returns only from prepare, so the calling test goes on and
    // fails again at its own checks.
    void prepare(Attack attack)
    {
        const QByteArray good = ZipFixtures::goodPackage();
        // A second publish target whose package or signature is copied into web.
        const QString other = m_work.filePath(QStringLiteral("other-web"));
        switch (attack) {
        case Attack::OtherKeyVersionFile:
            QVERIFY(publish(QStringLiteral("2.3"), good, m_otherKey, web()));
            break;
        case Attack::MissingSignature:
            QVERIFY(publish(QStringLiteral("2.3"), good, m_ourKey, web()));
            // Leaves a valid version file and package, but no signature for the package.
            QVERIFY(QFile::remove(served(QStringLiteral("update_system.zip.minisig"))));
            break;
        case Attack::ChangedPackage: {
            QVERIFY(publish(QStringLiteral("2.3"), good, m_ourKey, web()));
            QByteArray changed = read(served(QStringLiteral("update_system.zip")));
            // Flips the lowest bit of the middle byte, so size and name are unchanged and only
            // signature verification can tell.
            changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
            QVERIFY(!writeFile(served(QStringLiteral("update_system.zip")), changed).isEmpty());
            break;
        }
        case Attack::OtherKeyPackage:
            QVERIFY(publish(QStringLiteral("2.3"), good, m_ourKey, web()));
            // Publishes the same package with the other key, then swaps in only that signature.
            QVERIFY(publish(QStringLiteral("2.3"), good, m_otherKey, other));
            QVERIFY(QFile::remove(served(QStringLiteral("update_system.zip.minisig"))));
            QVERIFY(QFile::copy(other + QStringLiteral("/kolu/update_system.zip.minisig"),
                                served(QStringLiteral("update_system.zip.minisig"))));
            break;
        case Attack::ReplayedOlderPackage:
            // 2.1, signed by us long ago, served again as the package of 2.3.
            QVERIFY(publish(QStringLiteral("2.1"), ZipFixtures::make({{QStringLiteral("yinyunxing"), "2.1 with a hole"}}),
                            m_ourKey, other));
            QVERIFY(publish(QStringLiteral("2.3"), good, m_ourKey, web()));
            // Package and signature are swapped as a pair, so the signature matches the package
            // and the version is the only thing left to refuse.
            for (const QString &name : {QStringLiteral("update_system.zip"), QStringLiteral("update_system.zip.minisig")}) {
                QVERIFY(QFile::remove(served(name)));
                QVERIFY(QFile::copy(other + QStringLiteral("/kolu/") + name, served(name)));
            }
            break;
        case Attack::TooLarge: {
            QVERIFY(publish(QStringLiteral("2.3"), good, m_ourKey, web()));
            QFile package(served(QStringLiteral("update_system.zip")));
            // 201 × 1024 × 1024 bytes, just over the 200 MB limit named in the expected problem
            // text.
            QVERIFY(package.resize(201 * 1024 * 1024)); // sparse
            break;
        }
        case Attack::Drip:
            QVERIFY(publish(QStringLiteral("2.3"), good, m_ourKey, web()));
            // The drip option applies only to the package path, so the check passes and the
            // download must fail as too slow.
            setTricks({{QStringLiteral("/kolu/update_system.zip"), QJsonObject {{QStringLiteral("drip"), 0.05}}}});
            break;
        case Attack::RedirectToFile:
            QVERIFY(publish(QStringLiteral("2.3"), good, m_ourKey, web()));
            setTricks({{QStringLiteral("/kolu/update_system.zip"),
                        QJsonObject {{QStringLiteral("redirect"), QStringLiteral("file:///etc/passwd")}}}});
            break;
        case Attack::RedirectWithHugePage:
            QVERIFY(publish(QStringLiteral("2.3"), good, m_ourKey, web()));
            // The redirect is on the version file and carries a 100000-byte body, more than 64 ×
            // 1024 = 65536. The check itself must therefore fail, with a problem naming 64 KB.
            setTricks({{QStringLiteral("/kolu/update_system.txt"),
                        QJsonObject {{QStringLiteral("redirect"), QStringLiteral("/mirror/update_system.txt")},
                                     {QStringLiteral("body"), 100000}}}});
            break;
        case Attack::PathOutside:
            // Validly signed, but one entry path leads outside the folder it would be unpacked
            // into.
            QVERIFY(publish(QStringLiteral("2.3"),
                            ZipFixtures::make({{QStringLiteral("yinyunxing"), "new"}, {QStringLiteral("../../.bashrc"), "evil"}}),
                            m_ourKey, web()));
            break;
        case Attack::SymbolicLink:
            // 0120777 is the Unix mode of a symbolic link with all permission bits set, so
            // option.ini is a link to the given path.
            QVERIFY(publish(QStringLiteral("2.3"),
                            RawZip::make({{"yinyunxing", "new"}, {"option.ini", "/home/user/.profile", 0120777}}),
                            m_ourKey, web()));
            break;
        case Attack::DirectoryCountsOne: {
            // endCount 1 makes the end record claim one entry while three are stored.
            RawZip::Options oneOfThree;
            oneOfThree.endCount = 1;
            QVERIFY(publish(QStringLiteral("2.3"),
                            RawZip::make({{"yinyunxing", "new"}, {"bin/a", "x"}, {"bin/b", "y"}}, oneOfThree), m_ourKey,
                            web()));
            break;
        }
        }
    }

private slots:
    // Without minisign the whole test is skipped, except when CI is true, where it fails so that a
    // missing tool is reported.
    void initTestCase()
    {
        // Registers Result with the meta-type system, which queued signals and QSignalSpy need for
        // argument types.
        qRegisterMetaType<UpdateWorkflow::Result>();
        if (QStandardPaths::findExecutable(QStringLiteral("minisign")).isEmpty()) {
            if (qgetenv("CI") == "true")
                QFAIL("minisign is not installed (scripts/debian-test-packages.txt)");
            QSKIP("minisign is not installed (scripts/debian-test-packages.txt)");
        }
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY(!python.isEmpty());
        // Test keys, made for this run and thrown away with it.
        m_ourKey = m_work.filePath(QStringLiteral("ours.key"));
        m_otherKey = m_work.filePath(QStringLiteral("other.key"));
        // minisign -G generates a key pair, and -W makes it without a password; -p names the
        // public key file and -s the secret key file.
        for (const QString &name : {QStringLiteral("ours"), QStringLiteral("other")})
            QVERIFY(run(QStringLiteral("minisign"), {QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"),
                                                     m_work.filePath(name + QStringLiteral(".pub")), QStringLiteral("-s"),
                                                     m_work.filePath(name + QStringLiteral(".key"))}));
        // Only ours.pub is parsed and trusted; the other key pair is used only to sign files that
        // must be refused.
        const std::optional<UpdateSignature::PublicKey> ours =
            UpdateSignature::parsePublicKey(QString::fromUtf8(read(m_work.filePath(QStringLiteral("ours.pub")))));
        QVERIFY(ours);
        m_keys = {*ours};

        QVERIFY(QDir().mkpath(web()));
        // The script serves web and prints the port it listens on as a line such as port 40123.
        m_server.start(python, {QStringLiteral(YYX_UPDATE_SERVER_SCRIPT), web()});
        QVERIFY(m_server.waitForStarted());
        // Loops until a whole line is buffered, because one readyRead may deliver only part of it.
        while (!m_server.canReadLine())
            QVERIFY(m_server.waitForReadyRead(10000));
        const QByteArray line = m_server.readLine().trimmed(); // "port 40123"
        QVERIFY2(line.startsWith("port "), line.constData());
        m_base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(line.mid(5))));
    }

    void cleanupTestCase()
    {
        // Kills the server so that no process is left listening after the run.
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    // Starts every test from empty web, other-web and downloads folders plus the seeded old
    // package, so each case publishes only what it needs and verifyNothingKept has a known state
    // to compare against.
    void init()
    {
        QDir(web()).removeRecursively();
        QDir(m_work.filePath(QStringLiteral("other-web"))).removeRecursively();
        QDir(downloads()).removeRecursively();
        QVERIFY(QDir().mkpath(web()));
        QVERIFY(QDir().mkpath(downloads()));
        QVERIFY(!writeFile(keptPackage(), "old package").isEmpty());
    }

    // Published with the script, checked, downloaded, verified and kept byte for byte.
    void publishCheckDownloadKeep()
    {
        const QByteArray package = ZipFixtures::goodPackage();
        QVERIFY(publish(QStringLiteral("2.3"), package, m_ourKey, web()));
        // The version file holds the version, the script's second argument, the package size in KB
        // rounded up, and CRLF. For example, a 1500-byte package gives (1500 + 1023) / 1024 = 2,
        // so the line ends in 2KB.
        QCOMPARE(read(served(QStringLiteral("update_system.txt"))),
                 QByteArray("2.320040115") + QByteArray::number((package.size() + 1023) / 1024) + "KB\r\n");
        const auto workflow = newWorkflow();
        const UpdateWorkflow::Result checked = check(*workflow);
        QCOMPARE(checked.outcome, Outcome::Newer);
        QCOMPARE(checked.line->version, QStringLiteral("2.3"));
        const UpdateWorkflow::Result downloaded = download(*workflow);
        // Prints the workflow's problem text if the download does not end Kept.
        QVERIFY2(downloaded.outcome == Outcome::Kept, qPrintable(downloaded.problem));
        QCOMPARE(read(keptPackage()), package);
        // Only the kept package remains, with no partial or temporary file beside it.
        QCOMPARE(QDir(downloads()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("update_system.zip")});
    }

    // A redirect to a mirror on the same server is followed, and what it serves checked
    // like the rest.
    void redirectToAMirror()
    {
        const QByteArray package = ZipFixtures::goodPackage();
        // The mirror is a full publish under web/mirror, so its signature files exist beside its
        // package. The package in web is then removed, so only the redirect can supply it.
        QVERIFY(publish(QStringLiteral("2.3"), package, m_ourKey, web() + QStringLiteral("/mirror")));
        QVERIFY(publish(QStringLiteral("2.3"), package, m_ourKey, web()));
        QVERIFY(QFile::remove(served(QStringLiteral("update_system.zip"))));
        // A 301 with a 300-byte body sends the package path to the mirror copy.
        setTricks({{QStringLiteral("/kolu/update_system.zip"),
                    QJsonObject {{QStringLiteral("redirect"), QStringLiteral("/mirror/kolu/update_system.zip")},
                                 {QStringLiteral("status"), 301},
                                 {QStringLiteral("body"), 300}}}});
        const auto workflow = newWorkflow();
        QCOMPARE(check(*workflow).outcome, Outcome::Newer);
        const UpdateWorkflow::Result downloaded = download(*workflow);
        QVERIFY2(downloaded.outcome == Outcome::Kept, qPrintable(downloaded.problem));
        QCOMPARE(read(keptPackage()), package);
    }

    // 2.3 is Newer, while the equal 2.2 and the older 2.1 are both NotNewer.
    void versions_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("newer") << "2.3" << Outcome::Newer;
        QTest::newRow("the same") << "2.2" << Outcome::NotNewer;
        QTest::newRow("older") << "2.1" << Outcome::NotNewer;
    }

    void versions()
    {
        QFETCH(QString, version);
        QFETCH(Outcome, outcome);
        QVERIFY(publish(version, ZipFixtures::goodPackage(), m_ourKey, web()));
        const auto workflow = newWorkflow();
        QCOMPARE(check(*workflow).outcome, outcome);
        // After a check alone, downloads must still hold only the old package, whatever the
        // outcome.
        verifyNothingKept();
    }

    // problem is a fragment that Result::problem must contain. atCheck marks the two version-file
    // cases, which the check itself refuses; the rest pass the check as Newer and must fail in
    // download.
    void attacks_data()
    {
        QTest::addColumn<Attack>("attack");
        QTest::addColumn<bool>("atCheck"); // refused by the check, or by the download
        QTest::addColumn<QString>("problem");
        QTest::newRow("version file signed by another key") << Attack::OtherKeyVersionFile << true << "认可的密钥";
        QTest::newRow("package without signature") << Attack::MissingSignature << false << "取不到update_system.zip的签名";
        QTest::newRow("package changed after signing") << Attack::ChangedPackage << false << "与它的签名不符";
        QTest::newRow("package signed by another key") << Attack::OtherKeyPackage << false << "认可的密钥";
        QTest::newRow("older signed package replayed") << Attack::ReplayedOlderPackage << false
                                                       << "是为版本 2.1 做的，不是版本 2.3";
        QTest::newRow("package too large") << Attack::TooLarge << false << "超过 200 MB";
        QTest::newRow("server drips bytes") << Attack::Drip << false << "太慢";
        QTest::newRow("redirect to file:") << Attack::RedirectToFile << false << "不支持的地址";
        QTest::newRow("redirect with a huge page") << Attack::RedirectWithHugePage << true << "超过 64 KB";
        QTest::newRow("signed zip with ../../.bashrc") << Attack::PathOutside << false << "目录以外";
        QTest::newRow("signed zip with a symbolic link") << Attack::SymbolicLink << false << "符号链接";
        QTest::newRow("signed zip whose end record counts 1 of 3") << Attack::DirectoryCountsOne << false
                                                                   << "文件目录与内容不符";
    }

    void attacks()
    {
        QFETCH(Attack, attack);
        QFETCH(bool, atCheck);
        QFETCH(QString, problem);
        prepare(attack);
        const auto workflow = newWorkflow();
        UpdateWorkflow::Result result = check(*workflow);
        // Requiring Newer first shows that the refusal comes from the package step and not from
        // the version file.
        if (!atCheck) {
            QCOMPARE(result.outcome, Outcome::Newer);
            result = download(*workflow);
        }
        QCOMPARE(result.outcome, Outcome::Failed);
        QVERIFY2(result.problem.contains(problem), qPrintable(result.problem));
        verifyNothingKept();
    }

    // 取消 while a dripping server sends the package: nothing reported, nothing kept.
    void cancelDuringDownload()
    {
        prepare(Attack::Drip);
        const auto workflow = newWorkflow();
        QCOMPARE(check(*workflow).outcome, Outcome::Newer);
        // Spies on downloaded to show that no report of any kind follows a cancel.
        QSignalSpy downloaded(workflow.get(), &UpdateWorkflow::downloaded);
        workflow->download();
        // The package's first bytes are on their way (the file being written has no name
        // in the folder until it is complete).
        QTest::qWait(400);
        // After 400 ms the dripping transfer is still running, so the workflow is busy.
        QVERIFY(workflow->isBusy());
        workflow->cancel();
        // cancel takes effect at once: isBusy is already false when it returns.
        QVERIFY(!workflow->isBusy());
        // Past the moment the dripping would have been refused as too slow.
        QTest::qWait(1500);
        // 1500 ms is longer than the 1 s grace time, yet no downloaded signal, not even a Failed
        // one, arrives after the cancel.
        QVERIFY(downloaded.isEmpty());
        verifyNothingKept();
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication: the workflow needs an event loop, but no widgets
// are used.
QTEST_GUILESS_MAIN(UpdateAttackTest)
#include "UpdateAttackTest.moc"
