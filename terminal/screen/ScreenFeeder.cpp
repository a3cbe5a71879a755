/*
 * Puts device bytes on the screen, short reads in the caller's thread and longer ones through a
 * queue that a worker thread empties. The caller reads directly only while nothing is queued or in
 * hand, which keeps the bytes in order and the two threads' reads apart. mutex_ guards the queue,
 * its byte count and inHand_. settled() waits until the worker has nothing left before it gives
 * out the screen.
 */
#include "terminal/screen/ScreenFeeder.h"

#include "terminal/screen/TerminalInput.h"

#include <system_error>

ScreenFeeder::ScreenFeeder(TerminalScreen &screen) : screen_(screen) {}

ScreenFeeder::~ScreenFeeder()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Reads still queued at this point are dropped, not finished.
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void ScreenFeeder::feed(const char *bytes, std::size_t count, TextEncoding encoding)
{
    // A short read still queues behind earlier ones, since read directly it would overtake them.
    if ((count < kHandedOver && !reading()) || !threadReady()) {
        read(bytes, count, encoding);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // Holds the caller back while the worker is behind. The total is tested before adding, so one
    // read may carry it past kMostWaiting.
    changed_.wait(lock, [&] { return waitingBytes_ < kMostWaiting; });
    waiting_.push_back({std::string(bytes, count), encoding});
    waitingBytes_ += count;
    lock.unlock();
    changed_.notify_all();
}

// Without a thread (none could be made) every read is the caller's.
bool ScreenFeeder::threadReady()
{
    if (!thread_.joinable() && !threadRefused_) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error &) {
            threadRefused_ = true;
        }
    }
    return thread_.joinable();
}

bool ScreenFeeder::reading() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return inHand_ || !waiting_.empty();
}

void ScreenFeeder::waitSettled() const
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !inHand_ && waiting_.empty(); });
}

TerminalScreen &ScreenFeeder::settled()
{
    waitSettled();
    return screen_;
}

const TerminalScreen &ScreenFeeder::settled() const
{
    waitSettled();
    return screen_;
}

void ScreenFeeder::read(const char *bytes, std::size_t count, TextEncoding encoding)
{
    decoded_.clear();
    AppendTerminalInput(encoding, bytes, count, decoded_);
    screen_.feed(decoded_);
}

void ScreenFeeder::run()
{
    std::vector<Read> reads;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (stopping_)
            return;
        reads.swap(waiting_);
        waitingBytes_ = 0;
        // Set before the lock is released, or reading() and waitSettled() would take the emptied
        // queue for a finished one.
        inHand_ = true;
        lock.unlock();
        changed_.notify_all();
        // Once the feeder is going, the read in hand is the last.
        for (std::size_t r = 0; r < reads.size() && !stopping_; ++r)
            read(reads[r].bytes.data(), reads[r].bytes.size(), reads[r].encoding);
        reads.clear();
        lock.lock();
        inHand_ = false;
        changed_.notify_all();
    }
}
