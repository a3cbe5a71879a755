#include "app/widgets/QtMessageBox.h"

#include "platform/CodePage1251.h"
#include "platform/MessageBox.h"

#include <QMessageBox>
#include <QTimer>

#include <chrono>

namespace {

QString fromCp1251(LPCSTR text)
{
    return QString::fromStdString(Cp1251ToUtf8(text ? text : ""));
}

int ShowQtMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type, DWORD milliseconds)
{
    QMessageBox box(type & MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon, fromCp1251(caption),
                    fromCp1251(text), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MessageBoxA"));
    // Modal for the whole program: while a failed connect still holds its device,
    // the window must not start another one. Timers go on ticking in exec().
    box.setWindowModality(Qt::ApplicationModal);
    bool timedOut = false;
    if (milliseconds != INFINITE)
        QTimer::singleShot(std::chrono::milliseconds(milliseconds), &box, [&box, &timedOut] {
            timedOut = true;
            box.done(QMessageBox::Ok);
        });
    box.exec();
    return timedOut ? MB_TIMEDOUT : IDOK;
}

} // namespace

void InstallQtMessageBox()
{
    SetMessageBoxImpl(ShowQtMessageBox);
}
