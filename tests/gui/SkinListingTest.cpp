/*
 * Checks the text SkinListing::text builds from an ordered list of skin folders, the stored skin
 * name and the option file's path. put creates empty skin files in temporary folders. listing sets
 * up three folders, the first of them missing, and compares the whole output, whose last line
 * depends on the stored name. noSkinsAnywhere checks the output when the only folder does not
 * exist.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/SkinListing.h"

// What "yinyunxing --list-skins" tells a user about the skins folders.
class SkinListingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString folder(const QString &name) const { return m_dir.filePath(name); }

    // Creates the folder when needed, then an empty file in it; mkpath also succeeds when the
    // folder already exists.
    void put(const QString &folderName, const QString &fileName)
    {
        QDir().mkpath(folder(folderName));
        QFile file(QDir(folder(folderName)).filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void listing_data()
    {
        QTest::addColumn<QString>("stored"); // [皮肤] 名称
        QTest::addColumn<QString>("inUse"); // the last line

        QTest::newRow("default") << "winaqua.skn"
                                 << "In use: winaqua.skn ([皮肤] 名称 in /home/li/option.ini)";
        // The stored mine.skn.bak is reported in use as mine.skn, the copy in the user folder.
        QTest::newRow("found in a later folder") << "mine.skn.bak"
                                                 << "In use: mine.skn ([皮肤] 名称 in /home/li/option.ini)";
        // The stored jade is shown as it stands, while the lookup is for jad, its first three
        // characters.
        QTest::newRow("cut to three characters")
            << "jade"
            << "In use: none ([皮肤] 名称 in /home/li/option.ini is \"jade\", and no folder has a skin \"jad\")";
        // An empty stored name gives its own line and no lookup.
        QTest::newRow("empty") << ""
                               << "In use: none ([皮肤] 名称 in /home/li/option.ini is empty)";
    }

    void listing()
    {
        QFETCH(QString, stored);
        QFETCH(QString, inUse);
        put(QStringLiteral("share"), QStringLiteral("winaqua.skn"));
        put(QStringLiteral("share"), QStringLiteral("graphite.skn"));
        put(QStringLiteral("user"), QStringLiteral("winaqua.skn"));
        put(QStringLiteral("user"), QStringLiteral("mine.skn"));
        // The search order is the order of this list; bin/skins is never created, so it is listed
        // as missing.
        const QStringList folders = {folder(QStringLiteral("bin/skins")), folder(QStringLiteral("share")),
                                     folder(QStringLiteral("user"))};
        // winaqua.skn is in both share and user but is listed once, from share, the earlier
        // folder; names are sorted and padded so the paths start in one column two spaces past the
        // longest name.
        const QString expected = QStringLiteral("Skin folders, searched in this order:\n"
                                                "  %1/bin/skins (missing)\n"
                                                "  %1/share\n"
                                                "  %1/user\n"
                                                "Skins:\n"
                                                "  graphite.skn  %1/share/graphite.skn\n"
                                                "  mine.skn      %1/user/mine.skn\n"
                                                "  winaqua.skn   %1/share/winaqua.skn\n")
                                     .arg(m_dir.path())
            + inUse + u'\n';
        QCOMPARE(SkinListing::text(folders, stored, QStringLiteral("/home/li/option.ini")), expected);
    }

    void noSkinsAnywhere()
    {
        // The only folder, none, is never created, so the listing shows no skins and the stored
        // name is not found anywhere.
        const QString text = SkinListing::text({folder(QStringLiteral("none"))}, QStringLiteral("winaqua.skn"),
                                               QStringLiteral("/o/option.ini"));
        QVERIFY(text.contains(QStringLiteral("\nSkins: none\n")));
        QVERIFY(text.endsWith(
            QStringLiteral("In use: none ([皮肤] 名称 in /o/option.ini is \"winaqua.skn\", and no folder has a skin "
                           "\"winaqua.skn\")\n")));
    }
};

QTEST_APPLESS_MAIN(SkinListingTest)
#include "SkinListingTest.moc"
