/*
 * Opens the main window on a substitute registry that lists a single port, clicks connect and
 * hands the window over once its timer runs.
 */
#include "BenchWindow.h"

#include "platform/CodePage1251.h"
#include "app/ConsolePane.h"
#include "serial/discovery/SerialCommKey.h"
#include "serial/discovery/SnapshotRegistryBackend.h"

#include <QCoreApplication>

#include <stdexcept>

const QByteArray kFirstLine = QByteArray::fromStdString(Utf8ToCp1251("Окно для вывода данных.\r\n"));

namespace {

class OnePortRegistry : public SnapshotRegistryBackend {
public:
    explicit OnePortRegistry(std::string port) : port_(std::move(port)) {}

protected:
    std::optional<std::vector<RegistryValue>> LoadKey(HKEY root, const std::string &subKey) override
    {
        // Any other key is reported as absent, so the given port is the only one this registry
        // offers.
        if (root != HKEY_LOCAL_MACHINE || subKey != SerialCommKey)
            return std::nullopt;
        // REG_SZ data carries its terminating zero, which the string's own size would leave out.
        const std::string data = port_ + '\0';
        return std::vector<RegistryValue>{{"Serial0", REG_SZ, std::vector<BYTE>(data.begin(), data.end())}};
    }

private:
    std::string port_;
};

} // namespace

std::unique_ptr<TForm_Morvik> connectedWindow(const std::string &port)
{
    // The lambda holds its own copy of port, so it stays valid after this function returns.
    auto form = std::make_unique<TForm_Morvik>(
        TForm_Morvik::Environment{[port] { return std::make_unique<OnePortRegistry>(port); }, 0});
    form->show();
    form->Button1Click();
    QCoreApplication::processEvents();
    // The click's outcome is read from the timer: if it is not active, the connect failed.
    if (!form->Timer1->isActive())
        throw std::runtime_error("connect failed on " + port);
    return form;
}

ConsolePane *consoleOf(TForm_Morvik &form)
{
    // Looked up by object name; the result is null if no such child exists, and the form keeps
    // ownership.
    return form.findChild<ConsolePane *>("Memo1");
}
