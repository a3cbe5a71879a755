#include "terminal/port/FlowControlFields.h"

void SetFlowControl(FlowControl choice, DCB &dcb)
{
    if (choice == FlowControl::AsPort)
        return;
    const bool hardware = choice == FlowControl::RtsCts;
    const bool software = choice == FlowControl::XonXoff;
    dcb.fOutxCtsFlow = hardware;
    dcb.fOutxDsrFlow = 0;
    dcb.fDsrSensitivity = 0;
    // A line the driver no longer drives is left raised, as a port opened without flow control has it.
    if (hardware)
        dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
    else if (dcb.fRtsControl == RTS_CONTROL_HANDSHAKE)
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
    if (dcb.fDtrControl == DTR_CONTROL_HANDSHAKE)
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fOutX = software;
    dcb.fInX = software;
}
