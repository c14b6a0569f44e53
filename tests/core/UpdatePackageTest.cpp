#include <QTemporaryDir>
#include <QtTest>

#include "core/update/UpdatePackage.h"
#include "support/ZipFixtures.h"

// The check a downloaded package must pass before it is kept.
class UpdatePackageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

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
        QTest::newRow("stored and deflated, with a folder")
            << ZipFixtures::make({{QStringLiteral("bin/"), {}, Entry::Stored},
                                  {QStringLiteral("bin/yinyunxing"), QByteArray(70000, 'a'), Entry::Deflated},
                                  {QStringLiteral("a..b/c"), QByteArray("x"), Entry::Stored}})
            << Verdict::Good << QString();
        QTest::newRow("empty file") << QByteArray() << Verdict::NotAZip << QString();
        QTest::newRow("junk") << QByteArray("<html>404 Not Found</html>") << Verdict::NotAZip << QString();
        QTest::newRow("cut short") << good.left(good.size() / 2) << Verdict::NotAZip << QString();
        // minizip opens no archive without entries: refused before the entries are counted.
        QTest::newRow("no entries") << ZipFixtures::make({}) << Verdict::NotAZip << QString();
        QTest::newRow("CRC does not hold") << ZipFixtures::withBrokenCrc() << Verdict::DamagedEntry << "yinyunxing";
        QTest::newRow("../x") << ZipFixtures::make({{QStringLiteral("ok.txt"), "a"}, {QStringLiteral("../x"), "b"}})
                              << Verdict::UnsafeName << "../x";
        QTest::newRow("deeper ..") << ZipFixtures::make({{QStringLiteral("a/../../x"), "b"}}) << Verdict::UnsafeName
                                   << "a/../../x";
        QTest::newRow("absolute") << ZipFixtures::make({{QStringLiteral("/etc/x"), "b"}}) << Verdict::UnsafeName
                                  << "/etc/x";
        QTest::newRow("backslashes") << ZipFixtures::make({{QStringLiteral("a\\..\\x"), "b"}}) << Verdict::UnsafeName
                                     << "a\\..\\x";
        QTest::newRow("drive") << ZipFixtures::make({{QStringLiteral("C:x"), "b"}}) << Verdict::UnsafeName << "C:x";
    }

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

    void keep()
    {
        QFETCH(QByteArray, download);
        QFETCH(bool, saved);
        const QString downloaded = m_dir.filePath(QStringLiteral("download.part"));
        const QString target = m_dir.filePath(QStringLiteral("kept/update_system.zip"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("kept")));
        const QByteArray old = ZipFixtures::make({{QStringLiteral("old"), "old package"}});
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
        QCOMPARE(UpdatePackage::check(m_dir.filePath(QStringLiteral("none.zip"))).verdict,
                 UpdatePackage::Verdict::NotAZip);
    }

    void stopsWhenAsked()
    {
        const std::atomic_bool stop {true};
        QCOMPARE(UpdatePackage::check(put(ZipFixtures::goodPackage()), &stop).verdict,
                 UpdatePackage::Verdict::Cancelled);
    }
};

QTEST_GUILESS_MAIN(UpdatePackageTest)
#include "UpdatePackageTest.moc"
