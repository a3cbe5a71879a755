/*
 * Translates two driver values for display: the modem-status bit mask into four independent flags,
 * and a provider subtype code into a ready-made caption. Neither function touches the port.
 */
#include "terminal/port/LineStatus.h"

#include "platform/CodePage1251.h"
#include "serial/Comm.h"

#include <map>

ModemIndicators IndicatorsFromModemStatus(DWORD status)
{
    return {(status & MS_CTS_ON) != 0, (status & MS_DSR_ON) != 0, (status & MS_RING_ON) != 0,
            (status & MS_RLSD_ON) != 0};
}

const std::string &ProvSubTypeText(DWORD provSubType)
{
    // Both statics are converted on the first call and live until the program ends, so the
    // returned reference stays valid; later calls only search the map.
    static const std::string unspecified = Utf8ToCp1251("Тип: Не указан");
    static const std::map<DWORD, std::string> texts = {
        {PST_RS232, Utf8ToCp1251("Тип: RS-232 serial port")},
        {PST_PARALLELPORT, Utf8ToCp1251("Тип: Parallel port")},
        {PST_RS422, Utf8ToCp1251("Тип: RS-422 port")},
        {PST_RS423, Utf8ToCp1251("Тип: RS-423 port")},
        {PST_RS449, Utf8ToCp1251("Тип: RS-449 port")},
        {PST_MODEM, Utf8ToCp1251("Тип: Modem device")},
        {PST_FAX, Utf8ToCp1251("Тип: FAX device")},
        {PST_SCANNER, Utf8ToCp1251("Тип: Scanner device")},
        {PST_NETWORK_BRIDGE, Utf8ToCp1251("Тип: Unspecified network bridge")},
        {PST_LAT, Utf8ToCp1251("Тип: LAT protocol")},
        {PST_TCPIP_TELNET, Utf8ToCp1251("Тип: TCP/IP Telnet® protocol")},
        {PST_X25, Utf8ToCp1251("Тип: X.25 standards")},
    };
    const auto found = texts.find(provSubType);
    // A subtype outside the table, PST_UNSPECIFIED included, gets the fallback caption.
    return found == texts.end() ? unspecified : found->second;
}
