/*
 * Plays a serial port in memory: input is queued and handed out by reads, and output is collected.
 * open gives out a Handle, which acts on the state of the FakeDevice it shares, so settings and
 * records outlast a close. Operations that can be made to fail pass through enter, which records
 * them and returns the failure set for them, if any. Whatever changes the input, the hang-up, the
 * output room, CTS or its flow control must be followed by updateReadiness, which derives both
 * readiness signals from them.
 */
#include "testing/FakeDevice.h"

#include "serial/CommChecks.h"

#include <algorithm>
#include <cstring>

// What the handle table holds while the device is open.
class FakeDevice::Handle : public CommDevice {
public:
    // Shares ownership, so the device lives at least as long as its open handle.
    explicit Handle(std::shared_ptr<FakeDevice> device) : d_(std::move(device)) {}

    DWORD getState(DCB &dcb) override
    {
        if (const DWORD code = d_->enter(CommOp::GetCommState))
            return code;
        dcb = d_->dcb_;
        // escape changes dtr_ and rts_ without touching dcb_, so the lines are reported from
        // those. Under handshake the RTS mode stays as it was set.
        dcb.fDtrControl = d_->dtr_ ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
        if (dcb.fRtsControl != RTS_CONTROL_HANDSHAKE)
            dcb.fRtsControl = d_->rts_ ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
        return ERROR_SUCCESS;
    }

    DWORD setState(const DCB &dcb) override
    {
        if (const DWORD code = d_->enter(CommOp::SetCommState))
            return code;
        // Checked before anything is stored, so refused settings leave the old ones in force.
        if (const DWORD code = CheckCommState(dcb))
            return code;
        d_->dcb_ = dcb;
        // Has to follow the new dcb_, whose fOutxCtsFlow decides whether CTS holds back output.
        d_->updateReadiness();
        d_->dtr_ = dcb.fDtrControl == DTR_CONTROL_ENABLE;
        if (dcb.fRtsControl != RTS_CONTROL_HANDSHAKE)
            d_->rts_ = dcb.fRtsControl == RTS_CONTROL_ENABLE;
        return ERROR_SUCCESS;
    }

    DWORD setTimeouts(const COMMTIMEOUTS &timeouts) override
    {
        if (const DWORD code = d_->enter(CommOp::SetCommTimeouts))
            return code;
        if (const DWORD code = CheckCommTimeouts(timeouts))
            return code;
        d_->timeouts_ = timeouts;
        return ERROR_SUCCESS;
    }

    DWORD read(void *buffer, DWORD size, DWORD &count) override
    {
        count = 0;
        if (const DWORD code = d_->enter(CommOp::ReadFile))
            return code;
        // No input is a success with a count of 0; the read neither waits nor looks at timeouts_.
        if (d_->input_.empty() || size == 0)
            return ERROR_SUCCESS;
        std::string &arrival = d_->input_.front();
        // A read never joins two arrivals: "abc" and "de" read with size 10 give 3 bytes, then 2.
        count = static_cast<DWORD>(std::min<std::size_t>(size, arrival.size()));
        std::memcpy(buffer, arrival.data(), count);
        arrival.erase(0, count);
        if (arrival.empty())
            d_->input_.pop_front();
        d_->updateReadiness();
        return ERROR_SUCCESS;
    }

    DWORD readiness(CommReadiness &readiness) override
    {
        // Does not pass through enter, so asking is not recorded and cannot be made to fail.
        d_->readiness_.describe(readiness);
        return ERROR_SUCCESS;
    }

    DWORD hangUp(bool &hungUp) override
    {
        // Held back until the queued input is read, though readiness_ is set from the moment of
        // the hang-up.
        hungUp = d_->hungUp_ && d_->input_.empty();
        return ERROR_SUCCESS;
    }

    DWORD write(const void *buffer, DWORD size, DWORD &count) override
    {
        count = 0;
        if (const DWORD code = d_->enter(CommOp::WriteFile))
            return code;
        const char *bytes = static_cast<const char *>(buffer);
        count = static_cast<DWORD>(d_->takeOutput(bytes, size));
        // Holds only what was taken, so a write that found no room is recorded as an empty string.
        d_->writes_.emplace_back(bytes, count);
        return ERROR_SUCCESS;
    }

    DWORD writeReadiness(CommReadiness &readiness) override
    {
        d_->writeReadiness_.describe(readiness);
        return ERROR_SUCCESS;
    }

    DWORD transmit(char ch) override
    {
        if (const DWORD code = d_->enter(CommOp::TransmitCommChar))
            return code;
        // A character that finds no room is an error here, where write reports success with a
        // count of 0.
        return d_->takeOutput(&ch, 1) == 1 ? ERROR_SUCCESS : ERROR_BUSY;
    }

