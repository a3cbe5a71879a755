#include "Morvik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TForm_Morvik form;
    form.show();
    return app.exec();
}
