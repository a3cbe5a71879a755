#include "app/widgets/QtMessageBox.h"

#include "platform/CodePage1251.h"
#include "platform/MessageBox.h"

#include <QMessageBox>

namespace {

QString fromCp1251(LPCSTR text)
{
    return QString::fromStdString(Cp1251ToUtf8(text ? text : ""));
}

int ShowQtMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    QMessageBox box(type & MB_ICONERROR ? QMessageBox::Critical : QMessageBox::NoIcon, fromCp1251(caption),
                    fromCp1251(text), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("MessageBoxA"));
    // Modal for the whole program: while a failed connect still holds its device,
    // the window must not start another one. Timers go on ticking in exec().
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}

} // namespace

void InstallQtMessageBox()
{
    SetMessageBoxImpl(ShowQtMessageBox);
}
