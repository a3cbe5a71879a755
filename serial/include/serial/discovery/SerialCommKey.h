#pragma once

// The key below HKEY_LOCAL_MACHINE whose values name the registered serial ports.
constexpr char SerialCommKey[] = "hardware\\devicemap\\serialcomm";
