#pragma once
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <string_view>

// The program's settings file, morvik.conf in INI form. Every read takes a
// fallback, given back for a missing or malformed value. A file that cannot be
// written keeps what was set for this run and reports it once.
class ConfigFile {
public:
    // $XDG_CONFIG_HOME/morvik/morvik.conf, or ~/.config/morvik/morvik.conf.
    static QString DefaultPath();

    // An empty path keeps the settings in memory only, starting from none.
    explicit ConfigFile(const QString &path, std::function<void()> reportUnsaved = {});
    ~ConfigFile();

    // key is "group/name".
    QString word(const QString &key, std::string_view fallback) const;
    // Only "true" and "false" count.
    bool flag(const QString &key, bool fallback) const;
    // A list of strings; a value that is not one gives the empty list.
    QStringList list(const QString &key) const;

    void setWord(const QString &key, std::string_view word);
    void setFlag(const QString &key, bool value);
    void setList(const QString &key, const QStringList &values);

    // Writes what was set. The first write that fails is reported; the values
    // stay for this run either way.
    void save();

private:
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> settings_;
    QVariantMap memory_;
    std::function<void()> reportUnsaved_;
    bool reported_ = false;
};
