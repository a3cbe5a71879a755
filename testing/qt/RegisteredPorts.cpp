/*
 * Builds window environments on a fake registry: RegisteringPorts names its values Serial0,
 * Serial1 and so on, and RegisteringValues puts them under the key.
 */
#include "testing/RegisteredPorts.h"

#include "serial/discovery/SerialCommKey.h"
#include "testing/FakeRegistryBackend.h"

TForm_Morvik::Environment RegisteringValues(std::shared_ptr<const std::vector<RegistryValue>> values)
{
    // Each call fills a new registry from the shared vector, so a change the caller makes to the
    // vector shows at the next opening.
    return {[values] {
                auto registry = std::make_unique<FakeRegistryBackend>();
                registry->AddKey(SerialCommKey);
                for (const RegistryValue &value : *values)
                    registry->AddValue(SerialCommKey, value);
                return registry;
            },
            0};
}

TForm_Morvik::Environment RegisteringPorts(const std::vector<std::string> &ports)
{
    auto values = std::make_shared<std::vector<RegistryValue>>();
    for (size_t i = 0; i < ports.size(); ++i)
        values->push_back(StringValue("Serial" + std::to_string(i), ports[i]));
    return RegisteringValues(values);
}
