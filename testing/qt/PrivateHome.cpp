#include "testing/PrivateHome.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

bool Writable(const QString &folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

void PointInto(const QTemporaryDir &home, const char *variable, const QString &folder)
{
    const QString path = QDir::cleanPath(home.filePath(folder));
    if (!QDir().mkpath(path))
        qFatal("cannot make %s", qPrintable(path));
    qputenv(variable, QFile::encodeName(path));
}

} // namespace

void UsePrivateHome()
{
    // A TMPDIR that cannot be written is the runner's own: the home goes to
    // /tmp then, and the test's temporary folders into the home.
    const bool temporaryWritable = Writable(QDir::tempPath());
    static QTemporaryDir home((temporaryWritable ? QDir::tempPath() : QStringLiteral("/tmp")) +
                              QStringLiteral("/morvik-test-home-XXXXXX"));
    if (!home.isValid())
        qFatal("no home of the test's own: %s", qPrintable(home.errorString()));
    PointInto(home, "HOME", QStringLiteral("."));
    PointInto(home, "XDG_CONFIG_HOME", QStringLiteral(".config"));
    PointInto(home, "XDG_CACHE_HOME", QStringLiteral(".cache"));
    if (!temporaryWritable)
        PointInto(home, "TMPDIR", QStringLiteral("tmp"));
}
