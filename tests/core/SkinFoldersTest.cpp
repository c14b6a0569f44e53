/*
 * Tests SkinFolders: the folders searched for a program, the merged list of skin names across
 * several folders, and the lookup of one name's file. All files go into a single QTemporaryDir
 * member, so files made in one slot remain for later slots and rows. Each folder list mixes real
 * folders with a missing one to show that missing folders are passed over.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/window/SkinFolders.h"

// Where the skins are looked for, and how the folders join into one list of names.
class SkinFoldersTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString folder(const QString &name) const { return m_dir.filePath(name); }

    // Creates the folder if needed and writes a small file. QVERIFY returns only from this helper,
    // so a failed open shows up through the comparisons that follow.
    void put(const QString &folderName, const QString &fileName, const QByteArray &bytes = "sheet")
    {
        QDir().mkpath(folder(folderName));
        QFile file(QDir(folder(folderName)).filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void foldersOfAProgram()
    {
        // The installed folder is found from the program's own folder, whatever the prefix.
        QCOMPARE(SkinFolders::forProgram(QStringLiteral("/opt/yyx/bin"), QStringLiteral("/home/li/.local/share")),
                 QStringList({QStringLiteral("/opt/yyx/bin/skins"),
                              QDir::cleanPath(QStringLiteral("/opt/yyx/bin/" YYX_SKINS_FROM_BINDIR)),
                              QStringLiteral("/home/li/.local/share/yinyunxing/skins")}));
    }

    void namesOfAllFolders()
    {
        put(QStringLiteral("a"), QStringLiteral("winaqua.skn"));
        put(QStringLiteral("a"), QStringLiteral("readme.txt"));
        put(QStringLiteral("b"), QStringLiteral("winaqua.skn"));
        put(QStringLiteral("b"), QStringLiteral("Jade.skn"));
        put(QStringLiteral("c"), QStringLiteral("jade.skn"));
        put(QStringLiteral("c"), QStringLiteral("amber.skn"));
        // A folder whose name ends in .skn is no skin.
        QDir().mkpath(folder(QStringLiteral("c/folder.skn")));
        const QStringList folders = {folder(QStringLiteral("a")), folder(QStringLiteral("missing")),
                                     folder(QStringLiteral("b")), folder(QStringLiteral("c"))};
        // Names from all existing folders are merged, so winaqua.skn appears once. Only .skn files
        // count, readme.txt and the folder are left out, and the list is ordered alphabetically
        // regardless of case, with Jade and jade both kept.
        QCOMPARE(SkinFolders::skinNames(folders),
                 QStringList({QStringLiteral("amber.skn"), QStringLiteral("Jade.skn"), QStringLiteral("jade.skn"),
                              QStringLiteral("winaqua.skn")}));
        QCOMPARE(SkinFolders::skinNames({folder(QStringLiteral("missing"))}), QStringList());
    }

    void fileOfTheFirstFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file"); // relative to the temporary folder, or ""

        // The first folder in the list that holds the name wins over later ones.
        QTest::newRow("in the first folder") << "winaqua.skn"
                                             << "a/winaqua.skn";
        QTest::newRow("only in a later folder") << "jade.skn"
                                                << "c/jade.skn";
        QTest::newRow("case counts") << "Jade.skn"
                                     << "b/Jade.skn";
        QTest::newRow("in no folder") << "gone.skn"
                                      << "";
        // b/graphite.skn is a folder, so the search moves on and finds the file in c.
        QTest::newRow("a folder of that name is skipped") << "graphite.skn"
                                                          << "c/graphite.skn";
        // An empty name must not name a folder.
        QTest::newRow("empty name") << ""
                                    << "";
        // A stored name reaches no file outside the skin folders, though one is there.
        QTest::newRow("up and out") << "../outside.skn"
                                    << "";
        // Any name with a path part is refused, even when the file it points to exists.
        QTest::newRow("up and into another folder") << "../c/jade.skn"
                                                    << "";
        QTest::newRow("into a folder") << "sub/inner.skn"
                                       << "";
        QTest::newRow("whole path") << m_dir.filePath(QStringLiteral("outside.skn")) << "";
    }

    void fileOfTheFirstFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        // The files are recreated for every row, and put() simply overwrites them.
        put(QStringLiteral("a"), QStringLiteral("winaqua.skn"));
        put(QStringLiteral("b"), QStringLiteral("winaqua.skn"));
        put(QStringLiteral("b"), QStringLiteral("Jade.skn"));
        put(QStringLiteral("c"), QStringLiteral("jade.skn"));
        put(QStringLiteral("c"), QStringLiteral("graphite.skn"));
        QDir().mkpath(folder(QStringLiteral("b/graphite.skn")));
        // An empty folder name puts outside.skn in the temporary root, outside every searched
        // folder.
        put(QString(), QStringLiteral("outside.skn"));
        put(QStringLiteral("a/sub"), QStringLiteral("inner.skn"));
        const QStringList folders = {folder(QStringLiteral("a")), folder(QStringLiteral("missing")),
                                     folder(QStringLiteral("b")), folder(QStringLiteral("c"))};
        // An empty expected path means no file must be found, which is an empty QString.
        QCOMPARE(SkinFolders::filePath(folders, name), file.isEmpty() ? QString() : folder(file));
    }
};

// No application object is created, since nothing here needs one.
QTEST_APPLESS_MAIN(SkinFoldersTest)
#include "SkinFoldersTest.moc"
