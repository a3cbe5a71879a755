/*
 * Asks the user for one existing file, starting in /dev, and returns its path, or an empty string
 * on cancel. Symbolic links are returned as chosen, not as their targets.
 */
#include "app/PortSettings/PortFileChooser.h"

#include <QDir>
#include <QFileDialog>

QString ChoosePortFile(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Выбор порта"), QStringLiteral("/dev"), QStringLiteral("Все файлы (*)"));
    // A platform's dialog may hide device files; Qt's own shows what the filter lets through.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontResolveSymlinks);
    // Device nodes count as system entries in Qt, so without QDir::System the list would leave
    // them out.
    dialog.setFilter(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Файл:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Выбрать"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
