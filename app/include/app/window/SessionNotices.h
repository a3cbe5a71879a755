#pragma once
#include <cstddef>
#include <string>

// What the user is told of bytes that did not get where they were going, in code page 1251.
// Typed bytes the device never let go.
std::string UnsentText(std::size_t count);
// Received bytes the log's disk had not taken when the session ended.
std::string UnloggedText(std::size_t count);
