/*
 * Drives the update dialog (object name Form5) from start to finish against a ScriptedHttpServer
 * on the loopback. It uses a TestSigner whose public key the dialog is given, and
 * FakeMessageBoxes, which records every message box instead of showing one. For each test
 * function, init creates a fresh temporary download folder and server. The test then routes signed
 * version and package responses and builds a dialog through newDialog or its own Setup. It clicks
 * controls by object name: Command11 runs the version check, Command9 the download and Command10
 * cancels. check and download wait on the dialog's finished signals, and outcomes are read from
 * the recorded message, the labels and buttons, and the files left in the download folder.
 */
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gui/update/UpdateDialog.h"
#include "support/FakeMessageBoxes.h"
#include "core/update/VersionFile.h"
#include "support/RawZip.h"
#include "support/ScriptedHttpServer.h"
#include "support/SignedRoutes.h"
#include "support/TestSigner.h"
#include "support/ZipFixtures.h"

using namespace std::chrono_literals;
using Response = ScriptedHttpServer::Response;

namespace {

// Server paths the dialog requests: the version file and the zip package; the Debian case uses a
// .deb path beside them.
const QString kVersionPath = QStringLiteral("/kolu/update_system.txt");
const QString kPackagePath = QStringLiteral("/kolu/update_system.zip");
// Expected texts shared by several failure rows: kNotCompleted for a reply that arrives but cannot
// be used (empty, malformed, not GBK), kTimedOut for a reply that goes silent past the idle
// time-out.
const QString kNotCompleted = QStringLiteral("没有登录升级服务器或者下载升级文件没有完成！");
const QString kTimedOut = QStringLiteral("系统请求登录网络超时，请下次再登录internet后再试！");
// Passed as programFile; goodDownload expects the folder of this path, in native separators, in
// its final message.
const QString kProgram = QStringLiteral("/opt/yinyunxing/bin/yinyunxing");
// Failure cases wait this long for a silent server; everything else is done long before.
constexpr auto kShortTimeout = 300ms;
// Upper bound for each signal wait, so a broken case fails instead of hanging.
constexpr int kWaitMs = 5000;

} // namespace

// Registers the types with QMetaType so that Response can be a QTest data column read back with
// QFETCH.
Q_DECLARE_METATYPE(Response)
Q_DECLARE_METATYPE(MessageBoxes::Icon)

