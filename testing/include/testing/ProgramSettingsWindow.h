#pragma once
// The program settings window: its controls under the object names its design
// gives them, and changing them as a user does.
#include "app/window/Controls.h"
#include "app/window/Morvik.h"
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/LogOptions.h"

#include <QDialogButtonBox>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

namespace SettingsControls {

inline constexpr Control<QComboBox> kView{"ViewBox"};
inline constexpr Control<QCheckBox> kTimestamps{"TimestampsBox"};
inline constexpr Control<QCheckBox> kLog{"LogBox"};
inline constexpr Control<QLineEdit> kLogFile{"LogFileEdit"};
inline constexpr Control<QToolButton> kLogFileChooser{"LogFileButton"};
inline constexpr Control<QComboBox> kLogFormat{"LogFormatBox"};
inline constexpr Control<QComboBox> kEnterSends{"EnterSendsBox"};
inline constexpr Control<QComboBox> kEncoding{"EncodingBox"};
inline constexpr Control<QComboBox> kTypingMode{"TypingModeBox"};
inline constexpr Control<QSpinBox> kHistorySize{"HistorySizeBox"};
inline constexpr Control<QCheckBox> kEscapes{"EscapesBox"};
inline constexpr Control<QDialogButtonBox> kButtons{"Buttons"};

} // namespace SettingsControls

// Opens "Настройка программы" from the menu, lets set change its controls and
// clicks "ОК"; false when no window opened.
bool ChangeProgramSettings(TForm_Morvik &form, const std::function<void(QWidget &settings)> &set);

// The log on, to file in format; or off.
bool TurnLogOn(TForm_Morvik &form, const QString &file, LogFormat format);
bool TurnLogOff(TForm_Morvik &form);
