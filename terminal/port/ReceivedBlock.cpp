/*
 * Copies a buffer without its zero bytes, moving whole runs between them.
 */
#include "terminal/port/ReceivedBlock.h"

#include <cstring>

std::string FormReceivedBlock(const char *buffer, std::size_t count)
{
    std::string block;
    block.reserve(count);
    const char *from = buffer;
    const char *const end = buffer + count;
    while (from < end) {
        // For the bytes a, b, 0, c the first pass appends "ab" and the second "c".
        const auto *zero = static_cast<const char *>(std::memchr(from, 0, static_cast<std::size_t>(end - from)));
        const char *upTo = zero ? zero : end;
        block.append(from, static_cast<std::size_t>(upTo - from));
        from = upTo + 1;
    }
    return block;
}
