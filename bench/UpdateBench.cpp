// The update dialog against a local HTTP server (its own thread, so that serving does
// not count against the user interface): the time of a version check, a 50 MB package
// through the loopback (rate and memory growth, the fetch alone and the dialog end to
// end with its zip check), the longest the event loop went without turning during the
// download, the signature check alone, how soon a zip check of four million entries
// ends once told to stop, and how long each failure case takes against a one-second
// time-out. Every file is signed with a key made for the run.
// The version check and the download are timed once more against Python's http.server.
// Prints figures, asserts nothing.
//   QT_QPA_PLATFORM=offscreen build/bench/update-bench
#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include "BenchSupport.h"
#include "core/update/UpdatePackage.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/update/UpdateDialog.h"
#include "gui/update/UpdateFetch.h"
#include "gui/update/UpdateWorkflow.h"
#include "core/update/UpdateSignature.h"
#include "support/RawZip.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestSigner.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

using namespace std::chrono_literals;
using Response = ScriptedHttpServer::Response;

namespace {

constexpr qint64 kPackageBytes = 50 * 1000 * 1000;
const QString kVersionPath = QStringLiteral("/kolu/update_system.txt");
const QString kPackagePath = QStringLiteral("/kolu/update_system.zip");

class LastBox final : public MessageBoxes
{
public:
    Answer show(QWidget *, const QString &title, const QString &text, Icon, Buttons) override
    {
        last = title + QStringLiteral(": ") + text;
        return Answer::Ok;
    }
    QString last;
};

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Resets the peak resident size, so that VmHWM shows the peak from here on.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A stored zip of random bytes (incompressible, as a packed program is), written in
// blocks so that it never sits in memory whole.
bool writePackage(const QString &path, qint64 size)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    const int entries = 10;
    for (int entry = 0; entry < entries; ++entry) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("bin/part%1").arg(entry)), nullptr, 0, 0, 0))
            return false;
        for (qint64 written = 0; written < size / entries; written += block.size()) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
            file.write(block.constData(), qMin<qint64>(block.size(), size / entries - written));
        }
        file.close();
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

// Longest gap between two turns of the event loop while it runs.
class LoopWatch final : public QObject
{
public:
    LoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, ms(m_sinceLast));
            m_sinceLast.restart();
        });
    }
    void start()
    {
        m_longest = 0;
        m_sinceLast.start();
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return m_longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    double m_longest = 0;
};

template <typename Sender, typename Signal> void waitFor(Sender *sender, Signal signal)
{
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    loop.exec();
}

