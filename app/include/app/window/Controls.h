#pragma once
// The main window's controls under the object names its design gives them,
// named for what each does, and the one way to find a control by its name.
// The README's code style says why the design's names stay.
#include "app/console/ConsolePane.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include <type_traits>

// A control by its object name and the class it is; it stands for a control of
// any class the named one derives from, and a bare name makes one.
template <typename Widget> struct Control {
    constexpr Control(const char *objectName) : name(objectName) {}
    template <typename Derived, typename = std::enable_if_t<std::is_convertible_v<Derived *, Widget *>>>
    constexpr Control(Control<Derived> derived) : name(derived.name)
    {
    }

    const char *name;
};

// Null when window holds no such control.
template <typename Widget> Widget *Find(const QObject &window, Control<Widget> control)
{
    return window.findChild<Widget *>(control.name);
}

namespace Controls {

// The terminal page.
inline constexpr Control<ConsolePane> kConsole{"Memo1"};
inline constexpr Control<QLineEdit> kEntry{"Edit1"};
inline constexpr Control<QPushButton> kConnect{"Button1"};
inline constexpr Control<QPushButton> kDisconnect{"Button2"};
inline constexpr Control<QPushButton> kSend{"Button3"};
inline constexpr Control<QPushButton> kClear{"Button4"};
// The keypad's digits 0 to 9, of which only 1 does anything.
inline constexpr Control<QPushButton> kKeypad[10] = {"Button6",  "Button7",  "Button8",  "Button9",  "Button10",
                                                     "Button11", "Button12", "Button13", "Button14", "Button15"};

// The settings page.
inline constexpr Control<QPushButton> kRefresh{"Button5"};
inline constexpr Control<QComboBox> kPort{"ComboBox1"};
inline constexpr Control<QComboBox> kSpeed{"ComboBox2"};
inline constexpr Control<QComboBox> kDataBits{"ComboBox3"};
inline constexpr Control<QComboBox> kParity{"ComboBox4"};
inline constexpr Control<QComboBox> kStopBits{"ComboBox5"};
inline constexpr Control<QCheckBox> kDtr{"CheckBox1"};
inline constexpr Control<QCheckBox> kRts{"CheckBox2"};
inline constexpr Control<QCheckBox> kCts{"CheckBox3"};
inline constexpr Control<QCheckBox> kDsr{"CheckBox4"};
inline constexpr Control<QCheckBox> kRing{"CheckBox5"};
inline constexpr Control<QCheckBox> kRlsd{"CheckBox6"};

// How the window is laid out.
inline constexpr Control<QTabWidget> kPages{"PageControl1"};
inline constexpr Control<QWidget> kTerminalPage{"TabSheet1"};
inline constexpr Control<QWidget> kSettingsPage{"TabSheet2"};
inline constexpr Control<QSplitter> kSplitter{"Splitter1"};
inline constexpr Control<QWidget> kSidePanel{"Panel2"};
inline constexpr Control<QGroupBox> kEntryGroup{"GroupBox1"};
inline constexpr Control<QGroupBox> kPortGroup{"GroupBox2"};
inline constexpr Control<QGroupBox> kKeypadGroup{"GroupBox3"};

// The menu's commands.
inline constexpr Control<QAction> kProgramSettings{"N1"};
inline constexpr Control<QAction> kPortSettings{"N2"};
inline constexpr Control<QAction> kHelp{"N3"};
inline constexpr Control<QAction> kExit{"N4"};

// The status bar's panels, left to right.
inline constexpr Control<QLabel> kPortPanel{"StatusPanel0"};
inline constexpr Control<QLabel> kSpeedPanel{"StatusPanel1"};
inline constexpr Control<QLabel> kKindPanel{"StatusPanel2"};
inline constexpr Control<QLabel> kRestPanel{"StatusPanel3"};

} // namespace Controls
