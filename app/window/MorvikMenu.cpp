#include "app/window/Morvik.h"

#include "app/About/About.h"
#include "app/PortSettings/PortSettingsForm.h"
#include "app/ProgramSettings/ProgramSettings.h"
#include "app/entry/LineEntry.h"
#include "app/settings/ConfigFile.h"
#include "app/settings/RememberedPort.h"
#include "app/settings/StoredOptions.h"
#include "app/window/ReceiveLog.h"
#include "platform/CodePage1251.h"
#include "platform/MessageBox.h"

// The main menu's commands: the two settings windows, the about box and exit.

void TForm_Morvik::N1Click()
{
    TProgramSettingsForm form(consoleOptions_, logOptions_, typingOptions_, this);
    if (form.exec() != QDialog::Accepted)
        return;
    consoleOptions_ = form.consoleOptions();
    logOptions_ = form.logOptions();
    typingOptions_ = form.typingOptions();
    Memo1->setOptions(consoleOptions_);
    // The terminal view takes the keyboard.
    if (consoleOptions_.view == ConsoleView::Terminal)
        Memo1->setFocus();
    log_->setOptions(logOptions_, consoleOptions_.encoding);
    lineEntry_->setOptions(typingOptions_);
    StoreConsoleOptions(*config_, consoleOptions_);
    StoreLogOptions(*config_, logOptions_);
    StoreTypingOptions(*config_, typingOptions_);
    config_->save();
}

void TForm_Morvik::N2Click()
{
    // The user's ports are listed at once, the chosen port kept; the rest waits for the next Connect.
    const QByteArray chosen = ComboBox1->currentData().toByteArray();
    if (EditPortOptions(portOptions_, *config_, this) && FillPortList())
        SelectPortNamed(ComboBox1, chosen);
}

void TForm_Morvik::N3Click()
{
    // Built anew for every showing; its modal loop keeps this window's timers ticking.
    TAboutForm AboutForm;
    AboutForm.exec();
}

void TForm_Morvik::ReportUnsavedSettings()
{
    const std::string text = Utf8ToCp1251("Не удалось сохранить настройки в файле " + env_.configFile.toStdString() +
                                          ". Они будут действовать до закрытия программы.");
    const std::string title = Utf8ToCp1251(applicationTitle_.toStdString());
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void TForm_Morvik::N4Click()
{
    close();
}
