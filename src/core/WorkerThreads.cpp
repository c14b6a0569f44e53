/*
 * Keeps helper threads that wait for a new round number, run the shared work once each and count
 * themselves out, while the caller runs it too and waits for the count to reach zero.
 */
#include "core/WorkerThreads.h"

#include <system_error>

#include <QtGlobal>

WorkerThreads::WorkerThreads(int count)
    : m_count(qMax(count, 1))
{
}

WorkerThreads::~WorkerThreads()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

void WorkerThreads::runOnAll(const std::function<void()> &work)
{
    while (int(m_threads.size()) + 1 < m_count) {
        try {
            // Each pass adds one thread; a refusal lowers m_count, which ends the loop.
            m_threads.emplace_back([this] { serve(); });
        } catch (const std::system_error &) {
            // The system gives no more threads: the work, which shares itself out, is done
            // by those there are.
            m_count = int(m_threads.size()) + 1;
        }
    }
    {
        const std::lock_guard lock(m_mutex);
        m_work = &work;
        m_running = int(m_threads.size());
        // A new round number makes each waiting thread run the work once.
        ++m_round;
    }
    m_changed.notify_all();
    work();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_running == 0; });
    m_work = nullptr;
}

void WorkerThreads::serve()
{
    unsigned done = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || m_round != done; });
        if (m_stopping)
            return;
        done = m_round;
        // Stays valid while unlocked, since runOnAll waits until m_running is zero.
        const std::function<void()> &work = *m_work;
        lock.unlock();
        work();
        lock.lock();
        if (--m_running == 0)
            m_changed.notify_all();
    }
}
