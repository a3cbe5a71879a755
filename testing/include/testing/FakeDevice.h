#pragma once
#include "serial/CommDevice.h"
#include "testing/ReadinessSignal.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The operations as a test names them, for failure injection and the call log.
enum class CommOp {
    CreateFileA,
    GetCommState,
    SetCommState,
    SetCommTimeouts,
    ReadFile,
    WriteFile,
    TransmitCommChar,
    EscapeCommFunction,
    SetCommBreak,
    ClearCommBreak,
    GetCommModemStatus,
    GetCommProperties,
    CloseHandle,
};

// A scripted serial device for tests, held by a FakeDeviceProvider under a
// name. The test queues input, raises the modem input lines, sets the subtype
// and injects failures; it reads back what was sent, the output lines, the
// control block and the calls made. Opened for exclusive use like a real port.
class FakeDevice : public std::enable_shared_from_this<FakeDevice> {
public:
    FakeDevice();

    FakeDevice(const FakeDevice &) = delete;
    FakeDevice &operator=(const FakeDevice &) = delete;

    // One arrival: the next ReadFile hands over these bytes (as many as fit;
    // the rest comes with the ReadFile after). A ReadFile takes one arrival at most.
    void queueInput(const std::string &bytes);
    std::size_t pendingArrivals() const { return input_.size(); }
    // The far end goes away: the arrivals still queued are read as before,
    // then reads bring nothing and the readiness stays signalled for ever,
    // as on a tty that has hung up.
    void hangUp();
    // Every byte TransmitCommChar and WriteFile have sent, in order. Under
    // RTS/CTS (fOutxCtsFlow) they send only while the modem status holds
    // MS_CTS_ON, and only as much as the output room allows.
    const std::string &output() const { return output_; }
    // What each WriteFile took, in order, nothing for one that took nothing.
    const std::vector<std::string> &writes() const { return writes_; }
    // How many more bytes the driver's output queue takes, as if the line
    // sent nothing meanwhile; unlimited until set.
    void setOutputRoom(std::size_t bytes);

    // MS_CTS_ON, MS_DSR_ON, MS_RING_ON, MS_RLSD_ON as GetCommModemStatus reports them.
    void setModemStatus(DWORD status);
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }
    // Every func EscapeCommFunction was called with, refused ones included.
    const std::vector<DWORD> &escapes() const { return escapes_; }

    // One change of the BREAK condition, at the time the device's clock read then.
    struct BreakChange {
        bool on;
        std::int64_t atMs;
        bool operator==(const BreakChange &other) const { return on == other.on && atMs == other.atMs; }
    };
    // The clock BREAK changes are stamped with; 0 for all without one.
    void setClock(std::function<std::int64_t()> nowMs) { nowMs_ = std::move(nowMs); }
    // Every change SetCommBreak and ClearCommBreak made, in order.
    const std::vector<BreakChange> &breaks() const { return breaks_; }
    bool inBreak() const { return inBreak_; }

    void setProvSubType(DWORD subType) { provSubType_ = subType; }

    // The control block as SetCommState left it; setState changes it behind the
    // program's back. Starts at 9600 8N1, no flow control. GetCommState reports
    // DTR and RTS control from the lines as they stand, like the real backend.
    const DCB &state() const { return dcb_; }
    void setState(const DCB &dcb)
    {
        dcb_ = dcb;
        updateReadiness();
    }
    // As SetCommTimeouts last took them; all 0 before. Reads never wait either way.
    const COMMTIMEOUTS &timeouts() const { return timeouts_; }

    // From now on every call of op fails with code (CreateFileA: every open of
    // this device), before it checks or changes anything; until clearFailure.
    void failAt(CommOp op, DWORD code) { failures_[op] = code; }
    void clearFailure(CommOp op) { failures_.erase(op); }

    // Every call that reached the device, in order, failed ones included.
    const std::vector<CommOp> &calls() const { return calls_; }
    bool isOpen() const { return open_; }

    // For FakeDeviceProvider.
    DWORD open(std::unique_ptr<CommDevice> &device);

private:
    class Handle;

    DWORD enter(CommOp op);
    // Readable while there is input to read or the line has hung up; the
    // write readiness while output would be taken.
    void updateReadiness();
    // How much of size bytes the output takes now, the room taken with them.
    std::size_t takeOutput(const char *bytes, std::size_t size);

    std::deque<std::string> input_;
    std::string output_;
    std::vector<std::string> writes_;
    std::size_t outputRoom_ = SIZE_MAX;
    DWORD modemStatus_ = 0;
    bool dtr_ = true;
    bool rts_ = true;
    std::vector<DWORD> escapes_;
    std::function<std::int64_t()> nowMs_;
    std::vector<BreakChange> breaks_;
    bool inBreak_ = false;
    DWORD provSubType_ = PST_UNSPECIFIED;
    DCB dcb_{};
    COMMTIMEOUTS timeouts_{};
    std::map<CommOp, DWORD> failures_;
    std::vector<CommOp> calls_;
    bool open_ = false;
    bool hungUp_ = false;
    ReadinessSignal readiness_;
    ReadinessSignal writeReadiness_;
};
