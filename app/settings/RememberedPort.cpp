/*
 * Saves the port and line settings chosen in the lists and selects them again on a later run. The
 * port is matched by the raw name in its item data, the four line settings by their shown text. A
 * stored choice that is no longer offered leaves its list as it was.
 */
#include "app/settings/RememberedPort.h"

#include "app/settings/ConfigFile.h"
#include "app/widgets/ComboIndex.h"

#include <QComboBox>

#include <array>

namespace {

const QString kDeviceKey = QStringLiteral("port/device");

struct KeyedList {
    QString key;
    QComboBox *list;
};

// The line-setting lists with their keys.
std::array<KeyedList, 4> LineLists(const PortLists &lists)
{
    return {{{QStringLiteral("port/speed"), lists.speed},
             {QStringLiteral("port/dataBits"), lists.dataBits},
             {QStringLiteral("port/parity"), lists.parity},
             {QStringLiteral("port/stopBits"), lists.stopBits}}};
}

// The chosen entry's text, as Connect takes it: empty for a text typed by hand.
QString ChosenText(const QComboBox *list)
{
    const int index = SelectedIndex(list);
    return index < 0 ? QString() : list->itemText(index);
}

} // namespace

void RememberPortChoice(ConfigFile &config, const PortLists &lists)
{
    const int port = SelectedIndex(lists.port);
    // A typed text that matches no entry is stored as an empty name, which SelectPortNamed turns
    // down when restoring.
    config.setWord(kDeviceKey, port < 0 ? std::string() : lists.port->itemData(port).toByteArray().toStdString());
    for (const KeyedList &keyed : LineLists(lists))
        config.setWord(keyed.key, ChosenText(keyed.list).toStdString());
    config.save();
}

bool RestorePortChoice(const ConfigFile &config, const PortLists &lists)
{
    const bool portFound = SelectPortNamed(lists.port, config.word(kDeviceKey, "").toUtf8());
    // The line settings come back even when the port is gone; the result speaks of the port alone.
    for (const KeyedList &keyed : LineLists(lists)) {
        const QString text = config.word(keyed.key, "");
        const int index = text.isEmpty() ? -1 : keyed.list->findText(text, Qt::MatchExactly);
        if (index >= 0)
            keyed.list->setCurrentIndex(index);
    }
    return portFound;
}

bool SelectPortNamed(QComboBox *ports, const QByteArray &name)
{
    const int index = name.isEmpty() ? -1 : ports->findData(name);
    if (index >= 0)
        ports->setCurrentIndex(index);
    return index >= 0;
}
