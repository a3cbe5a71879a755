/*
 * Writes the bytes unchanged to morvik.conf; folder must stay declared before path, whose
 * initialiser uses it.
 */
#include "testing/SettingsFile.h"

#include <QFile>

SettingsFile::SettingsFile(const QByteArray &contents) : path(folder.filePath(QStringLiteral("morvik.conf")))
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
}
