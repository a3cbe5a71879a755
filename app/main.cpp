#include "app/settings/ConfigFile.h"
#include "app/widgets/QtMessageBox.h"
#include "app/widgets/QtTranslations.h"
#include "app/window/EndSignals.h"
#include "app/window/Morvik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The desktop matches the running window to the installed entry and icon by this name.
    QApplication::setApplicationName(QStringLiteral(MORVIK_APP_ID));
    QApplication::setDesktopFileName(QStringLiteral(MORVIK_APP_ID));
    QApplication app(argc, argv);
    InstallQtMessageBox();
    InstallQtTranslations();
    TForm_Morvik::Environment environment;
    environment.configFile = ConfigFile::DefaultPath();
    auto *form = new TForm_Morvik(std::move(environment));
    // Closing the main window frees it and ends the program.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    // A signal to end is "Выход" confirmed; any box still open ends with it.
    EndSignals ends;
    QObject::connect(&ends, &EndSignals::received, form, [form] {
        form->EndWithoutAsking();
        QCoreApplication::exit(0);
    });
    return app.exec();
}
