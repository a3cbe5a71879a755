/*
 * Feeds the output of transfer programs, cut into pieces, to a progress counter and checks the
 * bytes done, the total and the completion flag it reads from them.
 */
#include "terminal/send/TransferProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProgressCase {
    const char *what;
    // What the program writes, in the pieces it comes in.
    std::vector<std::string> pieces;
    // Both counts are in bytes; the total stays 0 when the output names none in bytes.
    std::uint64_t done;
    std::uint64_t total;
    bool complete;
};

TEST(TransferProgress, CountsAsTheProgramsTell)
{
    // Block numbers 254, 255, 0, 1 mean one wrap, so the last stands for block 256 + 1, and 257
    // blocks of 128 bytes make 32896. A later count of 0 or a negative number must not lower or
    // spoil the result.
    const ProgressCase cases[] = {
        {"sz", {"Bytes Sent:   1024/ 300000   BPS:9000\r"}, 1024, 300000, false},
        {"a line split anywhere", {"Bytes rece", "ived:  300032\r"}, 300032, 0, false},
        {"sb's empty closing header takes nothing back",
         {"Ymodem sectors/kbytes sent: 8185/1023k\rBytes Sent:1048576   BPS:208528\r\n",
          "Sending: \r\nYmodem sectors/kbytes sent:   0/ 0k\r\nTransfer complete\n"},
         1048576,
         0,
         true},
        {"rx's block numbers wrap past 255",
         {"Blocks received: 254\rBlocks received: 255\rBlocks received: 0\rBlocks received: 1\r"},
         257 * 128,
         0,
         false},
        {"rb's last line tells the bytes",
         {"Blocks received: 0\rBlocks received: -10\rBytes received: 1048576/1048576   BPS:207274\r\n"},
         1048576,
         1048576,
         false},
    };
    for (const ProgressCase &c : cases) {
        // A fresh counter for each case, since it carries half-read lines and counts from one
        // piece to the next.
        TransferProgress progress;
        for (const std::string &piece : c.pieces)
            progress.take(piece);
        EXPECT_EQ(progress.done(), c.done) << c.what;
        EXPECT_EQ(progress.total(), c.total) << c.what;
        EXPECT_EQ(progress.complete(), c.complete) << c.what;
    }
}

} // namespace
