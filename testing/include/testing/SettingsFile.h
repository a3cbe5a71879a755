#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A settings file a user wrote by hand, in a folder of its own that goes
// with it.
struct SettingsFile {
    explicit SettingsFile(const QByteArray &contents);

    QTemporaryDir folder;
    QString path;
};
