#pragma once
// Finds in what the device sends the opening frame of a ZMODEM program
// started there: sz's ZRQINIT ("**", ZDLE, "B00…": it will send) or rz's
// ZRINIT ("**", ZDLE, "B01…": send to it), also when a read splits it.
#include <cstddef>
#include <string>

enum class ZmodemStart { None, DeviceSends, DeviceReceives };

class ZmodemStartDetector {
public:
    // The start found in bytes, the latest when there are several.
    ZmodemStart take(const char *bytes, std::size_t count);

private:
    // The end of what came before, which the next read may complete.
    std::string tail_;
};
