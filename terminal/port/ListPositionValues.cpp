/*
 * Converts list positions into device settings by table lookup, with one bounds-checked helper
 * behind all four functions. The order of each table is the mapping itself, so it has to match the
 * order of the list it serves.
 */
#include "terminal/port/ListPositionValues.h"

#include "serial/Comm.h"

#include <array>
#include <cstddef>

namespace {

template <typename T, std::size_t N> T Pick(const std::array<T, N> &table, int index, T fallback)
{
    // For kBaudRates, index 12 gives 115200, while -1 and 15 both fall outside the table and give
    // the fallback, 9600.
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[static_cast<std::size_t>(index)] : fallback;
}

constexpr std::array<DWORD, 15> kBaudRates = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                              19200, 38400, 56000, 57600, 115200, 128000, 256000};
constexpr std::array<BYTE, 4> kByteSizes = {5, 6, 7, 8};
constexpr std::array<BYTE, 5> kParities = {NOPARITY, ODDPARITY, EVENPARITY, MARKPARITY, SPACEPARITY};
constexpr std::array<BYTE, 3> kStopBits = {ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS};

} // namespace

DWORD BaudRateForIndex(int index)
{
    return Pick<DWORD>(kBaudRates, index, 9600);
}

BYTE ByteSizeForIndex(int index)
{
    return Pick<BYTE>(kByteSizes, index, 8);
}

BYTE ParityForIndex(int index)
{
    return Pick<BYTE>(kParities, index, NOPARITY);
}

BYTE StopBitsForIndex(int index)
{
    return Pick<BYTE>(kStopBits, index, ONESTOPBIT);
}
