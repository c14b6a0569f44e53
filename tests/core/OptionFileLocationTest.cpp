/*
 * Tests how OptionFileLocation places option.ini and whether a copy counts as installed. choose
 * returns the program folder's file when that folder can be written and any file already there is
 * writable, and otherwise the file in the user's config folder. open returns an IniFile on the
 * chosen path, with the program folder's file as a fallback when the user's path is chosen. copyOf
 * judges a folder by prefix and owner. All paths lie under one temporary root. init makes the
 * program folder before each test, cleanup deletes it after, and the permission tests skip
 * themselves when the user can write regardless, as root can.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/OptionFileLocation.h"
#include "core/settings/Settings.h"
#include "core/text/GbkCodec.h"
#include "support/TemporaryOptionFile.h"

class OptionFileLocationTest : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole test case; only the program folder below it is removed after each test,
    // so the user folder and any file in it stay until a test removes them.
    QTemporaryDir m_root;

    QString programDir() const { return m_root.filePath(QStringLiteral("program")); }
    QString userDir() const { return m_root.filePath(QStringLiteral("config/yinyunxing")); }
    QString inProgramDir() const { return QDir(programDir()).filePath(QStringLiteral("option.ini")); }
    QString inUserDir() const { return QDir(userDir()).filePath(QStringLiteral("option.ini")); }

    QStringList programDirEntries() const
    {
        // Hidden entries are listed too, so a hidden file left by a write check would also make
        // the comparisons fail.
        return QDir(programDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase() { QVERIFY(m_root.isValid()); }

    void init() { QVERIFY(QDir().mkpath(programDir())); }

    void cleanup()
    {
        // Some tests take away write permission from the folder or its file; it is given back
        // first, because removeRecursively cannot delete entries from a folder that cannot be
        // written. The results are not checked, since the file may not exist.
        QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(inProgramDir(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QDir(programDir()).removeRecursively());
    }

    void programDirectoryWhenItCanBeWritten()
    {
        // An empty writable program folder is chosen even though no option.ini exists there yet.
        QCOMPARE(OptionFileLocation::choose(programDir(), userDir()), inProgramDir());
        QCOMPARE(programDirEntries(), QStringList()); // the write test left nothing behind
    }

    void programDirectoryWithAnExistingFile()
    {
        QFile file(inProgramDir());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(OptionFileLocation::choose(programDir(), userDir()), inProgramDir());
        // The existing file is kept as it is and nothing is added beside it.
        QCOMPARE(programDirEntries(), QStringList {QStringLiteral("option.ini")});
    }

    void userDirectoryWhenTheProgramDirectoryIsReadOnly()
    {
        // Read and execute stay, so the folder can still be listed and entered; only writing is
        // taken away.
        QVERIFY(QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::ExeOwner));
        // Where the user can still write into the folder, the read-only case cannot be set up, so
        // the test skips.
        if (TemporaryOptionFile::stillWritable(programDir()))
            QSKIP("the folder stays writable for this user (root)");
        QCOMPARE(OptionFileLocation::choose(programDir(), userDir()), inUserDir());
    }

    // An administrator made the shared file read-only: each user keeps an own file.
    void userDirectoryWhenTheFileThereIsReadOnly()
    {
        QFile file(inProgramDir());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The folder itself stays writable here; a read-only file inside it is still enough to
        // send the choice to the user folder.
        QVERIFY(QFile::setPermissions(inProgramDir(), QFile::ReadOwner));
        if (QFile(inProgramDir()).open(QIODevice::ReadWrite))
            QSKIP("the file stays writable for this user (root)");
        QCOMPARE(OptionFileLocation::choose(programDir(), userDir()), inUserDir());
    }

    // The file the program reads while the user's own one does not exist: the option.ini
    // an administrator put beside the program.
    void userFileStartsFromTheProgramFolderFile()
    {
        QFile shared(inProgramDir());
        QVERIFY(shared.open(QIODevice::WriteOnly));
        // The text is GBK-encoded with CRLF line ends, the form the IniFile reads back below.
        shared.write(GbkCodec::encode(QStringLiteral("[皮肤]\r\n名称=jade.skn\r\n")));
        shared.close();
        QVERIFY(QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::ExeOwner));
        if (TemporaryOptionFile::stillWritable(programDir()))
            QSKIP("the folder stays writable for this user (root); IniFileTest covers the fallback");
        // The user's file is the path and the shared file is the fallback; the skin name written
        // in the shared file is what is read.
        IniFile ini = OptionFileLocation::open(programDir(), userDir());
        QCOMPARE(ini.path(), inUserDir());
        QCOMPARE(ini.fallbackPath(), inProgramDir());
        QCOMPARE(ini.read(Settings::skinName), QStringLiteral("jade.skn"));
    }

    // A program folder that can be written holds the one file; nothing to start from.
    void programFolderFileHasNoFallback()
    {
        const IniFile ini = OptionFileLocation::open(programDir(), userDir());
        QCOMPARE(ini.path(), inProgramDir());
        // An empty fallback path means no second file.
        QCOMPARE(ini.fallbackPath(), QString());
    }

    // An installed copy: under the prefix it was built for, or in another user's folder;
    // a build folder or an unpacked copy of the user's own is not.
    void copyOfTheProgram_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("otherUser");
        QTest::addColumn<bool>("installed");
        QTest::newRow("package, root") << "/usr/bin" << "/usr" << false << true;
        // A trailing slash on the prefix does not change the match.
        QTest::newRow("prefix with a slash") << "/usr/bin" << "/usr/" << false << true;
        QTest::newRow("local prefix") << "/usr/local/bin" << "/usr/local" << false << true;
        QTest::newRow("other prefix") << "/usr/bin" << "/usr/local" << false << false;
        // The prefix has to match whole path components: "/usr2" does not lie under "/usr".
        QTest::newRow("a name that only starts alike") << "/usr2/bin" << "/usr" << false << false;
        // A prefix of "/" matches no folder.
        QTest::newRow("root prefix counts for nothing") << "/usr/bin" << "/" << false << false;
        // The placeholder "program" stands for the test's own program folder, owned by the user
        // who runs the test, so with the same user it is not an installed copy.
        QTest::newRow("own build folder") << "program" << "/usr" << false << false;
        QTest::newRow("another user's folder") << "program" << "/usr" << true << true;
        // An empty folder is never an installed copy, even for another user.
        QTest::newRow("no folder") << "" << "/usr" << true << false;
    }

    void copyOfTheProgram()
    {
        QFETCH(QString, directory);
        QFETCH(QString, prefix);
        QFETCH(bool, otherUser);
        QFETCH(bool, installed);
        if (directory == u"program")
            directory = programDir();
        // Whose /usr/bin is it: root's; the user is root or someone else as the row says.
        const uint owner = directory.isEmpty() ? 0 : QFileInfo(directory).ownerId();
        // "Another user" is made by taking an id one above the folder owner's.
        const uint user = otherUser ? owner + 1 : owner;
        QCOMPARE(OptionFileLocation::copyOf(directory, prefix, user) == OptionFileLocation::Copy::Installed, installed);
    }

    // Installed, even root's writable program folder is left alone: option.ini is the
    // user's, and one beside the program is not read.
    void installedCopyKeepsToTheUsersFolder()
    {
        QFile shared(inProgramDir());
        QVERIFY(shared.open(QIODevice::WriteOnly));
        shared.write(GbkCodec::encode(u"[其他]\r\n启动=1\r\n"));
        shared.close();
        using Copy = OptionFileLocation::Copy;
        // Copy::Installed sends the choice to the user folder although the program folder is
        // writable and already holds option.ini.
        QCOMPARE(OptionFileLocation::choose(programDir(), userDir(), Copy::Installed), inUserDir());
        IniFile ini = OptionFileLocation::open(programDir(), userDir(), Copy::Installed);
        QCOMPARE(ini.path(), inUserDir());
        QCOMPARE(ini.fallbackPath(), QString());
        // The shared file says 启动=1, yet "0" comes back, so the program folder's file is not read
        // at all.
        QCOMPARE(ini.read(Settings::hideSplash), QStringLiteral("0"));
        QVERIFY(ini.write(Settings::hideSplash, u"1"));
        QVERIFY(QFile::exists(inUserDir()));
        // Writing created only the user's file; the program folder still holds just the shared
        // one.
        QCOMPARE(programDirEntries(), QStringList {QStringLiteral("option.ini")});
        // cleanup only clears the program folder, so the user's file is removed here to keep it
        // from reaching later tests.
        QFile::remove(inUserDir());
    }

    // These hold for every user, root included.
    void userDirectoryWhenNoProgramDirectoryCanBeWritten_data()
    {
        QTest::addColumn<QString>("programDirectory");
        QTest::newRow("missing") << m_root.filePath(QStringLiteral("no such folder"));
        // A plain file where a folder is expected; the test body creates it before every row.
        QTest::newRow("a plain file") << m_root.filePath(QStringLiteral("plain-file"));
        QTest::newRow("empty path") << QString();
    }

    void userDirectoryWhenNoProgramDirectoryCanBeWritten()
    {
        QFETCH(QString, programDirectory);
        // The plain file is made for every row, so the "a plain file" row finds it in place.
        QFile plain(m_root.filePath(QStringLiteral("plain-file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QCOMPARE(OptionFileLocation::choose(programDirectory, userDir()), inUserDir());
    }
};

QTEST_GUILESS_MAIN(OptionFileLocationTest)
#include "OptionFileLocationTest.moc"
