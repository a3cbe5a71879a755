#include "app/Morvik.h"
#include "app/QtMessageBox.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallQtMessageBox();
    auto *form = new TForm_Morvik(TForm_Morvik::Environment{});
    // Closing the main window frees it and ends the program.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return app.exec();
}
