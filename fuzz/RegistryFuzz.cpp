// Reading a registry value as text, for any type and any data, with the size
// query or the read failing, and with a value that changes size between the
// two queries as a live registry allows. The outcome is always one of the read
// rules: empty text, the text up to the first NUL of a string value, or
// ERegistryException with its message; never a look past the data.
//
// Input, through FuzzedDataProvider: what goes wrong, the size the first query
// reports when it is off, the type, the value's name; the rest is the data.
#include "Require.h"
#include "serial/discovery/ERegistryException.h"
#include "serial/discovery/RegistryReader.h"
#include "testing/FakeRegistryBackend.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

const char Key[] = "hardware\\devicemap\\serialcomm";

enum class Trouble { None, SizeQueryFails, ReadFails, SizeChanges, kMaxValue = SizeChanges };

// The value's size as the first query sees it, before the value changes.
class ChangingRegistryBackend : public FakeRegistryBackend {
public:
    std::optional<DWORD> reportedSize;

    DWORD QueryValue(HKEY key, const std::string &name, DWORD *type, BYTE *data, DWORD &dataSize) override
    {
        const DWORD status = FakeRegistryBackend::QueryValue(key, name, type, data, dataSize);
        if (status == ERROR_SUCCESS && data == nullptr && reportedSize)
            dataSize = *reportedSize;
        return status;
    }
};

// What the rules say of the read: the text, or the exception's message.
struct Outcome {
    std::string text;
    std::optional<std::string> error;
};

Outcome Expected(Trouble trouble, DWORD firstSize, const RegistryValue &value)
{
    if (trouble == Trouble::SizeQueryFails || firstSize == 0)
        return {};
    if (trouble == Trouble::ReadFails || firstSize < value.data.size())
        return {{}, "Failed to get data for '" + value.name + "'"};
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ)
        return {{}, "Invalid data type for '" + value.name + "'"};
    return {std::string(value.data.begin(), std::find(value.data.begin(), value.data.end(), BYTE{0})), {}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const auto trouble = in.ConsumeEnum<Trouble>();
    const auto changedSize = in.ConsumeIntegralInRange<DWORD>(0, 4096);
    RegistryValue value;
    value.type = in.ConsumeIntegral<DWORD>();
    value.name = in.ConsumeRandomLengthString(64);
    // Value names come from the registry ended by a NUL, so they never hold one.
    value.name.erase(std::remove(value.name.begin(), value.name.end(), '\0'), value.name.end());
    value.data = in.ConsumeRemainingBytes<BYTE>();

    ChangingRegistryBackend backend;
    backend.AddValue(Key, value);
    if (trouble == Trouble::SizeQueryFails)
        backend.FailSizeQuery(value.name);
    if (trouble == Trouble::ReadFails)
        backend.FailRead(value.name);
    if (trouble == Trouble::SizeChanges)
        backend.reportedSize = changedSize;
    const DWORD firstSize = trouble == Trouble::SizeChanges ? changedSize : static_cast<DWORD>(value.data.size());

    RegistryReader reader(backend, HKEY_LOCAL_MACHINE);
    Require(reader.OpenKeyReadOnly(Key), "the key opens");
    Outcome outcome;
    try {
        outcome.text = reader.ReadString(value.name);
    } catch (const ERegistryException &e) {
        outcome.error = e.what();
    }
    const Outcome expected = Expected(trouble, firstSize, value);
    Require(outcome.error == expected.error, "the read raises the error the rules give, or none");
    Require(outcome.text == expected.text, "the text is the string value up to its first NUL");
    return 0;
}