// The failure cases of the version check, by name.
QList<std::pair<QString, Response>> failures()
{
    Response late = ScriptedHttpServer::ok("2.3200401151.5MB");
    late.delay = 3s;
    Response stalls = ScriptedHttpServer::ok(QByteArray(1000, 'x'));
    stalls.stallAfter = 10;
    Response tooLarge = ScriptedHttpServer::ok("x");
    tooLarge.contentLength = 1 << 20;
    tooLarge.stallAfter = 0;
    Response cut = ScriptedHttpServer::ok("2.3200401151.5MB");
    cut.contentLength = 100;
    return {
        {QStringLiteral("silence"), ScriptedHttpServer::silence()},
        {QStringLiteral("late"), late},
        {QStringLiteral("stalls"), stalls},
        {QStringLiteral("missing"), ScriptedHttpServer::status(404, "Not Found", "gone")},
        {QStringLiteral("loop"), ScriptedHttpServer::redirect("/loop/kolu/update_system.txt")},
        {QStringLiteral("file"), ScriptedHttpServer::redirect("file:///etc/passwd")},
        {QStringLiteral("junk"), ScriptedHttpServer::noHttp("junk\r\n\r\n")},
        {QStringLiteral("cut"), cut},
        {QStringLiteral("large"), tooLarge},
        {QStringLiteral("malformed"), ScriptedHttpServer::ok("2.3 2004-01-15 1.5MB")},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir work;
    const QString packageFile = work.filePath(QStringLiteral("served.zip"));
    if (!writePackage(packageFile, kPackageBytes)) {
        std::fprintf(stderr, "cannot write the package\n");
        return 1;
    }
    const double packageMb = QFileInfo(packageFile).size() / 1e6;
    const TestSigner signer;
    const QByteArray versionFile("2.1\r\n2.3200401151.5MB\r\n");
    const QByteArray versionSignature = signer.signRelease(versionFile, QStringLiteral("update_system.txt"), "2.3");
    QByteArray packageSignature;
    {
        QFile served(packageFile);
        served.open(QIODevice::ReadOnly);
        packageSignature = signer.signRelease(served.readAll(), QStringLiteral("update_system.zip"), "2.3");
    }

    // The server in a thread of its own.
    QThread serverThread;
    serverThread.start();
    QObject serverSide;
    serverSide.moveToThread(&serverThread);
    ScriptedHttpServer *server = nullptr;
    QUrl base;
    QMetaObject::invokeMethod(
        &serverSide,
        [&] {
            server = new ScriptedHttpServer;
            server->route(kVersionPath, ScriptedHttpServer::ok(versionFile));
            server->route(kVersionPath + ".minisig", ScriptedHttpServer::ok(versionSignature));
            server->route(kPackagePath + ".minisig", ScriptedHttpServer::ok(packageSignature));
            Response package;
            package.bodyFile = packageFile;
            server->route(kPackagePath, package);
            // Each failure under a base folder of its own: "/silence/kolu/update_system.txt".
            for (const auto &[name, response] : failures()) {
                server->route(QLatin1Char('/') + name + kVersionPath, response);
                server->route(QLatin1Char('/') + name + kVersionPath + ".minisig",
                              ScriptedHttpServer::ok(signer.signRelease(response.body, "update_system.txt", "2.3")));
            }
            server->listen();
            base = server->baseUrl();
        },
        Qt::BlockingQueuedConnection);

    LastBox boxes;
    UpdateDialog::Setup setup;
    setup.server = base;
    setup.publicKeys = {signer.publicKey()};
    setup.downloadFolder = work.filePath(QStringLiteral("Downloads"));
    setup.reachability = [] { return UpdateDialog::Reachability::Unknown; };
    std::printf("package: %.1f MB, stored zip of random bytes in 10 entries\n", packageMb);

    // The version check, from the click to the labels filled.
    {
        UpdateDialog dialog(boxes, setup);
        auto *check = dialog.findChild<QPushButton *>(QStringLiteral("Command11"));
        QList<double> times;
        for (int i = 0; i < 21; ++i) {
            QElapsedTimer t;
            t.start();
            check->click();
            waitFor(&dialog, &UpdateDialog::checkFinished);
            times << ms(t);
        }
        const double first = times.takeFirst();
        std::sort(times.begin(), times.end());
        std::printf("version check: first %.1f ms, then median %.1f ms, worst %.1f ms (%lld checks)\n", first,
                    times[times.size() / 2], times.last(), static_cast<long long>(times.size()));
    }

    // The same with the system asked whether the computer is connected (the first
    // question loads the reachability backend).
    {
        UpdateDialog::Setup asking = setup;
        asking.reachability = nullptr;
        UpdateDialog dialog(boxes, asking);
        boxes.last.clear();
        QElapsedTimer t;
        t.start();
        dialog.findChild<QPushButton *>(QStringLiteral("Command11"))->click();
        waitFor(&dialog, &UpdateDialog::checkFinished);
        const QNetworkInformation *information = QNetworkInformation::instance();
        std::printf("version check asking the system: %.1f ms (backend %s, reachability %d)%s\n", ms(t),
                    information ? qPrintable(information->backendName()) : "none",
                    information ? int(information->reachability()) : -1,
                    boxes.last.isEmpty() ? "" : qPrintable(QStringLiteral("; ") + boxes.last));
    }

    // The fetch alone, streaming into a file.
    {
        QNetworkAccessManager network;
        UpdateFetch fetch(network);
        QTemporaryFile sink(work.filePath(QStringLiteral("fetch.XXXXXX")));
        sink.open();
        LoopWatch watch;
        resetPeak();
        const qint64 before = BenchSupport::residentKb();
        QElapsedTimer t;
        t.start();
        watch.start();
        UpdateFetch::Result result;
        QObject::connect(&fetch, &UpdateFetch::finished, [&result](const UpdateFetch::Result &r) { result = r; });
        fetch.start(base.resolved(QUrl(kPackagePath)), sink, {200 * 1024 * 1024, 15s});
        waitFor(&fetch, &UpdateFetch::finished);
        const double took = ms(t);
        const double blocked = watch.stop();
        std::printf("fetch alone: %.1f MB in %.0f ms = %.0f MB/s; memory +%.1f MB (peak over the start); "
                    "event loop blocked at most %.1f ms; outcome %d\n",
                    result.bytes / 1e6, took, result.bytes / 1e6 / (took / 1000),
                    (BenchSupport::peakKb() - before) / 1024.0, blocked, int(result.outcome));
    }

    // The check and the save alone, on the served file.
    {
        QElapsedTimer t;
        t.start();
        const UpdatePackage::Check check = UpdatePackage::check(packageFile);
        const double checked = ms(t);
        t.restart();
        const UpdatePackage::Kept kept = UpdatePackage::keep(packageFile, work.filePath(QStringLiteral("kept.zip")));
        std::printf("zip check alone: %.0f ms (good %d); check and save through QSaveFile: %.0f ms (saved %d)\n",
                    checked, int(check.isGood()), ms(t), int(kept.saved));
    }

    // The signature alone: BLAKE2b-512 of the file and two Ed25519 checks.
    {
        QElapsedTimer t;
        t.start();
        const UpdateSignature::Result verified =
            UpdateSignature::verifyFile(packageFile, packageSignature, {signer.publicKey()});
        const double took = ms(t);
        std::printf("signature check alone: %.0f ms = %.0f MB/s (good %d)\n", took, packageMb / (took / 1000),
                    int(verified.isGood()));
    }

    // 取消 while the dialog's worker checks a signed package of two million entries
    // (within the 200 MB cap): from the click to the dialog closed, and on to the
    // worker's end (its downloaded file gone).
    {
        const QString many = work.filePath(QStringLiteral("many-served.zip"));
        QByteArray manySignature;
        {
            const QByteArray bytes = RawZip::manyEmptyFiles(2000000);
            manySignature = signer.signRelease(bytes, QStringLiteral("update_system.zip"), "2.3");
            QFile file(many);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        QMetaObject::invokeMethod(
            &serverSide,
            [&] {
                server->route(QStringLiteral("/many") + kVersionPath, ScriptedHttpServer::ok(versionFile));
                server->route(QStringLiteral("/many") + kVersionPath + ".minisig", ScriptedHttpServer::ok(versionSignature));
                Response package;
                package.bodyFile = many;
                server->route(QStringLiteral("/many") + kPackagePath, package);
                server->route(QStringLiteral("/many") + kPackagePath + ".minisig", ScriptedHttpServer::ok(manySignature));
            },
            Qt::BlockingQueuedConnection);
        UpdateDialog::Setup manySetup = setup;
        manySetup.server = base.resolved(QUrl(QStringLiteral("/many")));
        manySetup.downloadFolder = work.filePath(QStringLiteral("ManyDownloads"));
        UpdateDialog dialog(boxes, manySetup);
        dialog.findChild<QPushButton *>(QStringLiteral("Command11"))->click();
        waitFor(&dialog, &UpdateDialog::checkFinished);
        auto *workflow = dialog.findChild<UpdateWorkflow *>();
        dialog.findChild<QPushButton *>(QStringLiteral("Command9"))->click();
        waitFor(workflow, &UpdateWorkflow::checkingPackage);
        // Into the listing: past the signature's hash of the file.
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 400)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QElapsedTimer t;
        t.start();
        dialog.findChild<QPushButton *>(QStringLiteral("Command10"))->click();
        const double answered = ms(t);
        const bool closed = !dialog.isVisible() && dialog.result() == QDialog::Rejected;
        const auto leftovers = [&manySetup] {
            return QDir(manySetup.downloadFolder).entryList(QDir::Files | QDir::Hidden).size();
        };
        while (leftovers() > 0 && t.elapsed() < 10000)
            QThread::msleep(1);
        std::printf("取消 during the check of a package of 2000000 entries (%.0f MB): answered in %.2f ms "
                    "(closed %d); the worker ended %.1f ms after the click\n",
                    QFileInfo(many).size() / 1e6, answered, int(closed), ms(t));
        QFile::remove(many);
    }

    // Four million entries: the whole listing, and how soon a check told to stop half way
    // through ends (取消 only sets the flag; this is how long the worker goes on).
    {
        const QString many = work.filePath(QStringLiteral("many.zip"));
        {
            QFile file(many);
            file.open(QIODevice::WriteOnly);
            file.write(RawZip::manyEmptyFiles(4000000));
        }
        resetPeak();
        const qint64 before = BenchSupport::residentKb();
        QElapsedTimer t;
        t.start();
        const UpdatePackage::Check whole = UpdatePackage::check(many);
        const double listed = ms(t);
        const double grewMb = (BenchSupport::peakKb() - before) / 1024.0;
        std::atomic_bool stop {false};
        double stoppedAfter = 0;
        QThread *worker = QThread::create([&] {
            UpdatePackage::check(many, &stop);
            stoppedAfter = ms(t);
        });
        worker->start();
        QThread::msleep(qMax<qint64>(1, qint64(listed / 3)));
        t.restart();
        stop = true;
        worker->wait();
        delete worker;
        std::printf("zip of 4000000 entries (%.0f MB): whole check %.0f ms (verdict %d, resident memory +%.0f MB, "
                    "the mapped file included); told to stop a third of the way in, ended %.2f ms later\n",
                    QFileInfo(many).size() / 1e6, listed, int(whole.verdict), grewMb, stoppedAfter);
        QFile::remove(many);
    }

    // Through the dialog: 开始升级 to the last message (transfer, signature, zip check, save).
    {
        UpdateDialog dialog(boxes, setup);
        dialog.findChild<QPushButton *>(QStringLiteral("Command11"))->click();
        waitFor(&dialog, &UpdateDialog::checkFinished);
        LoopWatch watch;
        resetPeak();
        const qint64 before = BenchSupport::residentKb();
        QElapsedTimer t;
        t.start();
        watch.start();
        dialog.findChild<QPushButton *>(QStringLiteral("Command9"))->click();
        waitFor(&dialog, &UpdateDialog::downloadFinished);
        const double took = ms(t);
        const double blocked = watch.stop();
        std::printf("dialog download: %.0f ms = %.0f MB/s end to end; memory +%.1f MB; "
                    "event loop blocked at most %.1f ms\n  %s\n",
                    took, packageMb / (took / 1000), (BenchSupport::peakKb() - before) / 1024.0, blocked,
                    qPrintable(boxes.last));
    }

    // The same two figures against Python's http.server serving a folder, as a static
    // web server serves the files publish-update.sh writes.
    {
        const QString root = work.filePath(QStringLiteral("site"));
        QDir().mkpath(root + QStringLiteral("/kolu"));
        const auto put = [&root](const QString &name, const QByteArray &bytes) {
            QFile file(root + QStringLiteral("/kolu/") + name);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        };
        put(QStringLiteral("update_system.txt"), versionFile);
        put(QStringLiteral("update_system.txt.minisig"), versionSignature);
        put(QStringLiteral("update_system.zip.minisig"), packageSignature);
        QFile::copy(packageFile, root + QStringLiteral("/kolu/update_system.zip"));
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral(YYX_UPDATE_SERVER_SCRIPT), root});
        while (python.waitForReadyRead(5000) && !python.canReadLine()) {
        }
        const QByteArray line = python.readLine().trimmed();
        if (!line.startsWith("port ")) {
            std::printf("Python's http.server did not start\n");
        } else {
            UpdateDialog::Setup pythonSetup = setup;
            pythonSetup.server = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(line.mid(5))));
            pythonSetup.downloadFolder = work.filePath(QStringLiteral("PythonDownloads"));
            UpdateDialog dialog(boxes, pythonSetup);
            auto *check = dialog.findChild<QPushButton *>(QStringLiteral("Command11"));
            QList<double> times;
            for (int i = 0; i < 21; ++i) {
                QElapsedTimer t;
                t.start();
                check->click();
                waitFor(&dialog, &UpdateDialog::checkFinished);
                times << ms(t);
            }
            const double first = times.takeFirst();
            std::sort(times.begin(), times.end());
            QElapsedTimer t;
            t.start();
            dialog.findChild<QPushButton *>(QStringLiteral("Command9"))->click();
            waitFor(&dialog, &UpdateDialog::downloadFinished);
            const double took = ms(t);
            std::printf("against Python's http.server: version check (file and signature) first %.1f ms, then "
                        "median %.1f ms; download of %.1f MB with signature and zip check and save %.0f ms = "
                        "%.0f MB/s\n  %s\n",
                        first, times[times.size() / 2], packageMb, took, packageMb / (took / 1000),
                        qPrintable(boxes.last.left(60)));
        }
        python.kill();
        python.waitForFinished();
    }

    // Failure cases against a one-second time-out: from the click to the message.
    std::printf("failures of the check (time-out 1000 ms), click to message:\n");
    for (const auto &[name, response] : failures()) {
        UpdateDialog::Setup failing = setup;
        failing.server = base.resolved(QUrl(QLatin1Char('/') + name));
        failing.idleTimeout = 1s;
        UpdateDialog dialog(boxes, failing);
        QElapsedTimer t;
        t.start();
        dialog.findChild<QPushButton *>(QStringLiteral("Command11"))->click();
        waitFor(&dialog, &UpdateDialog::checkFinished);
        std::printf("  %-10s %7.1f ms  %s\n", qPrintable(name), ms(t), qPrintable(boxes.last));
    }

    QMetaObject::invokeMethod(
        &serverSide, [&server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
