#include "platform/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;

// Whether the mapping that holds this address is marked for huge pages.
bool AdvisedAt(const char *address)
{
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        if (std::istringstream(line) >> std::hex >> from >> dash >> to && dash == '-') {
            const auto at = reinterpret_cast<std::uintptr_t>(address);
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.find(" hg") != std::string::npos;
        }
    }
    return false;
}

struct Mapping {
    explicit Mapping(std::size_t size)
        : size(size),
          start(static_cast<char *>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
    }
    ~Mapping() { munmap(start, size); }
    std::size_t size;
    char *start;
};

} // namespace

// The whole huge pages inside an unaligned range are advised, and nothing
// outside them; a range that holds none is left as it was.
TEST(HugePages, AdvisesTheWholeHugePagesInsideTheRange)
{
    Mapping mapping(4 * kHugePage);
    ASSERT_NE(mapping.start, MAP_FAILED);
    const auto base = reinterpret_cast<std::uintptr_t>(mapping.start);
    char *firstBoundary = mapping.start + ((kHugePage - base % kHugePage) % kHugePage);
    if (firstBoundary == mapping.start)
        firstBoundary += kHugePage;

    AdviseHugePages(firstBoundary - 100, kHugePage / 2);
    EXPECT_FALSE(AdvisedAt(firstBoundary));

    AdviseHugePages(firstBoundary - 100, kHugePage + 200);
    EXPECT_TRUE(AdvisedAt(firstBoundary));
    EXPECT_TRUE(AdvisedAt(firstBoundary + kHugePage - 1));
    EXPECT_FALSE(AdvisedAt(firstBoundary - 1));
    EXPECT_FALSE(AdvisedAt(firstBoundary + kHugePage));
}
