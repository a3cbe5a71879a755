/*
 * Works the settings window from inside its modal loop: the menu action opens it, set changes the
 * controls once it is visible, and a click on OK closes the round. Turning the log on or off is
 * one such round.
 */
#include "testing/ProgramSettingsWindow.h"

#include "testing/AnswerWhatOpens.h"

#include <QPushButton>
#include <QTest>

using namespace SettingsControls;

bool ChangeProgramSettings(TForm_Morvik &form, const std::function<void(QWidget &settings)> &set)
{
    const auto open = [&form] { Find(form, Controls::kProgramSettings)->trigger(); };
    return AnswerWhatOpens(Opens::ModalBox, open, [&](QWidget *settings) {
        set(*settings);
        QTest::mouseClick(Find(*settings, kButtons)->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
}

bool TurnLogOn(TForm_Morvik &form, const QString &file, LogFormat format)
{
    return ChangeProgramSettings(form, [&](QWidget &settings) {
        Find(settings, kLog)->setChecked(true);
        Find(settings, kLogFile)->setText(file);
        // Relies on the order of the items in the box: index 0 stands for LogFormat::Raw, index 1
        // for any other format.
        Find(settings, kLogFormat)->setCurrentIndex(format == LogFormat::Raw ? 0 : 1);
    });
}

bool TurnLogOff(TForm_Morvik &form)
{
    return ChangeProgramSettings(form, [](QWidget &settings) { Find(settings, kLog)->setChecked(false); });
}
