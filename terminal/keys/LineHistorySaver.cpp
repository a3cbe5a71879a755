/*
 * Hands lists of lines to a worker thread through a single slot, waiting, guarded by the mutex.
 * save overwrites the slot; Run empties it and writes without holding the lock, so save does not
 * wait for the disk. One condition variable wakes both the worker and the destructor.
 */
#include "terminal/keys/LineHistorySaver.h"

#include "terminal/keys/LineHistoryFile.h"

#include <condition_variable>
#include <mutex>
#include <optional>

struct LineHistorySaver::Shared {
    std::function<void(const std::vector<std::string> &)> write;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::vector<std::string>> waiting;
    bool writing = false;
    bool ending = false;
};

void LineHistorySaver::Run(const std::shared_ptr<Shared> &shared)
{
    std::unique_lock<std::mutex> lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] { return shared->waiting || shared->ending; });
        // A filled slot goes first even when ending is set, so the last save is written before the
        // thread returns.
        if (!shared->waiting)
            return;
        const std::vector<std::string> lines = std::move(*shared->waiting);
        // Moving out leaves the optional engaged; without the reset the loop would write again.
        shared->waiting.reset();
        shared->writing = true;
        lock.unlock();
        shared->write(lines);
        lock.lock();
        shared->writing = false;
        shared->changed.notify_all();
    }
}

LineHistorySaver::LineHistorySaver(std::function<void(const std::vector<std::string> &)> write)
    : shared_(std::make_shared<Shared>())
{
    shared_->write = write ? std::move(write) : [](const std::vector<std::string> &lines) { WriteLineHistory(lines); };
    // The thread holds its own shared_ptr, so Shared outlives this object when the thread is
    // detached.
    thread_ = std::thread(Run, shared_);
}

LineHistorySaver::~LineHistorySaver()
{
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->ending = true;
    shared_->changed.notify_all();
    const bool done =
        shared_->changed.wait_for(lock, kEndWait, [this] { return !shared_->waiting && !shared_->writing; });
    lock.unlock();
    if (done)
        thread_.join();
    else
        thread_.detach();
}

void LineHistorySaver::save(std::vector<std::string> lines)
{
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->waiting = std::move(lines);
    shared_->changed.notify_all();
}
