/*
 * Drives ConnectPort and DisconnectPort against a fake serial device and checks what reaches it.
 * The fixture installs the fake provider, passes in the handle, DCB and timeouts that a connect
 * fills, and records what the failure callback sees. A connect opens the device, reads its state,
 * writes the chosen settings, sets the DTR and RTS lines if asked to, and sets the timeouts last.
 * In the failures tested here the callback runs once, and the handle ends up null.
 */
#include "terminal/port/PortConnection.h"
#include "testing/FakeDeviceProvider.h"

#include <gtest/gtest.h>

namespace {

// Members are built in order and destroyed in reverse, so the provider scope ends while the fake
// it refers to still exists. The state and handle persist across several connects within one test.
struct ConnectFixture : ::testing::Test {
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &port = fake.device("COM3");
    HANDLE handle = nullptr;
    DCB state{};
    COMMTIMEOUTS timeouts{};
    // The three vectors grow together, one entry for each call of the callback, so equal indexes
    // describe the same failure.
    std::vector<DWORD> reported;
    std::vector<ConnectStep> reportedSteps;
    // What the error box would see, and whether the device was still open then.
    std::vector<bool> openWhileReported;

    bool connect(PortChoice choice = {"COM3", 12, 3, 0, 0})
    {
        return ConnectPort(choice, handle, state, timeouts, [&](ConnectStep step) {
            // The error code is read before anything else in the callback, since a later call
            // could overwrite it.
            reported.push_back(GetLastError());
            reportedSteps.push_back(step);
            openWhileReported.push_back(port.isOpen());
        });
    }
};

} // namespace

