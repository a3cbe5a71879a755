/*
 * Keeps settings as words, flags and lists in an INI file, or in memory when the path is empty.
 * The typed reads and writes all pass through value and setValue, which pick the store, so callers
 * need not know which one is in use. save syncs the file and reports an access failure at most
 * once in the object's life.
 */
#include "app/settings/ConfigFile.h"

#include <QDir>
#include <QStandardPaths>

QString ConfigFile::DefaultPath()
{
    // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config when that is unset or relative.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/morvik/morvik.conf");
}

ConfigFile::ConfigFile(const QString &path, std::function<void()> reportUnsaved)
    : reportUnsaved_(std::move(reportUnsaved))
{
    if (!path.isEmpty())
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

ConfigFile::~ConfigFile() = default;

QString ConfigFile::word(const QString &key, std::string_view fallback) const
{
    // The view need not end in a zero, so its length goes along.
    const QString defaultWord = QString::fromUtf8(fallback.data(), static_cast<qsizetype>(fallback.size()));
    const QVariant value = this->value(key);
    // A value with a comma reads back as a list, which no word is.
    if (value.typeId() != QMetaType::QString)
        return defaultWord;
    return value.toString();
}

bool ConfigFile::flag(const QString &key, bool fallback) const
{
    // Only the exact words count: a missing key, "True" or "1" gives the fallback.
    const QString value = word(key, "");
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return fallback;
}

QStringList ConfigFile::list(const QString &key) const
{
    const QVariant value = this->value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    // An INI file reads a one-entry list back as a plain string, so that becomes a list of one.
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        return {value.toString()};
    return {};
}

void ConfigFile::setWord(const QString &key, std::string_view word)
{
    setValue(key, QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
}

void ConfigFile::setFlag(const QString &key, bool value)
{
    setWord(key, value ? "true" : "false");
}

void ConfigFile::setList(const QString &key, const QStringList &values)
{
    setValue(key, values);
}

QVariant ConfigFile::value(const QString &key) const
{
    return settings_ ? settings_->value(key) : memory_.value(key);
}

void ConfigFile::setValue(const QString &key, const QVariant &value)
{
    if (settings_)
        settings_->setValue(key, value);
    else
        memory_.insert(key, value);
}

void ConfigFile::save()
{
    if (!settings_)
        return;
    settings_->sync();
    if (settings_->status() != QSettings::AccessError || reported_)
        return;
    // Set before the callback runs, so a save made from within it cannot report again.
    reported_ = true;
    if (reportUnsaved_)
        reportUnsaved_();
}
