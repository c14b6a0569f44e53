#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads that stay for the whole of a large job and take part in each of its stages: the
// command line reads, checks and converts a file with the same ones, started once, so that
// each stage starts at once on every core instead of waiting for new threads to be
// started and spread over the cores.
class WorkerThreads final
{
public:
    // count threads in all, the calling one among them: count - 1 are started when work
    // first comes, so that a small job, which never asks, starts none.
    explicit WorkerThreads(int count);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads &) = delete;
    WorkerThreads &operator=(const WorkerThreads &) = delete;

    // The threads there are, or are to be: fewer than asked for when the system refused some.
    int count() const { return m_count; }
    // Runs work on every thread, the calling one too, and returns when all have returned
    // from it. The work shares itself out (a counter of parts, a queue). Not reentrant.
    void runOnAll(const std::function<void()> &work);

private:
    void serve();

    int m_count = 1;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()> *m_work = nullptr;
    unsigned m_round = 0; // counts the calls of runOnAll
    int m_running = 0; // threads still in the current work
    bool m_stopping = false;
};
