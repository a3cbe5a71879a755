#pragma once
// Writes the sent lines to their file on a thread of its own, so that a slow
// or stalled disk never holds up typing.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class LineHistorySaver {
public:
    // How long the end waits for the disk to take the newest lines.
    static constexpr std::chrono::milliseconds kEndWait{1000};

    // write puts the lines on the disk; WriteLineHistory unless told otherwise.
    explicit LineHistorySaver(std::function<void(const std::vector<std::string> &)> write = nullptr);
    // Waits at most kEndWait for the newest lines to be written; past that the
    // thread is left to end with the program.
    ~LineHistorySaver();
    LineHistorySaver(const LineHistorySaver &) = delete;
    LineHistorySaver &operator=(const LineHistorySaver &) = delete;

    // The lines to keep. Lines given while a write runs replace one another:
    // only the newest is written after it.
    void save(std::vector<std::string> lines);

private:
    struct Shared;
    static void Run(const std::shared_ptr<Shared> &shared);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};
