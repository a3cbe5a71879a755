#pragma once
#include <cstddef>
#include <string>

// The bytes one read puts in the console: every byte of the count the read
// returned, except zero bytes, which the console cannot hold; the bytes after
// a zero byte are kept. An empty result is a tick without data.
std::string FormReceivedBlock(const char *buffer, std::size_t count);
