#pragma once
#include <cstddef>

// Asks the system to back what it can of this memory with huge pages, so that
// a buffer growing by megabytes takes a page fault per 2 MB rather than per
// 4 KB. Only a whole huge page inside the range can be one; a range too small
// to hold one is left alone, and so is everything where the system has no such
// advice. Costs one system call: call it when the buffer's capacity changes.
void AdviseHugePages(const void *start, std::size_t length);
