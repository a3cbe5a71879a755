#pragma once

// How often a stream is read and painted: every other display frame at 60 Hz.
// Each paint has a cost of its own whatever it shows (a wake-up, a round trip
// to the display server); at 30 paints a second a device's log scrolls as
// readably and costs half. The first bytes after a quiet spell do not wait.
constexpr int kStreamFrameMs = 33;
