/*
 * Builds the argument list, program name first, that ChildTransfer::start takes to run a
 * protocol's sender or receiver. Modes with no case of their own, Raw and Text among them, get the
 * ZMODEM command.
 */
#include "terminal/send/TransferCommand.h"

std::vector<std::string> SendCommand(SendMode mode, const std::string &path)
{
    switch (mode) {
    case SendMode::Xmodem:
        return {"sx", "-vv", "-b", path};
    case SendMode::Xmodem1k:
        return {"sx", "-vv", "-b", "-k", path};
    case SendMode::Ymodem:
        // YMODEM's blocks are of 1K; sb sends 128 bytes a block without -k.
        return {"sb", "-vv", "-b", "-k", path};
    default:
        return {"sz", "-vv", "-b", path};
    }
}

std::vector<std::string> ReceiveCommand(SendMode mode, const std::string &xmodemName)
{
    switch (mode) {
    case SendMode::Xmodem:
    case SendMode::Xmodem1k:
        // XMODEM carries no file name, so the receiver must be given one.
        return {"rx", "-vv", "-b", "-c", xmodemName};
    case SendMode::Ymodem:
        return {"rb", "-vv", "-b", "-E"};
    default:
        return {"rz", "-vv", "-b", "-E"};
    }
}
