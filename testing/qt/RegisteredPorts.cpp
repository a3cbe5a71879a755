#include "testing/RegisteredPorts.h"

#include "serial/discovery/SerialCommKey.h"
#include "testing/FakeRegistryBackend.h"

TForm_Morvik::Environment RegisteringPorts(std::vector<std::string> ports)
{
    return {[ports] {
                auto registry = std::make_unique<FakeRegistryBackend>();
                registry->AddKey(SerialCommKey);
                for (size_t i = 0; i < ports.size(); ++i)
                    registry->AddValue(SerialCommKey, StringValue("Serial" + std::to_string(i), ports[i]));
                return registry;
            },
            0};
}