// Form5 against a real HTTP server on the loopback: no test leaves this machine, and a
// failure case ends within its short time-out.
class UpdateDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_downloads;
    // Recreated in init for every test function and every data row, so routes, request counts and
    // files never carry over between cases.
    std::unique_ptr<ScriptedHttpServer> m_server;
    // Its public key is the one every dialog here is given in publicKeys.
    TestSigner m_signer;

    // Routes the response at path through the free routeSigned with this server and signer.
    // redirectsAreFollowed shows the signature sits at the path plus .minisig; that test routes it
    // by hand because the signed body is the one at the end of the redirect chain.
    void routeSigned(const QString &path, const ScriptedHttpServer::Response &response)
    {
        ::routeSigned(*m_server, m_signer, path, response);
    }
    // Collects the shown message boxes; cleared in init and read through onlyMessage.
    FakeMessageBoxes m_boxes;
    // Read by the reachability callback newDialog installs; the lambda reads it on each call, so a
    // test sets it before clicking Command11.
    UpdateDialog::Reachability m_reachability = UpdateDialog::Reachability::Unknown;

    // Finds a descendant by object name (findChild searches recursively); callers dereference the
    // result directly, so each name used must exist on the dialog.
    template <typename T> static T *child(QObject &dialog, const QString &name) { return dialog.findChild<T *>(name); }

    // Builds a dialog wired to this test's server, key, folder and reachability. Failure tests
    // pass kShortTimeout so that a silent server ends the operation in 300 ms rather than 5 s.
    std::unique_ptr<UpdateDialog> newDialog(std::chrono::milliseconds idleTimeout = 5s)
    {
        UpdateDialog::Setup setup;
        setup.server = m_server->baseUrl();
        setup.publicKeys = {m_signer.publicKey()};
        setup.downloadFolder = m_downloads->path();
        setup.programFile = kProgram;
        setup.idleTimeout = idleTimeout;
        // Captures this; each dialog is destroyed at the end of its test, before the test object.
        setup.reachability = [this] { return m_reachability; };
        return std::make_unique<UpdateDialog>(m_boxes, setup);
    }

    // Clicks Command11 and reports whether checkFinished arrived within kWaitMs.
    static bool check(UpdateDialog &dialog)
    {
        // The spy is attached before the click, and isEmpty catches an emission made inside click
        // itself (as when no server is set), since wait only counts emissions after it starts.
        QSignalSpy done(&dialog, &UpdateDialog::checkFinished);
        child<QPushButton>(dialog, QStringLiteral("Command11"))->click();
        return !done.isEmpty() || done.wait(kWaitMs);
    }

    // Same pattern for Command9 and downloadFinished.
    static bool download(UpdateDialog &dialog)
    {
        QSignalSpy done(&dialog, &UpdateDialog::downloadFinished);
        child<QPushButton>(dialog, QStringLiteral("Command9"))->click();
        return !done.isEmpty() || done.wait(kWaitMs);
    }

    // The fixed name the package takes in the download folder; tests put an old package here to
    // see whether a download replaces it.
    QString packageFile() const { return m_downloads->filePath(QStringLiteral("update_system.zip")); }

    QByteArray packageOnDisk() const
    {
        QFile file(packageFile());
        // A missing or unreadable file yields an empty array, so it shows up as a mismatch against
        // the expected package.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Writes bytes as the previous package before the dialog is built. QVERIFY here only returns
    // from this helper, so a failed open marks the test failed while the caller goes on.
    void putOldPackage(const QByteArray &bytes)
    {
        QFile file(packageFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Everything in the download folder: no temporary file is left behind.
    QStringList downloadFolder() const { return QDir(m_downloads->path()).entryList(QDir::Files | QDir::Hidden); }

    // A newer version is offered, so that 开始升级 is enabled.
    void offerNewerVersion() { routeSigned(kVersionPath, ScriptedHttpServer::ok("2.3200401151.5MB\r\n")); }

    // Returns the text of the single recorded box when its title and icon match and its buttons
    // are Ok alone. Otherwise it returns a description of what was shown, which fails the caller's
    // comparison and appears in its output.
    QString onlyMessage(const QString &title, MessageBoxes::Icon icon)
    {
        if (m_boxes.shown().size() != 1)
            return QStringLiteral("%1 messages").arg(m_boxes.shown().size());
        const FakeMessageBoxes::Shown &shown = m_boxes.shown().first();
        if (shown.title != title || shown.icon != icon || shown.buttons != MessageBoxes::Buttons::Ok)
            return QStringLiteral("title %1, icon %2").arg(shown.title).arg(int(shown.icon));
        return shown.text;
    }

private slots:
    // QtTest calls init before every test function, and before each data row of a data-driven one.
    void init()
    {
        m_downloads = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<ScriptedHttpServer>();
        // Fails the case up front if the loopback server cannot listen.
        QVERIFY(m_server->listen());
        m_boxes.clear();
        m_reachability = UpdateDialog::Reachability::Unknown;
    }

    // The server is dropped first, then the folder, whose QTemporaryDir removes it and its files
    // on destruction.
    void cleanup()
    {
        m_server.reset();
        m_downloads.reset();
    }

    // Checks the dialog as built, before any click: fixed size with no minimise or maximise
    // button, empty result labels, Label8 and Frame9 hidden, Command9 disabled, and Timer2 already
    // running every 400 ms.
    void controls()
    {
        const auto dialog = newDialog();
        QCOMPARE(dialog->objectName(), QStringLiteral("Form5"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("音韵星网上升级"));
        QVERIFY(!(dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QVERIFY(!child<QLabel>(*dialog, QStringLiteral("Picture1"))->pixmap().isNull());
        QCOMPARE(child<QGroupBox>(*dialog, QStringLiteral("Frame4"))->title(),
                 QStringLiteral("升级信息(当前版本：2.2)"));
        QCOMPARE(child<QLabel>(*dialog, QStringLiteral("SkinLabel1"))->text(), QStringLiteral("最新版本："));
        QCOMPARE(child<QLabel>(*dialog, QStringLiteral("SkinLabel2"))->text(), QStringLiteral("升级包大小："));
        QCOMPARE(child<QLabel>(*dialog, QStringLiteral("SkinLabel3"))->text(), QStringLiteral("日期："));
        for (int index = 0; index < 3; ++index)
            QVERIFY(child<QLabel>(*dialog, QStringLiteral("Label15_%1").arg(index))->text().isEmpty());
        auto *label8 = child<QLabel>(*dialog, QStringLiteral("Label8"));
        QVERIFY(label8->isHidden());
        QCOMPARE(label8->text(), QStringLiteral("正在下载升级文件,请稍候..."));
        QVERIFY(child<QFrame>(*dialog, QStringLiteral("Frame9"))->isHidden());
        // The arrows are named 9 down to 5 and laid out left to right, so walking from 9 each x
        // must exceed the previous one; starting at -1 lets an arrow at x 0 pass.
        int left = -1;
        for (int index = 9; index >= 5; --index) {
            auto *arrow = child<QLabel>(*dialog, QStringLiteral("Label18_%1").arg(index));
            QCOMPARE(arrow->text(), QStringLiteral(">"));
            QVERIFY(arrow->font().bold());
            QVERIFY(arrow->x() > left); // 9 … 5 from left to right
            left = arrow->x();
        }
        QCOMPARE(child<QPlainTextEdit>(*dialog, QStringLiteral("Text1"))->toPlainText(),
                 QStringLiteral("单击“检测最新版本”登录网络查看《音韵星》\n的最新版本。"));
        QCOMPARE(child<QPushButton>(*dialog, QStringLiteral("Command11"))->text(), QStringLiteral("检测最新版本"));
        auto *command9 = child<QPushButton>(*dialog, QStringLiteral("Command9"));
        QCOMPARE(command9->text(), QStringLiteral("开始升级"));
        QVERIFY(!command9->isEnabled());
        QCOMPARE(child<QPushButton>(*dialog, QStringLiteral("Command10"))->text(), QStringLiteral("取消"));
        // Timer2 runs from construction; downloadFails expects it stopped after a failed download.
        auto *timer2 = child<QTimer>(*dialog, QStringLiteral("Timer2"));
        QCOMPARE(timer2->interval(), 400);
        QVERIFY(timer2->isActive());
    }

    // Emits Timer2's timeout by name six times without waiting 400 ms each, and records which
    // arrows carry the #ffff00 style after each tick.
    void marqueeStepsLeftToRight()
    {
        const auto dialog = newDialog();
        auto *timer2 = child<QTimer>(*dialog, QStringLiteral("Timer2"));
        const auto yellow = [&dialog] {
            QList<int> lit;
            for (int index = 5; index <= 9; ++index)
                if (child<QLabel>(*dialog, QStringLiteral("Label18_%1").arg(index))->styleSheet().contains(u"#ffff00"))
                    lit << index;
            return lit;
        };
        QList<QList<int>> seen;
        for (int tick = 0; tick < 6; ++tick) {
            QVERIFY(QMetaObject::invokeMethod(timer2, "timeout"));
            seen << yellow();
        }
        // Exactly one arrow is lit per tick, going 8, 7, 6, 5 and then wrapping to 9 and on to 8,
        // so the light moves one place to the right on screen each tick.
        QCOMPARE(seen, (QList<QList<int>> {{8}, {7}, {6}, {5}, {9}, {8}}));
    }

    void newerVersion()
    {
        offerNewerVersion();
        const auto dialog = newDialog();
        QVERIFY(check(*dialog));
        QVERIFY(m_boxes.shown().isEmpty());
        QCOMPARE(child<QLabel>(*dialog, QStringLiteral("Label15_0"))->text(), QStringLiteral("2.3"));
        QCOMPARE(child<QLabel>(*dialog, QStringLiteral("Label15_1"))->text(), QStringLiteral("2004年01月15日"));
        QCOMPARE(child<QLabel>(*dialog, QStringLiteral("Label15_2"))->text(), QStringLiteral(" 1.5MB"));
        // A version newer than the current 2.2 enables Command9, and Command11 stays enabled.
        QVERIFY(child<QPushButton>(*dialog, QStringLiteral("Command9"))->isEnabled());
        QVERIFY(child<QPushButton>(*dialog, QStringLiteral("Command11"))->isEnabled());
        QCOMPARE(child<QPlainTextEdit>(*dialog, QStringLiteral("Text1"))->toPlainText(),
                 QStringLiteral("单击开始升级按钮下载升级文件，请耐心等待……"));
        // The version file is read in memory; nothing is written.
        QCOMPARE(downloadFolder(), QStringList());
    }

    // The size field is shown as plain text, so markup from the server is not rendered. The
    // expected text also shows the field is cut to 40 characters: the 10 tag characters plus 60 x
    // make 70, and 30 x remain.
    void serverTextIsPlain()
    {
        routeSigned(kVersionPath, ScriptedHttpServer::ok("2.320040115<b>big</b>" + QByteArray(60, 'x')));
        const auto dialog = newDialog();
        QVERIFY(check(*dialog));
        auto *size = child<QLabel>(*dialog, QStringLiteral("Label15_2"));
        QCOMPARE(size->textFormat(), Qt::PlainText);
        QCOMPARE(size->text(), QStringLiteral(" <b>big</b>") + QString(30, u'x'));
    }

    // Five redirects are followed, relative or not: the file at their end is read.
    void redirectsAreFollowed()
    {
        // Builds the chain version path, /hop1 (301), /hop2, /hop3, /hop4, /real.txt: five
        // redirects, the first four relative and the last an absolute URL.
        for (int hop = 1; hop <= 4; ++hop)
            m_server->route(QStringLiteral("/hop%1").arg(hop),
                            ScriptedHttpServer::redirect(hop < 4
                                                             ? QStringLiteral("/hop%1").arg(hop + 1).toLatin1()
                                                             : m_server->url(QStringLiteral("/real.txt")).toEncoded()));
        routeSigned(kVersionPath, ScriptedHttpServer::redirect("/hop1", 301));
        m_server->route(QStringLiteral("/real.txt"), ScriptedHttpServer::ok("2.1\n2.4200502281MB\n"));
        // The signature covers the body at the end of the chain and is served at the version path
        // plus .minisig, so it is routed by hand rather than through routeSigned.
        m_server->route(kVersionPath + QStringLiteral(".minisig"),
                        ScriptedHttpServer::ok(m_signer.signRelease("2.1\n2.4200502281MB\n", "update_system.txt", "2.4")));
        const auto dialog = newDialog();
        QVERIFY(check(*dialog));
        QVERIFY2(m_boxes.shown().isEmpty(), qPrintable(m_boxes.shown().value(0).text));
        QCOMPARE(child<QLabel>(*dialog, QStringLiteral("Label15_0"))->text(), QStringLiteral("2.4"));
        // The end file and the first hop are each fetched exactly once.
        QCOMPARE(m_server->requests(QStringLiteral("/real.txt")), 1);
        QCOMPARE(m_server->requests(QStringLiteral("/hop1")), 1);
    }

    // Version files whose last line is not newer than the current 2.2. The third row has 2.3 first
    // and 2.2 last and is still refused, so only the last line counts.
    void notNewer_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("2.2") << QByteArray("2.2200306011.3MB\r\n");
        QTest::newRow("2.1") << QByteArray("2.1200201011.1MB");
        QTest::newRow("LF file read by its last line") << QByteArray("2.3200401151.5MB\n2.2200306011.3MB\n");
    }

    // Expects one information box with Ok alone, and Command9 stays disabled.
    void notNewer()
    {
        QFETCH(QByteArray, file);
        routeSigned(kVersionPath, ScriptedHttpServer::ok(file));
        const auto dialog = newDialog();
        QVERIFY(check(*dialog));
        QCOMPARE(onlyMessage(QStringLiteral("升级"), MessageBoxes::Icon::Information),
                 QStringLiteral("你的《音韵星》已经是最新版本！请过一段时间后再试！"));
        QVERIFY(!child<QPushButton>(*dialog, QStringLiteral("Command9"))->isEnabled());
    }

    // Each row is a version-file reply that must end the check with one error box whose text
    // contains the given part. Command9 stays disabled, Command11 stays enabled for another try,
    // and the version label stays empty.
    void checkFails_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // the message, or a part of it

        const QString update = QStringLiteral("升级");
        // A 404 that carries a well-formed line still fails, so the status decides, not the body.
        QTest::newRow("404 is no version file")
            << ScriptedHttpServer::status(404, "Not Found", "2.3200401151.5MB") << update << "HTTP 404";
        QTest::newRow("500") << ScriptedHttpServer::status(500, "Internal Server Error") << update << "HTTP 500";
        QTest::newRow("204") << ScriptedHttpServer::status(204, "No Content") << update << "HTTP 204";
        QTest::newRow("redirect to file:")
            << ScriptedHttpServer::redirect("file:///etc/passwd") << update << "不支持的地址";
        QTest::newRow("redirect to ftp:")
            << ScriptedHttpServer::redirect("ftp://127.0.0.1/x") << update << "不支持的地址";
        // The version path redirects to itself with 307 and loops until it goes past the limit of
        // five redirects.
        QTest::newRow("redirect loop") << ScriptedHttpServer::redirect(kVersionPath.toLatin1(), 307) << update
                                       << "转向超过 5 次";
        // Status 300 is not followed even with a target, so it fails as a plain status.
        QTest::newRow("300 is no redirect") << ScriptedHttpServer::redirect("/elsewhere", 300) << update << "HTTP 300";
        QTest::newRow("junk bytes") << ScriptedHttpServer::noHttp(QByteArray("\x16\x03\x01 no http here\r\n\r\n"))
                                    << update << "检测最新版本没有完成";
        // The time-out rows use their own title. With kShortTimeout at 300 ms, a 3 s delay and a
        // body that stops after 10 bytes both exceed it.
        QTest::newRow("silence") << ScriptedHttpServer::silence() << "登录网络超时" << kTimedOut;
        Response late = ScriptedHttpServer::ok("2.3200401151.5MB");
        late.delay = 3s;
        QTest::newRow("late answer") << late << "登录网络超时" << kTimedOut;
        Response stalls = ScriptedHttpServer::ok("2.2200306011.3MB\r\n2.3200401151.5MB\r\n");
        stalls.stallAfter = 10;
        QTest::newRow("body stalls") << stalls << "登录网络超时" << kTimedOut;
        Response cut = ScriptedHttpServer::ok("2.3200401151.5MB");
        // Content-Length 100 promises more than the 16 bytes sent, so the connection ends before
        // the body is whole.
        cut.contentLength = 100;
        QTest::newRow("connection ends early") << cut << update << "提前断开";
        Response claimsTooMuch = ScriptedHttpServer::ok("2.3200401151.5MB");
        // One byte over 64 KB, and no body byte is sent. The row expects the size error, not the
        // time-out, so the limit is applied from the header alone.
        claimsTooMuch.contentLength = 64 * 1024 + 1;
        claimsTooMuch.stallAfter = 0;
        QTest::newRow("Content-Length too large") << claimsTooMuch << update << "64 KB";
        // Without Content-Length the limit is found while reading: 65536 bytes of x before the
        // first line ending already exceed it.
        Response tooLong = ScriptedHttpServer::ok(QByteArray(64 * 1024, 'x') + "\r\n2.3200401151.5MB");
        tooLong.omitContentLength = true;
        QTest::newRow("too long without Content-Length") << tooLong << update << "64 KB";
        // Replies that arrive but cannot be parsed: the wrong layout, an empty line after the last
        // one, no bytes at all, or bytes that are not valid GBK.
        QTest::newRow("malformed") << ScriptedHttpServer::ok("2.3 2004-01-15 1.5MB") << update << kNotCompleted;
        QTest::newRow("empty last line") << ScriptedHttpServer::ok("2.3200401151.5MB\r\n\r\n") << update
                                         << kNotCompleted;
        QTest::newRow("empty file") << ScriptedHttpServer::ok({}) << update << kNotCompleted;
        QTest::newRow("not GBK") << ScriptedHttpServer::ok("2.320040115\x81\x7F") << update << kNotCompleted;
    }

    // Uses kShortTimeout so the silent rows finish in about 300 ms.
    void checkFails()
    {
        QFETCH(Response, response);
        QFETCH(QString, title);
        QFETCH(QString, text);
        routeSigned(kVersionPath, response);
        const auto dialog = newDialog(kShortTimeout);
        QVERIFY(check(*dialog));
        const QString shown = onlyMessage(title, MessageBoxes::Icon::Error);
        QVERIFY2(shown.contains(text), qPrintable(shown));
        QVERIFY(!child<QPushButton>(*dialog, QStringLiteral("Command9"))->isEnabled());
        QVERIFY(child<QPushButton>(*dialog, QStringLiteral("Command11"))->isEnabled());
        QVERIFY(child<QLabel>(*dialog, QStringLiteral("Label15_0"))->text().isEmpty());
    }

    // Binds port 0 to get a free loopback port and then closes it, so the connection is refused.
    // Reachability reports Online so the check goes ahead to that port.
    void noServer()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        UpdateDialog::Setup setup;
        setup.server = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
        setup.publicKeys = {m_signer.publicKey()};
        setup.downloadFolder = m_downloads->path();
        setup.reachability = [] { return UpdateDialog::Reachability::Online; };
        UpdateDialog dialog(m_boxes, setup);
        QVERIFY(check(dialog));
        const QString shown = onlyMessage(QStringLiteral("升级"), MessageBoxes::Icon::Error);
        QVERIFY2(shown.contains(QStringLiteral("拒绝")), qPrintable(shown));
    }

    // 取消 while the worker checks a package of many entries: the dialog closes at once,
    // the worker stops on its own, and nothing of the package stays.
    void cancelWhileThePackageIsChecked()
    {
        // 300000 empty entries keep the worker checking the package long enough for the cancel to
        // land while it runs; the old package must survive.
        offerNewerVersion();
        routeSigned(kPackagePath, ScriptedHttpServer::ok(RawZip::manyEmptyFiles(300000)));
        const QByteArray old = ZipFixtures::make({{QStringLiteral("old"), "old package"}});
        putOldPackage(old);
        const auto dialog = newDialog();
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QSignalSpy downloadDone(dialog.get(), &UpdateDialog::downloadFinished);
        QVERIFY(check(*dialog));
        // The workflow is a child of the dialog; its checkingPackage signal marks the moment to
        // cancel.
        auto *workflow = dialog->findChild<UpdateWorkflow *>();
        QSignalSpy checking(workflow, &UpdateWorkflow::checkingPackage);
        child<QPushButton>(*dialog, QStringLiteral("Command9"))->click();
        QVERIFY(checking.wait(kWaitMs));
        QVERIFY(dialog->isBusy());
        // Cancelling closes the dialog synchronously: finished is counted right after the click,
        // without waiting for the worker.
        child<QPushButton>(*dialog, QStringLiteral("Command10"))->click();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!dialog->isBusy());
        // QTRY polls until the worker has stopped and its temporary file is gone, leaving only the
        // old package.
        QTRY_COMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
        QCOMPARE(packageOnDisk(), old);
        QVERIFY(downloadDone.isEmpty());
        QVERIFY(m_boxes.shown().isEmpty());
    }

    // A Setup with no server: the check ends with a single error box saying no update server is
    // set.
    void builtWithoutServer()
    {
        UpdateDialog::Setup setup;
        setup.publicKeys = {m_signer.publicKey()};
        setup.downloadFolder = m_downloads->path();
        UpdateDialog dialog(m_boxes, setup);
        QVERIFY(check(dialog));
        QCOMPARE(onlyMessage(QStringLiteral("升级"), MessageBoxes::Icon::Error), QStringLiteral("此版本未设置升级服务器"));
    }

    // Installed from the Debian package: the .deb goes to the desktop's installer, or the
    // message gives the one command that installs it.
    void debianPackageMessage_data()
    {
        QTest::addColumn<bool>("installer");
        QTest::addColumn<QString>("text");
        QTest::newRow("installer") << true << "已经用软件包安装程序打开";
        QTest::newRow("no installer") << false << "sudo apt install %1";
    }

    void debianPackageMessage()
    {
        QFETCH(bool, installer);
        QFETCH(QString, text);
        offerNewerVersion();
        // The body begins like an ar archive, the form a .deb takes, and is served at the .deb
        // path beside the zip.
        routeSigned(QStringLiteral("/kolu/update_system.deb"),
                    ScriptedHttpServer::ok("!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n"));
        UpdateDialog::Setup setup;
        setup.server = m_server->baseUrl();
        setup.publicKeys = {m_signer.publicKey()};
        setup.downloadFolder = m_downloads->path();
        setup.packageKind = UpdatePackage::Kind::Deb;
        // Calls done at once with the row's flag, so the dialog sees the installer open or not
        // without any desktop.
        setup.openInstaller = [installer](const QString &, std::function<void(bool)> done) { done(installer); };
        UpdateDialog dialog(m_boxes, setup);
        QVERIFY(check(dialog));
        QVERIFY(download(dialog));
        const QString shown = onlyMessage(QStringLiteral("下载升级包"), MessageBoxes::Icon::Information);
        const QString deb = m_downloads->filePath(QStringLiteral("update_system.deb"));
        // In the no-installer row, %1 is filled with the .deb path in the download folder before
        // the match.
        QVERIFY2(shown.contains(text.contains(u"%1") ? text.arg(deb) : text), qPrintable(shown));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Disconnected stops the check before any request: one error box, the dialog finished, and no
    // hit on the version path.
    void disconnectedCloses()
    {
        offerNewerVersion();
        m_reachability = UpdateDialog::Reachability::Disconnected;
        const auto dialog = newDialog();
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QVERIFY(check(*dialog));
        QCOMPARE(onlyMessage(QStringLiteral("检测版本"), MessageBoxes::Icon::Error),
                 QStringLiteral("系统检测到你还没有连接到internet,请登录网络后再试！"));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(m_server->requests(kVersionPath), 0);
    }

    // No backend can tell (as on a build machine), or a connection of some kind: the
    // check goes on.
    void reachabilityLetsThrough_data()
    {
        QTest::addColumn<UpdateDialog::Reachability>("reachability");
        QTest::newRow("unknown") << UpdateDialog::Reachability::Unknown;
        QTest::newRow("local") << UpdateDialog::Reachability::Local;
        QTest::newRow("online") << UpdateDialog::Reachability::Online;
    }

    // Every other reachability lets the request go out exactly once, with no message.
    void reachabilityLetsThrough()
    {
        QFETCH(UpdateDialog::Reachability, reachability);
        offerNewerVersion();
        m_reachability = reachability;
        const auto dialog = newDialog();
        QVERIFY(check(*dialog));
        QVERIFY(m_boxes.shown().isEmpty());
        QCOMPARE(m_server->requests(kVersionPath), 1);
    }

    // The new package replaces the old one byte for byte with no temporary file left. The message
    // names the download folder and the program's folder, and the dialog closes accepted.
    void goodDownload()
    {
        offerNewerVersion();
        const QByteArray package = ZipFixtures::goodPackage();
        routeSigned(kPackagePath, ScriptedHttpServer::ok(package));
        putOldPackage(ZipFixtures::make({{QStringLiteral("old"), "old package"}}));
        const auto dialog = newDialog();
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QVERIFY(check(*dialog));
        QVERIFY(download(*dialog));

        QCOMPARE(packageOnDisk(), package);
        QCOMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
        QCOMPARE(onlyMessage(QStringLiteral("下载升级包"), MessageBoxes::Icon::Information),
                 QStringLiteral("升级版本下载完成，请将%1下的update_system.zip解压并覆盖掉%2下的“yinyunxing”文件即可！")
                     .arg(QDir::toNativeSeparators(m_downloads->path()),
                          QDir::toNativeSeparators(QStringLiteral("/opt/yinyunxing/bin"))));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    // The download folder does not exist yet; the package still lands there at full size.
    void downloadIntoAMissingFolder()
    {
        offerNewerVersion();
        routeSigned(kPackagePath, ScriptedHttpServer::ok(ZipFixtures::goodPackage()));
        UpdateDialog::Setup setup;
        setup.server = m_server->baseUrl();
        setup.publicKeys = {m_signer.publicKey()};
        setup.downloadFolder = m_downloads->filePath(QStringLiteral("Downloads"));
        setup.reachability = [] { return UpdateDialog::Reachability::Unknown; };
        UpdateDialog dialog(m_boxes, setup);
        QVERIFY(check(dialog));
        QVERIFY(download(dialog));
        QCOMPARE(QFileInfo(QDir(setup.downloadFolder).filePath(QStringLiteral("update_system.zip"))).size(),
                 ZipFixtures::goodPackage().size());
    }

    // A download that fails in any way leaves the old package as it was and no file of
    // its own; the dialog stays open with 开始升级 disabled.
    void downloadFails_data()
    {
        QTest::addColumn<Response>("response");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString update = QStringLiteral("升级");
        QTest::newRow("404 page") << ScriptedHttpServer::status(404, "Not Found", "<html>gone</html>") << update
                                  << "HTTP 404";
        // The entry ../x points outside the folder, and it is refused with the same message as a
        // broken CRC or a body that is not a zip.
        QTest::newRow("../x in the zip") << ScriptedHttpServer::ok(
            ZipFixtures::make({{QStringLiteral("yinyunxing"), "new"}, {QStringLiteral("../x"), "outside"}}))
                                         << update << "不是完好的 zip 文件";
        QTest::newRow("broken CRC") << ScriptedHttpServer::ok(ZipFixtures::withBrokenCrc()) << update
                                    << "不是完好的 zip 文件";
        QTest::newRow("not a zip") << ScriptedHttpServer::ok("<html>Welcome</html>") << update << "不是完好的 zip 文件";
        QTest::newRow("empty") << ScriptedHttpServer::ok({}) << update << kNotCompleted;
        Response stalls = ScriptedHttpServer::ok(ZipFixtures::goodPackage());
        stalls.stallAfter = 100;
        QTest::newRow("body stalls") << stalls << "登录网络超时" << kTimedOut;
        Response cut = ScriptedHttpServer::ok(ZipFixtures::goodPackage());
        // A Content-Length 10 bytes past the real body makes the connection end early.
        cut.contentLength = cut.body.size() + 10;
        QTest::newRow("connection ends early") << cut << update << "提前断开";
        Response huge = ScriptedHttpServer::ok("PK");
        // One byte over 200 MB with no body sent: refused from the header, before the 300 ms
        // time-out.
        huge.contentLength = 200 * 1024 * 1024 + 1;
        huge.stallAfter = 0;
        QTest::newRow("Content-Length too large") << huge << update << "200 MB";
        QTest::newRow("redirect to file:")
            << ScriptedHttpServer::redirect("file:///etc/passwd") << update << "不支持的地址";
        QTest::newRow("junk bytes") << ScriptedHttpServer::noHttp("junk junk junk\r\n\r\n") << update
                                    << "下载升级文件没有完成";
    }

    // After any failure: one error box, the old package untouched and the only file, and the
    // dialog still open. Command9 is disabled, Command11 enabled, the progress label and frame
    // hidden, and Timer2 stopped.
    void downloadFails()
    {
        QFETCH(Response, response);
        QFETCH(QString, title);
        QFETCH(QString, text);
        offerNewerVersion();
        routeSigned(kPackagePath, response);
        const QByteArray old = ZipFixtures::make({{QStringLiteral("old"), "old package"}});
        putOldPackage(old);
        const auto dialog = newDialog(kShortTimeout);
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QVERIFY(check(*dialog));
        QVERIFY(download(*dialog));

        const QString shown = onlyMessage(title, MessageBoxes::Icon::Error);
        QVERIFY2(shown.contains(text), qPrintable(shown));
        QCOMPARE(packageOnDisk(), old);
        QCOMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
        QVERIFY(finished.isEmpty());
        QVERIFY(!child<QPushButton>(*dialog, QStringLiteral("Command9"))->isEnabled());
        QVERIFY(child<QPushButton>(*dialog, QStringLiteral("Command11"))->isEnabled());
        QVERIFY(child<QLabel>(*dialog, QStringLiteral("Label8"))->isHidden());
        QVERIFY(child<QFrame>(*dialog, QStringLiteral("Frame9"))->isHidden());
        QVERIFY(!child<QTimer>(*dialog, QStringLiteral("Timer2"))->isActive());
    }

    // While the package arrives the dialog is live: the marquee steps, and 取消 or the
    // close box end the download at once, keeping the old package.
    void cancelDuringDownload_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }

    void cancelDuringDownload()
    {
        QFETCH(bool, closeBox);
        offerNewerVersion();
        // Sends 1000 of 100000 bytes and then stalls, so the download stays open while the dialog
        // is inspected.
        Response slow = ScriptedHttpServer::ok(QByteArray(100000, 'z'));
        slow.stallAfter = 1000;
        routeSigned(kPackagePath, slow);
        const QByteArray old = ZipFixtures::make({{QStringLiteral("old"), "old package"}});
        putOldPackage(old);
        const auto dialog = newDialog();
        dialog->show();
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QVERIFY(check(*dialog));
        child<QPushButton>(*dialog, QStringLiteral("Command9"))->click();

        // Download start replaces Label8's text with a version in full-width punctuation and shows
        // it with Frame9; Command11 is disabled meanwhile.
        QCOMPARE(child<QLabel>(*dialog, QStringLiteral("Label8"))->text(),
                 QStringLiteral("正在下载升级文件，请稍候……"));
        QVERIFY(child<QLabel>(*dialog, QStringLiteral("Label8"))->isVisible());
        QVERIFY(child<QFrame>(*dialog, QStringLiteral("Frame9"))->isVisible());
        QVERIFY(!child<QPushButton>(*dialog, QStringLiteral("Command11"))->isEnabled());
        // Waits until the server has sent its 1000 bytes, so the stall is under way.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->bodyBytesSent(kPackagePath), qint64(1000), kWaitMs);
        // Timer2 keeps stepping while bytes are awaited.
        auto *arrow8 = child<QLabel>(*dialog, QStringLiteral("Label18_8"));
        auto *arrow7 = child<QLabel>(*dialog, QStringLiteral("Label18_7"));
        // At 400 ms a tick, a full pass over five arrows takes 2000 ms, so 2500 ms lets arrows 8
        // and 7 each be lit while no bytes arrive.
        QTRY_VERIFY_WITH_TIMEOUT(arrow8->styleSheet().contains(u"#ffff00"), 2500);
        QTRY_VERIFY_WITH_TIMEOUT(arrow7->styleSheet().contains(u"#ffff00"), 2500);
        QVERIFY(dialog->isBusy());

        // Either path ends the download at once: finished once, Rejected, not busy, no message,
        // the old package kept and no temporary file left.
        if (closeBox)
            dialog->close();
        else
            child<QPushButton>(*dialog, QStringLiteral("Command10"))->click();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isBusy());
        QVERIFY(m_boxes.shown().isEmpty());
        QCOMPARE(packageOnDisk(), old);
        QCOMPARE(downloadFolder(), QStringList {QStringLiteral("update_system.zip")});
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot; the moc
// include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(UpdateDialogTest)
#include "UpdateDialogTest.moc"
