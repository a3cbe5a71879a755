#pragma once
// The line settings as the kernel's termios2 holds them. <asm/termbits.h>
// clashes with <termios.h>: never include both in one file.
#include "serial/CommRecords.h"

#include <asm/termbits.h>

// The line as Windows always has it: no echo, no line editing, no signals, no
// translation of any byte either way, receiver on. Flow control stays as the
// port has it (XON/XOFF either way, RTS/CTS), as a Windows port keeps its DCB;
// only XON by any byte goes, which a DCB cannot say. A tty that no program has
// set up yet, whose XON is only the kernel's default for a terminal, opens
// without flow control, as a new Windows port does. The carrier is ignored
// (CLOCAL): Windows never hangs a port up when RLSD drops, it only reports the line.
void MakeRaw(termios2 &t);

// The DCB fields a termios carries: speed, data bits, parity, stop bits, parity
// checking, CTS output flow with RTS handshake (CRTSCTS), XON/XOFF both ways and
// their characters. Stop bits on 5-bit words read as 1.5, what a UART sends then.
void ReadLineSettings(const termios2 &t, DCB &dcb);

// Writes those fields into t, the rest of t kept; any speed goes by BOTHER.
// dcb must have passed CheckCommState.
void WriteLineSettings(const DCB &dcb, termios2 &t);

// Whether the driver kept what was written. A driver may round the speed; up to
// 2 % off is taken, a frame stays readable with that. A pseudo-terminal has no
// line, and its driver holds data bits at 8 and parity off whatever is asked:
// those two are not checked on it.
bool LineSettingsTaken(const termios2 &wanted, const termios2 &got, bool pseudoTerminal);
