/*
 * Tests the check that an update package must pass before it is kept. UpdatePackage::check reads a
 * file and returns a verdict together with the name of the entry that caused it, and keep checks a
 * download and replaces the target only when the verdict is Good. ZipFixtures builds ordinary
 * archives; RawZip writes bytes directly, so its records, modes, offsets and size fields can
 * disagree with one another. Other slots cover the Debian-package check, choosing between .deb and
 * zip from a dpkg list, cancelling through an atomic stop flag, and the user-facing texts for
 * failed writes. All files live in one temporary directory shared by every slot.
 */
#include <cerrno>
#include <cstring>

#include <QTemporaryDir>
#include <QtTest>

#include "core/update/UpdatePackage.h"
#include "core/update/WriteFailure.h"
#include "support/RawZip.h"
#include "support/ZipFixtures.h"

// The check a downloaded package must pass before it is kept.
class UpdatePackageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the bytes under one fixed name, replacing the previous row's file, and returns its
    // path; an empty string means the open failed or the write was short, which check() guards
    // against with QVERIFY.
    QString put(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("update_system.zip"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

private slots:
    void check_data()
    {
        using ZipFixtures::Entry;
        using Verdict = UpdatePackage::Verdict;
        QTest::addColumn<QByteArray>("zip");
        QTest::addColumn<UpdatePackage::Verdict>("verdict");
        QTest::addColumn<QString>("entry");

        const QByteArray good = ZipFixtures::goodPackage();
        QTest::newRow("good package") << good << Verdict::Good << QString();
        // A folder entry with no data, a deflated 70000-byte file and a name with .. inside one
        // component are all accepted: only a component that is exactly .. is rejected.
        QTest::newRow("stored and deflated, with a folder")
            << ZipFixtures::make({{QStringLiteral("bin/"), {}, Entry::Stored},
                                  {QStringLiteral("bin/yinyunxing"), QByteArray(70000, 'a'), Entry::Deflated},
                                  {QStringLiteral("a..b/c"), QByteArray("x"), Entry::Stored}})
            << Verdict::Good << QString();
        // Empty input, a text page and a package cut in half all give NotAZip with no entry name.
        QTest::newRow("empty file") << QByteArray() << Verdict::NotAZip << QString();
        QTest::newRow("junk") << QByteArray("<html>404 Not Found</html>") << Verdict::NotAZip << QString();
        QTest::newRow("cut short") << good.left(good.size() / 2) << Verdict::NotAZip << QString();
        QTest::newRow("no entries") << ZipFixtures::make({}) << Verdict::NoEntries << QString();
        QTest::newRow("CRC does not hold") << ZipFixtures::withBrokenCrc() << Verdict::DamagedEntry << "yinyunxing";
        // The entry column holds the entry the verdict names; here it is the second entry, found
        // after the accepted ok.txt.
        QTest::newRow("../x") << ZipFixtures::make({{QStringLiteral("ok.txt"), "a"}, {QStringLiteral("../x"), "b"}})
                              << Verdict::UnsafeName << "../x";
        QTest::newRow("deeper ..") << ZipFixtures::make({{QStringLiteral("a/../../x"), "b"}}) << Verdict::UnsafeName
                                   << "a/../../x";
        QTest::newRow("absolute") << ZipFixtures::make({{QStringLiteral("/etc/x"), "b"}}) << Verdict::UnsafeName
                                  << "/etc/x";
        // Backslashes count as separators, so this name is rejected just as a/../x would be.
        QTest::newRow("backslashes") << ZipFixtures::make({{QStringLiteral("a\\..\\x"), "b"}}) << Verdict::UnsafeName
                                     << "a\\..\\x";
        // A drive prefix is rejected even without a slash after it.
        QTest::newRow("drive") << ZipFixtures::make({{QStringLiteral("C:x"), "b"}}) << Verdict::UnsafeName << "C:x";

        // What an unpacker would do differently from a listing that trusts the wrong record.
        using RawEntry = RawZip::Entry;
        // RawZip alone yields a Good package, so in the rows below the verdicts come from the
        // fields each row changes.
        QTest::newRow("raw zip, good") << RawZip::make({{"bin/yinyunxing", "program"}, {"README", "read me"}})
                                       << Verdict::Good << QString();
        // unzip makes a link: option.ini beside the program would then send the next
        // settings write elsewhere.
        QTest::newRow("symbolic link") << RawZip::make({{"yinyunxing", "program"}, {"option.ini", "/etc/passwd", 0120777}})
                                       << Verdict::SpecialEntry << "option.ini";
        QTest::newRow("FIFO") << RawZip::make({{"fifo", {}, 0010644}}) << Verdict::SpecialEntry << "fifo";
        QTest::newRow("device") << RawZip::make({{"null", {}, 0020666}}) << Verdict::SpecialEntry << "null";
        // The end record counts one entry while three are listed; the mismatch names no entry.
        RawZip::Options oneOfThree;
        oneOfThree.endCount = 1;
        QTest::newRow("end record counts 1 of 3")
            << RawZip::make({{"yinyunxing", "program"}, {"a", "x"}, {"b", "y"}}, oneOfThree) << Verdict::DirectoryMismatch
            << QString();
        // Every local offset points at the first entry's bytes, and the check names b, the second
        // entry to claim them.
        RawZip::Options shared;
        shared.allAtFirstOffset = true;
        QTest::newRow("entries share their bytes")
            << RawZip::make({{"a", "same"}, {"b", "same"}}, shared) << Verdict::DirectoryMismatch << "b";
        // The directory names README while its local header names yinyunxing; the verdict names
        // the directory's name.
        RawEntry renamed {"README", "text"};
        renamed.localName = "yinyunxing";
        QTest::newRow("local header names another file") << RawZip::make({renamed}) << Verdict::DirectoryMismatch
                                                         << "README";
        QTest::newRow("repeated name") << RawZip::make({{"yinyunxing", "good"}, {"yinyunxing", "evil"}})
                                       << Verdict::RepeatedName << "yinyunxing";
        // Names are compared with backslashes taken as slashes and case ignored, so BIN\\program
        // repeats bin/Program and is the one named.
        QTest::newRow("repeated through backslash and case")
            << RawZip::make({{"bin/Program", "good"}, {"BIN\\program", "evil"}}) << Verdict::RepeatedName
            << "BIN\\program";
        // The explicit length of 11 keeps the NUL and the bytes after it, so the whole name,
        // including ../../x, is checked and reported.
        QTest::newRow("NUL in a name") << RawZip::make({{QByteArray("ok\0/../../x", 11), "b"}}) << Verdict::UnsafeName
                                       << QString::fromUtf8(QByteArray("ok\0/../../x", 11));
        // As the row name says, this entry claims 2^64-1 unpacked bytes and is marked as deflated.
        RawEntry huge {"huge", "x"};
        huge.claimedSize = ~quint64(0);
        huge.deflatedMethod = true;
        QTest::newRow("claims 2^64-1 bytes") << RawZip::make({huge}) << Verdict::TooLargeUnpacked << "huge";
        // 2^64 - 1 + 2 wraps to 1 in unchecked arithmetic.
        RawEntry wraps = huge;
        wraps.name = "wraps";
        wraps.claimedSize = 2;
        // wraps comes first with its 2 bytes, so adding huge to the running total would wrap; the
        // verdict still names huge.
        QTest::newRow("claimed sizes wrap")
            << RawZip::make({wraps, huge}) << Verdict::TooLargeUnpacked << "huge";
    }

    // The isGood comparison ties the helper to the verdict: it must be true for Good and false for
    // every other verdict in the rows.
    void check()
    {
        QFETCH(QByteArray, zip);
        QFETCH(UpdatePackage::Verdict, verdict);
        QFETCH(QString, entry);
        const QString path = put(zip);
        QVERIFY(!path.isEmpty());
        const UpdatePackage::Check result = UpdatePackage::check(path);
        QCOMPARE(result.verdict, verdict);
        QCOMPARE(result.entryName, entry);
        QCOMPARE(result.isGood(), verdict == UpdatePackage::Verdict::Good);
    }

    // A good download replaces the old package; any other leaves it as it was.
    void keep_data()
    {
        QTest::addColumn<QByteArray>("download");
        QTest::addColumn<bool>("saved");
        QTest::newRow("good") << ZipFixtures::goodPackage() << true;
        QTest::newRow("../x") << ZipFixtures::make({{QStringLiteral("../x"), "b"}}) << false;
        QTest::newRow("broken CRC") << ZipFixtures::withBrokenCrc() << false;
        QTest::newRow("error page") << QByteArray("<html>404</html>") << false;
    }

    // The kept folder starts with an old package. Afterwards it must hold only update_system.zip,
    // so keep leaves no other file beside it, and that file holds the download only when it was
    // saved.
    void keep()
    {
        QFETCH(QByteArray, download);
        QFETCH(bool, saved);
        const QString downloaded = m_dir.filePath(QStringLiteral("download.part"));
        const QString target = m_dir.filePath(QStringLiteral("kept/update_system.zip"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("kept")));
        const QByteArray old = ZipFixtures::make({{QStringLiteral("old"), "old package"}});
        // Writes the download and the old package with a structured binding over two path and
        // bytes pairs.
        for (const auto &[path, bytes] : {std::pair(downloaded, download), std::pair(target, old)}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }

        const UpdatePackage::Kept kept = UpdatePackage::keep(downloaded, target);
        QCOMPARE(kept.saved, saved);
        QCOMPARE(kept.check.isGood(), saved);
        QVERIFY(kept.saveError.isEmpty());
        QFile result(target);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(result.readAll(), saved ? download : old);
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("kept"))).entryList(QDir::Files),
                 QStringList {QStringLiteral("update_system.zip")});
    }

    // The check passes, but saving into a missing folder fails with saved false and a saveError,
    // so a good verdict alone does not mean the file was written.
    void keepIntoAFolderThatIsNotThere()
    {
        const QString downloaded = put(ZipFixtures::goodPackage());
        const UpdatePackage::Kept kept =
            UpdatePackage::keep(downloaded, m_dir.filePath(QStringLiteral("missing/update_system.zip")));
        QVERIFY(kept.check.isGood());
        QVERIFY(!kept.saved);
        QVERIFY(!kept.saveError.isEmpty());
    }

    void missingFile()
    {
        // A path with no file behind it gives NotAZip, the same verdict as an empty file.
        QCOMPARE(UpdatePackage::check(m_dir.filePath(QStringLiteral("none.zip"))).verdict,
                 UpdatePackage::Verdict::NotAZip);
    }

    // A listing of hundreds of thousands of entries looks at the stop flag as it goes:
    // set from another thread half way, the check ends soon after.
    void stopsWhileListing()
    {
        const QString path = put(RawZip::manyEmptyFiles(300000));
        // Without a flag the 300000-entry archive is Good, so the Cancelled verdict below can only
        // come from the flag.
        QVERIFY(UpdatePackage::check(path).isGood());
        std::atomic_bool stop {false};
        // QThread::create runs the lambda on another thread, which sets the flag 5 ms later while
        // check is still listing.
        QThread *stopper = QThread::create([&stop] {
            QThread::msleep(5);
            stop = true;
        });
        stopper->start();
        const UpdatePackage::Verdict verdict = UpdatePackage::check(path, &stop).verdict;
        // Waits before deleting, because a QThread must not be destroyed while it runs, and stop
        // must outlive the thread that writes it.
        stopper->wait();
        delete stopper;
        QCOMPARE(verdict, UpdatePackage::Verdict::Cancelled);
    }

    void debianPackage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("good");
        // A Debian package is an ar archive whose first member is debian-binary; a zip and an ar
        // with a different first member both fail.
        QTest::newRow("ar with debian-binary") << QByteArray("!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n")
                                               << true;
        QTest::newRow("zip") << ZipFixtures::goodPackage() << false;
        QTest::newRow("other ar") << QByteArray("!<arch>\nlibfoo.o/       0 ") << false;
    }

    void debianPackage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, good);
        QCOMPARE(UpdatePackage::checkDeb(put(bytes)).isGood(), good);
    }

    // A program dpkg lists as installed from our package updates through a .deb.
    void kindOfProgram()
    {
        const QString program = m_dir.filePath(QStringLiteral("yinyunxing"));
        // Creates an empty program file; only its path is matched against the list.
        QFile(program).open(QIODevice::WriteOnly);
        const QString list = m_dir.filePath(QStringLiteral("yinyunxing.list"));
        QFile listFile(list);
        QVERIFY(listFile.open(QIODevice::WriteOnly));
        // The list holds one absolute path per line, with the program's full path last.
        listFile.write(("/.\n/usr\n" + program + "\n").toUtf8());
        listFile.close();
        QCOMPARE(UpdatePackage::kindOfProgram(program, list), UpdatePackage::Kind::Deb);
        // A program path missing from the list, or a list file that does not exist, gives Zip.
        QCOMPARE(UpdatePackage::kindOfProgram(m_dir.filePath(QStringLiteral("build/yinyunxing")), list),
                 UpdatePackage::Kind::Zip);
        QCOMPARE(UpdatePackage::kindOfProgram(program, m_dir.filePath(QStringLiteral("none.list"))),
                 UpdatePackage::Kind::Zip);
    }

    // A write that fails says why in the user's words.
    void writeFailure_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("full disk") << ENOSPC << "磁盘已满";
        QTest::newRow("quota") << EDQUOT << "磁盘空间配额已用完";
        QTest::newRow("permission") << EACCES << "没有写入权限";
        QTest::newRow("read-only") << EROFS << "磁盘是只读的";
        QTest::newRow("missing folder") << ENOENT << "文件夹不存在";
        // Any errno without its own text falls back to the C library's strerror, decoded with the
        // local 8-bit codec.
        QTest::newRow("other") << EMFILE << QString::fromLocal8Bit(std::strerror(EMFILE));
    }

    void writeFailure()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(WriteFailure::describe(error), text);
    }

    void stopsWhenAsked()
    {
        // With the flag already set, even a small good package gives Cancelled, so cancelling does
        // not depend on a long listing.
        const std::atomic_bool stop {true};
        QCOMPARE(UpdatePackage::check(put(ZipFixtures::goodPackage()), &stop).verdict,
                 UpdatePackage::Verdict::Cancelled);
    }
};

// Runs with a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(UpdatePackageTest)
#include "UpdatePackageTest.moc"
