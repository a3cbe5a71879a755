// Renders the main window on the offscreen platform into a PNG, for the README
// and for the About picture: morvik-snapshot OUTPUT.png [settings]
#include "app/window/Morvik.h"

#include <QApplication>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [settings]\n", argv[0]);
        return 2;
    }
    TForm_Morvik form(TForm_Morvik::Environment{{}, 0});
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("settings"))
        form.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    form.show();
    app.processEvents();
    return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
