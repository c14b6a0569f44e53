#include <atomic>
#include <set>
#include <thread>

#include <QtTest>

#include "core/WorkerThreads.h"

// Threads that take part in one stage after another: every thread runs each stage once,
// and a stage is over for the caller only when every thread is done with it.
class WorkerThreadsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyThreadRunsEveryStage()
    {
        for (int count : {1, 2, 5}) {
            WorkerThreads threads(count);
            QCOMPARE(threads.count(), count);
            std::set<std::thread::id> seen;
            std::mutex mutex;
            for (int stage = 1; stage <= 50; ++stage) {
                std::atomic<int> ran {0};
                std::atomic<int> finished {0};
                threads.runOnAll([&] {
                    ++ran;
                    {
                        const std::lock_guard lock(mutex);
                        seen.insert(std::this_thread::get_id());
                    }
                    // One thread is slow: the stage must still wait for it.
                    if (ran == 1)
                        std::this_thread::sleep_for(std::chrono::milliseconds(stage % 5 == 0 ? 5 : 0));
                    ++finished;
                });
                QCOMPARE(ran.load(), count);
                QCOMPARE(finished.load(), count);
            }
            QCOMPARE(int(seen.size()), count);
            QVERIFY(seen.count(std::this_thread::get_id()) == 1);
        }
    }
};

QTEST_GUILESS_MAIN(WorkerThreadsTest)
#include "WorkerThreadsTest.moc"
