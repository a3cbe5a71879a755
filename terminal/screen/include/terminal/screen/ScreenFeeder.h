#pragma once
// The terminal's screen fed on a thread of its own, so that a flood is parsed
// while the window goes on reading the port and painting. While the thread
// reads, the screen is its own: whoever looks at the screen first waits until
// every byte fed so far is on it (settled()), no longer than reading them on
// the window's thread would have taken. A small read fed while nothing waits
// is read at once on the caller's thread, as a device at a serial speed
// brings them: no hand-over, and the answers to its queries are there at once.
// One thread feeds and looks; libvterm under the screen is never used by two
// at once.
#include "terminal/options/ConsoleOptions.h"
#include "terminal/screen/TerminalScreen.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class ScreenFeeder {
public:
    // Reads of this size and more go to the thread.
    static constexpr std::size_t kHandedOver = std::size_t(16) << 10;
    // At most so much waits for the thread; past it a feed waits first, so
    // that a look at the screen never waits long.
    static constexpr std::size_t kMostWaiting = std::size_t(1) << 20;

    explicit ScreenFeeder(TerminalScreen &screen);
    // Stops the thread once the read in its hands is read; the rest are dropped.
    ~ScreenFeeder();
    ScreenFeeder(const ScreenFeeder &) = delete;
    ScreenFeeder &operator=(const ScreenFeeder &) = delete;

    // Received bytes in their encoding, decoded to UTF-8 for the screen.
    void feed(const char *bytes, std::size_t count, TextEncoding encoding);
    // The screen with every byte fed so far on it.
    TerminalScreen &settled();
    const TerminalScreen &settled() const;
    // Whether bytes fed are still waiting for the thread or in its hands.
    bool reading() const;

private:
    struct Read {
        std::string bytes;
        TextEncoding encoding;
    };
    bool threadReady();
    void waitSettled() const;
    void read(const char *bytes, std::size_t count, TextEncoding encoding);
    void run();

    TerminalScreen &screen_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Read> waiting_;
    std::size_t waitingBytes_ = 0;
    bool inHand_ = false;
    std::atomic<bool> stopping_{false};
    bool threadRefused_ = false;
    std::string decoded_;
    // Started with the first read handed over.
    std::thread thread_;
};