    DWORD escape(DWORD func) override
    {
        // Recorded ahead of both checks, so failed and refused requests are listed too.
        d_->escapes_.push_back(func);
        if (const DWORD code = d_->enter(CommOp::EscapeCommFunction))
            return code;
        if (const DWORD code = CheckEscapeFunction(func, d_->dcb_.fRtsControl == RTS_CONTROL_HANDSHAKE))
            return code;
        if (func == SETDTR || func == CLRDTR)
            d_->dtr_ = func == SETDTR;
        else
            d_->rts_ = func == SETRTS;
        return ERROR_SUCCESS;
    }

    DWORD setBreak(bool on) override
    {
        if (const DWORD code = d_->enter(on ? CommOp::SetCommBreak : CommOp::ClearCommBreak))
            return code;
        d_->inBreak_ = on;
        d_->breaks_.push_back({on, d_->nowMs_ ? d_->nowMs_() : 0});
        return ERROR_SUCCESS;
    }

    DWORD modemStatus(DWORD &status) override
    {
        if (const DWORD code = d_->enter(CommOp::GetCommModemStatus))
            return code;
        status = d_->modemStatus_;
        return ERROR_SUCCESS;
    }

    DWORD properties(COMMPROP &prop) override
    {
        if (const DWORD code = d_->enter(CommOp::GetCommProperties))
            return code;
        prop = COMMPROP();
        prop.wPacketLength = sizeof(COMMPROP);
        prop.dwServiceMask = SP_SERIALCOMM;
        prop.dwProvSubType = d_->provSubType_;
        return ERROR_SUCCESS;
    }

    DWORD close() override
    {
        // Cleared first, so the device can be opened again even when the close is made to fail.
        d_->open_ = false;
        return d_->enter(CommOp::CloseHandle);
    }

private:
    std::shared_ptr<FakeDevice> d_;
};

FakeDevice::FakeDevice()
{
    dcb_.BaudRate = 9600;
    dcb_.ByteSize = 8;
    dcb_.fBinary = 1;
    dcb_.fDtrControl = DTR_CONTROL_ENABLE;
    dcb_.fRtsControl = RTS_CONTROL_ENABLE;
    dcb_.fTXContinueOnXoff = 1;
    dcb_.XonChar = 0x11;
    dcb_.XoffChar = 0x13;
    updateReadiness();
}

void FakeDevice::setOutputRoom(std::size_t bytes)
{
    outputRoom_ = bytes;
    updateReadiness();
}

void FakeDevice::setModemStatus(DWORD status)
{
    modemStatus_ = status;
    updateReadiness();
}

// A device that holds CTS down under RTS/CTS takes nothing, as a driver whose queue is full.
std::size_t FakeDevice::takeOutput(const char *bytes, std::size_t size)
{
    // Returns before outputRoom_ is touched, so the room is still there when CTS comes back.
    if (dcb_.fOutxCtsFlow && !(modemStatus_ & MS_CTS_ON))
        return 0;
    const std::size_t count = std::min(size, outputRoom_);
    output_.append(bytes, count);
    // SIZE_MAX stands for room without limit and is never used up. Otherwise room for 5 takes 5 of
    // 8 bytes and drops to 0, which clears writeReadiness_.
    if (outputRoom_ != SIZE_MAX)
        outputRoom_ -= count;
    updateReadiness();
    return count;
}

void FakeDevice::queueInput(const std::string &bytes)
{
    // An empty arrival would signal input and then give a read of no bytes.
    if (!bytes.empty())
        input_.push_back(bytes);
    updateReadiness();
}

void FakeDevice::hangUp()
{
    hungUp_ = true;
    updateReadiness();
}

void FakeDevice::updateReadiness()
{
    // A hang-up keeps this set with no input left, so that a waiting reader wakes and learns of
    // it.
    readiness_.set(hungUp_ || !input_.empty());
    writeReadiness_.set(outputRoom_ > 0 && (!dcb_.fOutxCtsFlow || (modemStatus_ & MS_CTS_ON)));
}

DWORD FakeDevice::open(std::unique_ptr<CommDevice> &device)
{
    if (const DWORD code = enter(CommOp::CreateFileA))
        return code;
    // One handle at a time; a refused open leaves the caller's device untouched.
    if (open_)
        return ERROR_ACCESS_DENIED;
    open_ = true;
    // shared_from_this needs the FakeDevice to be owned by a shared_ptr already.
    device = std::make_unique<Handle>(shared_from_this());
    return ERROR_SUCCESS;
}

DWORD FakeDevice::enter(CommOp op)
{
    calls_.push_back(op);
    // The entry is not used up: the operation fails on each call for as long as it stays in
    // failures_.
    auto failure = failures_.find(op);
    return failure == failures_.end() ? ERROR_SUCCESS : failure->second;
}
