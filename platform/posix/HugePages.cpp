#include "platform/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace {

constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;

} // namespace

void AdviseHugePages(const void *start, std::size_t length)
{
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + length) & ~(kHugePage - 1);
    if (to <= from)
        return;
    // Only advice: where it is refused the memory works as before.
    madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
}