TEST_F(ConnectFixture, OpensAndConfiguresFromTheChosenPositions)
{
    // The numbers are positions in lists of choices, not values: 14 gives 256000 baud, 0 gives 5
    // data bits, 3 gives mark parity and 1 gives one and a half stop bits.
    ASSERT_TRUE(connect({"COM3", 14, 0, 3, 1}));
    EXPECT_NE(handle, nullptr);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.state().BaudRate, 256000u);
    EXPECT_EQ(port.state().ByteSize, 5);
    EXPECT_EQ(port.state().Parity, MARKPARITY);
    EXPECT_EQ(port.state().StopBits, ONE5STOPBITS);
    // With zero read totals, an interval of MAXDWORD makes ReadFile return at once with the bytes
    // that have already arrived.
    EXPECT_EQ(port.timeouts().ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(port.timeouts().ReadTotalTimeoutConstant, 0u);
    EXPECT_EQ(port.timeouts().WriteTotalTimeoutConstant, 0u);
    EXPECT_TRUE(reported.empty());
    DisconnectPort(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(ConnectFixture, AFailedStepIsReportedBeforeTheDeviceIsClosed)
{
    // The iterations share one fixture, so the records are emptied before each connect and the
    // injected failure is removed after it. A failure left on GetCommState would stop the later
    // connects before they reached their own step.
    for (const CommOp op : {CommOp::GetCommState, CommOp::SetCommState, CommOp::SetCommTimeouts}) {
        SCOPED_TRACE(static_cast<int>(op));
        reported.clear();
        reportedSteps.clear();
        openWhileReported.clear();
        port.failAt(op, 31);
        EXPECT_FALSE(connect());
        port.clearFailure(op);
        EXPECT_EQ(reported, std::vector<DWORD>{31});
        EXPECT_EQ(reportedSteps, std::vector<ConnectStep>{ConnectStep::Port});
        // The report has to come before the close, because CloseHandle may change the last error
        // that the callback reads.
        EXPECT_EQ(openWhileReported, std::vector<bool>{true});
        EXPECT_EQ(handle, nullptr);
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(port.calls().back(), CommOp::CloseHandle);
    }
}

TEST_F(ConnectFixture, AFailedOpenIsReportedAndLeavesNoHandle)
{
    // COM9 was not added to the fake, so the open fails with 2, the code for a file not found.
    EXPECT_FALSE(connect({"COM9", 12, 3, 0, 0}));
    EXPECT_EQ(reported, std::vector<DWORD>{2});
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(connect({"", 12, 3, 0, 0}));
    EXPECT_EQ(reported.size(), 2u);
    // For an empty name any code but zero will do, as zero would tell the user that nothing went
    // wrong.
    EXPECT_NE(reported[1], 0u);
    EXPECT_EQ(handle, nullptr);
}

TEST_F(ConnectFixture, FieldsNotChosenComeFromTheDeviceAtEachConnect)
{
    // The first connect leaves CTS flow on in the fixture's state. The second reuses that state
    // after the device has been changed, so a connect that kept the old DCB would still show 1
    // where 0 is expected.
    DCB device = port.state();
    device.fOutxCtsFlow = 1;
    device.fRtsControl = RTS_CONTROL_HANDSHAKE;
    port.setState(device);
    ASSERT_TRUE(connect());
    EXPECT_EQ(state.fOutxCtsFlow, 1u);
    DisconnectPort(handle);

    device = port.state();
    device.fOutxCtsFlow = 0;
    device.fRtsControl = RTS_CONTROL_ENABLE;
    device.fOutX = 1;
    device.fInX = 1;
    // XON and XOFF get different characters, as the fake refuses this flow control when they are
    // equal.
    device.XonChar = 0x11;
    device.XoffChar = 0x13;
    port.setState(device);
    ASSERT_TRUE(connect());
    EXPECT_EQ(state.fOutxCtsFlow, 0u);
    EXPECT_EQ(state.fOutX, 1u);
    EXPECT_EQ(port.state().fOutX, 1u);
    EXPECT_EQ(port.state().BaudRate, 115200u);
}

// A null handle must cause no device call at all, not even a CloseHandle.
TEST_F(ConnectFixture, DisconnectWithNothingOpenClosesNothing)
{
    DisconnectPort(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_TRUE(port.calls().empty());
}

namespace {

// One row pairs a choice and the device's earlier flow control with the four DCB fields expected
// after the connect.
struct FlowCase {
    const char *name;
    FlowControl choice;
    // The device's flow control before Connect: none, RTS/CTS or XON/XOFF.
    FlowControl before;
    DWORD ctsFlow;
    DWORD rtsControl;
    DWORD outX;
    DWORD inX;
};

// Writes all four flow fields, so nothing set by the previous case survives. RtsCts, for example,
// gives CTS 1, RTS handshake, and 0 for both XON/XOFF fields.
DCB WithFlow(DCB dcb, FlowControl flow)
{
    dcb.fOutxCtsFlow = flow == FlowControl::RtsCts;
    dcb.fRtsControl = flow == FlowControl::RtsCts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    dcb.fOutX = flow == FlowControl::XonXoff;
    dcb.fInX = flow == FlowControl::XonXoff;
    return dcb;
}

} // namespace

TEST_F(ConnectFixture, EachFlowControlChoiceReachesTheDevice)
{
    // The AsPort rows expect the earlier flow control back unchanged. The others start from a
    // different one, so the connect has to clear the old fields as well as set the new ones.
    const FlowCase cases[] = {
        {"as the port: none", FlowControl::AsPort, FlowControl::None, 0, RTS_CONTROL_ENABLE, 0, 0},
        {"as the port: rtscts", FlowControl::AsPort, FlowControl::RtsCts, 1, RTS_CONTROL_HANDSHAKE, 0, 0},
        {"as the port: xonxoff", FlowControl::AsPort, FlowControl::XonXoff, 0, RTS_CONTROL_ENABLE, 1, 1},
        {"none over rtscts", FlowControl::None, FlowControl::RtsCts, 0, RTS_CONTROL_ENABLE, 0, 0},
        {"none over xonxoff", FlowControl::None, FlowControl::XonXoff, 0, RTS_CONTROL_ENABLE, 0, 0},
        {"rtscts over xonxoff", FlowControl::RtsCts, FlowControl::XonXoff, 1, RTS_CONTROL_HANDSHAKE, 0, 0},
        {"xonxoff over rtscts", FlowControl::XonXoff, FlowControl::RtsCts, 0, RTS_CONTROL_ENABLE, 1, 1},
    };
    for (const FlowCase &c : cases) {
        SCOPED_TRACE(c.name);
        port.setState(WithFlow(port.state(), c.before));
        PortChoice choice{"COM3", 12, 3, 0, 0};
        choice.flowControl = c.choice;
        ASSERT_TRUE(connect(choice));
        EXPECT_EQ(port.state().fOutxCtsFlow, c.ctsFlow);
        EXPECT_EQ(port.state().fRtsControl, c.rtsControl);
        EXPECT_EQ(port.state().fOutX, c.outX);
        EXPECT_EQ(port.state().fInX, c.inX);
        // Choosing a flow control must not disturb the settings chosen by position.
        EXPECT_EQ(port.state().BaudRate, 115200u);
        DisconnectPort(handle);
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(ConnectFixture, AFlowControlTheDeviceRefusesFailsTheConnect)
{
    // Both characters alike: no device can tell XON from XOFF.
    DCB device = port.state();
    device.XoffChar = device.XonChar;
    port.setState(device);
    PortChoice choice{"COM3", 12, 3, 0, 0};
    choice.flowControl = FlowControl::XonXoff;
    EXPECT_FALSE(connect(choice));
    EXPECT_EQ(reported, std::vector<DWORD>{ERROR_INVALID_PARAMETER});
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(port.isOpen());
    // A refused SetCommState leaves the device as it was, with XON/XOFF output still off.
    EXPECT_EQ(port.state().fOutX, 0u);
}

TEST_F(ConnectFixture, LinesFromTheBoxesAreSetRightAfterTheSettings)
{
    PortChoice choice{"COM3", 12, 3, 0, 0};
    choice.linesAtConnect = LinesAtConnect::FromBoxes;
    choice.dtr = false;
    choice.rts = true;
    ASSERT_TRUE(connect(choice));
    EXPECT_EQ(port.escapes(), (std::vector<DWORD>{CLRDTR, SETRTS}));
    EXPECT_FALSE(port.dtr());
    EXPECT_TRUE(port.rts());
    // The lines come after SetCommState, whose DCB has DTR and RTS control fields of its own and
    // could move them again.
    const std::vector<CommOp> expected = {CommOp::CreateFileA,        CommOp::GetCommState,
                                          CommOp::SetCommState,       CommOp::EscapeCommFunction,
                                          CommOp::EscapeCommFunction, CommOp::SetCommTimeouts};
    EXPECT_EQ(port.calls(), expected);
}

// Under RTS handshake the driver moves RTS itself, so the choice for that line is not sent and
// CLRDTR is the only escape.
TEST_F(ConnectFixture, UnderRtsHandshakeOnlyDtrIsSet)
{
    PortChoice choice{"COM3", 12, 3, 0, 0};
    choice.flowControl = FlowControl::RtsCts;
    choice.linesAtConnect = LinesAtConnect::FromBoxes;
    choice.dtr = false;
    choice.rts = false;
    ASSERT_TRUE(connect(choice));
    EXPECT_EQ(port.escapes(), std::vector<DWORD>{CLRDTR});
    EXPECT_FALSE(port.dtr());
}

// The settings have already been accepted here, yet a refused line still closes the device. The
// step reported is Lines, not Port, so the two kinds of failure can be told apart.
TEST_F(ConnectFixture, ALineTheDeviceRefusesFailsTheConnect)
{
    port.failAt(CommOp::EscapeCommFunction, 1);
    PortChoice choice{"COM3", 12, 3, 0, 0};
    choice.linesAtConnect = LinesAtConnect::FromBoxes;
    EXPECT_FALSE(connect(choice));
    EXPECT_EQ(reported, std::vector<DWORD>{1});
    EXPECT_EQ(reportedSteps, std::vector<ConnectStep>{ConnectStep::Lines});
    EXPECT_EQ(openWhileReported, std::vector<bool>{true});
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(port.isOpen());
}
