#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/IniFile.h"
#include "core/study/LearnProgressStore.h"
#include "support/ProgressSaveRecords.h"

// A child process that does nothing but save the learning record (1 MB of text, about
// 40 ms a save) is killed 100 times at random moments, so every kill interrupts a save:
// option.ini must always hold one whole record, old or new, and the rest of the file.
class ProgressSaveKillTest : public QObject
{
    Q_OBJECT

private slots:
    void killedMidSave()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("option.ini"));
        IniFile ini(path);
        QVERIFY(ini.write(u"其他", u"启动", u"1"));
        LearnProgressStore store(ini);
        QVERIFY(store.save(ProgressSaveRecords::first()));

        QRandomGenerator generator(17);
        int changed = 0;
        int leftovers = 0;
        LearnProgressRecord last = ProgressSaveRecords::first();
        for (int kill = 0; kill < 100; ++kill) {
            QProcess child;
            child.start(QStringLiteral(YYX_SAVE_CHILD), {path});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(10000));
            QTest::qWait(5 + static_cast<int>(generator.bounded(150)));
            QCOMPARE(child.state(), QProcess::Running);
            child.kill();
            QVERIFY(child.waitForFinished());

            const LearnProgressStore::Loaded loaded = store.load();
            QCOMPARE(loaded.state, LearnProgressStore::State::Saved);
            QVERIFY(loaded.record == ProgressSaveRecords::first() || loaded.record == ProgressSaveRecords::second());
            QCOMPARE(ini.read(u"其他", u"启动", u""), "1");
            if (!(loaded.record == last))
                ++changed;
            last = loaded.record;

            // The new file is written beside option.ini (unnamed where the system allows)
            // and renamed over it; whatever a kill leaves there is counted and removed.
            const QStringList others = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &name : others) {
                if (name != QStringLiteral("option.ini")) {
                    ++leftovers;
                    QVERIFY(QFile::remove(dir.filePath(name)));
                }
            }
        }
        qInfo("100 kills: option.ini held a whole record each time, the new one after %d kills; "
              "%d unfinished files were left beside it",
              changed, leftovers);
    }
};

QTEST_GUILESS_MAIN(ProgressSaveKillTest)
#include "ProgressSaveKillTest.moc"
