#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/UserStatisticsStore.h"

class UserStatisticsStoreTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString storePath() const { return m_dir.filePath(QStringLiteral("kolu.conf")); }

private slots:
    void initTestCase()
    {
        // The user's own store must stay untouched by tests.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void cleanup() { QFile::remove(storePath()); }

    // On Linux the user's store is kolu.conf in the configuration folder (here the one
    // of Qt's test mode).
    void usersStoreIsKoluInTheConfigurationFolder()
    {
        const QString configuration = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QCOMPARE(UserStatisticsStore().fileName(), QDir(configuration).filePath(QStringLiteral("kolu.conf")));
    }

    // With no test ended yet, the test page shows 0 and 0.
    void missingValuesReadZero()
    {
        const UserStatisticsStore store(storePath());
        QCOMPARE(store.count(), "0");
        QCOMPARE(store.right(), "0");
    }

    // The values are texts, kept as written; reading their numbers is the reader's part.
    void valuesAreKeptAsTexts_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("right");
        QTest::newRow("first test") << "20"
                                    << "0.85";
        QTest::newRow("trailing zero kept") << "60"
                                            << "0.70";
        QTest::newRow("hand-edited") << "12abc"
                                     << "";
    }

    void valuesAreKeptAsTexts()
    {
        QFETCH(QString, count);
        QFETCH(QString, right);
        UserStatisticsStore(storePath()).setCount(count);
        UserStatisticsStore(storePath()).setRight(right);
        const UserStatisticsStore store(storePath());
        QCOMPARE(store.count(), count);
        QCOMPARE(store.right(), right);
    }

    // Another tool (or another copy of the program) finds the figures under ceshi.
    void keptUnderCeshi()
    {
        UserStatisticsStore store(storePath());
        store.setCount(QStringLiteral("60"));
        store.setRight(QStringLiteral("0.78"));
        QSettings settings(storePath(), QSettings::IniFormat);
        QCOMPARE(settings.childGroups(), QStringList {QStringLiteral("ceshi")});
        QCOMPARE(settings.value(QStringLiteral("ceshi/count")).toString(), "60");
        QCOMPARE(settings.value(QStringLiteral("ceshi/right")).toString(), "0.78");
    }

    // Both figures go in one write and come back together.
    void bothFiguresAtOnce()
    {
        UserStatisticsStore store(storePath());
        QVERIFY(store.setFigures({QStringLiteral("60"), QStringLiteral("0.78")}));
        const UserStatisticsStore::Figures figures = UserStatisticsStore(storePath()).figures();
        QCOMPARE(figures.count, "60");
        QCOMPARE(figures.right, "0.78");
    }

    // A store that cannot be written says so (a folder where the file should be: fails
    // for root too). A path of its own: Qt keeps what it failed to write for that path.
    void failedWriteIsReported()
    {
        const QString blocked = m_dir.filePath(QStringLiteral("blocked.conf"));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("blocked.conf")));
        QVERIFY(!UserStatisticsStore(blocked).setFigures({QStringLiteral("20"), QStringLiteral("0.85")}));
    }

    // A second store object sees what the first one wrote: nothing is held back.
    void writesReachTheStoreAtOnce()
    {
        UserStatisticsStore writer(storePath());
        const UserStatisticsStore reader(storePath());
        QCOMPARE(reader.count(), "0");
        writer.setCount(QStringLiteral("20"));
        QCOMPARE(reader.count(), "20");
    }
};

QTEST_GUILESS_MAIN(UserStatisticsStoreTest)
#include "UserStatisticsStoreTest.moc"
