#pragma once
// The port and line settings chosen at the last successful Connect, kept in
// [port] under device, speed, dataBits, parity and stopBits: the port by its
// name, the others by the text of their entry, so that a file edited by hand
// reads as it looks and a value no list holds is simply not taken.
class ConfigFile;
class QByteArray;
class QComboBox;

// The five lists of the settings page.
struct PortLists {
    QComboBox *port;
    QComboBox *speed;
    QComboBox *dataBits;
    QComboBox *parity;
    QComboBox *stopBits;
};

// Sets the five keys from the entries the lists have chosen (empty where none
// is) and saves the file.
void RememberPortChoice(ConfigFile &config, const PortLists &lists);

// Selects the remembered entry in each list that holds it; a list that does
// not keeps its selection. Returns whether the remembered port was selected.
bool RestorePortChoice(const ConfigFile &config, const PortLists &lists);

// Selects the port list's entry with this name, if it has one; says whether it had.
bool SelectPortNamed(QComboBox *ports, const QByteArray &name);
