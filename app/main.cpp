#include "app/Morvik.h"
#include "app/QtMessageBox.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The desktop matches the running window to the installed entry and icon by this name.
    QApplication::setApplicationName(QStringLiteral(MORVIK_APP_ID));
    QApplication::setDesktopFileName(QStringLiteral(MORVIK_APP_ID));
    QApplication app(argc, argv);
    InstallQtMessageBox();
    auto *form = new TForm_Morvik(TForm_Morvik::Environment{});
    // Closing the main window frees it and ends the program.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return app.exec();
}
