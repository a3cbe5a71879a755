#pragma once
// What lrzsz's programs tell of their progress on standard error with -vv,
// lines ended by CR or LF: "Bytes Sent:   1024/ 300000   BPS:…",
// "Bytes received:  300032", "Xmodem sectors/kbytes sent:  16/ 2k",
// "Blocks received: 4", "Sending: name", "Receiving: name".
#include <cstdint>
#include <string>

class TransferProgress {
public:
    // Takes what the program wrote next; a line may be split anywhere.
    void take(const std::string &text);

    std::uint64_t done() const { return done_; }
    // 0 while not known.
    std::uint64_t total() const { return total_; }
    // The last line that was no count, such as "Receiving: name", for the window to show.
    const std::string &note() const { return note_; }
    // Whether the program has said "Transfer complete".
    bool complete() const { return complete_; }

private:
    void line(const std::string &text);

    // A block counted by its number is taken as the smallest, 128 bytes: a
    // receiver does not tell which size came, until its last line tells the bytes.
    static constexpr std::uint64_t kSectorBytes = 128;

    std::string partial_;
    std::uint64_t done_ = 0;
    std::uint64_t lastBlock_ = 0;
    std::uint64_t blockWraps_ = 0;
    std::uint64_t total_ = 0;
    std::string note_;
    bool complete_ = false;
};
