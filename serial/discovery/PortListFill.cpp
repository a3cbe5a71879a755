/*
 * Fills the port list with the string data of each value under the serial-port key and preselects
 * the first entry when all could be read.
 */
#include "serial/discovery/PortListFill.h"

#include "serial/discovery/ERegistryException.h"
#include "serial/discovery/RegistryReader.h"
#include "serial/discovery/SerialCommKey.h"

PortListFill ReadPortList(RegistryBackend &registry)
{
    PortListFill fill;
    RegistryReader reader(registry, HKEY_LOCAL_MACHINE);
    // A failed open needs no check: with no key open GetValueNames gives an empty list.
    reader.OpenKeyReadOnly(SerialCommKey);
    try {
        for (const auto &name : reader.GetValueNames())
            fill.entries.push_back(reader.ReadString(name));
    } catch (const ERegistryException &e) {
        // Leaves itemIndex at -1, even with entries already read.
        fill.error = e.what();
        return fill;
    }
    if (!fill.entries.empty())
        fill.itemIndex = 0;
    return fill;
}
