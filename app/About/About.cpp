#include "app/About/About.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

// The picture sits in a static library, whose resources register only when asked.
static void RegisterPicture()
{
    Q_INIT_RESOURCE(About);
}

TAboutForm::TAboutForm(QWidget *parent) : QDialog(parent)
{
    RegisterPicture();
    setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(800, 400);
    // Each label takes the size of its caption; the stored sizes are the designer's.
    for (QLabel *label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7})
        label->adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutForm::keyPressEvent(QKeyEvent *event)
{
    // A dialog closes on Escape by default; this one has no key of its own.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
