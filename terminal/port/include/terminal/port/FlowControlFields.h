#pragma once
// What each flow-control choice writes into the control block before Connect
// sends it to the device.
#include "serial/CommRecords.h"
#include "terminal/options/PortOptions.h"

// AsPort leaves dcb as the device reported it. The other choices turn every
// other kind of flow control off: RTS/CTS is CTS output flow with RTS under
// handshake, XON/XOFF is both directions with the port's own characters.
void SetFlowControl(FlowControl choice, DCB &dcb);
