/*
 * Carries four option structs to and from the settings store, with a Load and a Store function for
 * each that must agree on their keys. Enums travel as words from a table, flags as true or false,
 * and numbers as decimal text. A missing enum or flag takes the struct's default, while a missing
 * number reaches its parser as an empty word.
 */
#include "app/settings/StoredOptions.h"

#include "app/settings/ConfigFile.h"
#include "terminal/port/ExtraPortPath.h"

#include <string>

namespace {

// The fallback serves twice: its word stands in for a missing key, and the value itself is handed
// to ValueOfWord.
template <typename Value, std::size_t N>
Value LoadWord(const ConfigFile &config, const char *key, const SettingWord<Value> (&table)[N], Value fallback)
{
    // The view below points into this array, which therefore has to be a named local that outlives
    // the call.
    const QByteArray word = config.word(QLatin1String(key), WordOfValue(table, fallback)).toUtf8();
    return ValueOfWord(table, std::string_view(word.constData(), static_cast<std::size_t>(word.size())), fallback);
}

// A key needs the same table here as in LoadWord, or its word may not be recognised on the next
// load.
template <typename Value, std::size_t N>
void StoreWord(ConfigFile &config, const char *key, const SettingWord<Value> (&table)[N], Value value)
{
    config.setWord(QLatin1String(key), WordOfValue(table, value));
}

} // namespace

PortOptions LoadPortOptions(const ConfigFile &config)
{
    // Fallbacks come from a default-built struct, so a default changed there takes effect here
    // without an edit.
    const PortOptions defaults;
    PortOptions options;
    options.flowControl = LoadWord(config, "port/flowControl", kFlowControlWords, defaults.flowControl);
    options.linesAtConnect = LoadWord(config, "port/linesAtConnect", kLinesAtConnectWords, defaults.linesAtConnect);
    options.reconnect = config.flag(QStringLiteral("port/reconnect"), defaults.reconnect);
    std::vector<std::string> paths;
    for (const QString &path : config.list(QStringLiteral("port/extraPorts")))
        paths.push_back(path.toStdString());
    // The list goes through TakenExtraPorts instead of being used as read, as the file can be
    // edited by hand.
    options.extraPorts = TakenExtraPorts(paths);
    options.remember = config.flag(QStringLiteral("port/remember"), defaults.remember);
    // The empty fallback leaves it to BreakMsOfWord alone what a missing value becomes.
    const QByteArray breakMs = config.word(QStringLiteral("port/breakMs"), "").toUtf8();
    options.breakMs = BreakMsOfWord(std::string_view(breakMs.constData(), static_cast<std::size_t>(breakMs.size())));
    // The send/ group is shared: the two delays and the line ending belong to the port options,
    // while mode, historySize and escapes are kept by the typing options.
    const QByteArray charDelay = config.word(QStringLiteral("send/charDelayMs"), "").toUtf8();
    options.send.charDelayMs = SendDelayMsOfWord(charDelay.toStdString());
    const QByteArray lineDelay = config.word(QStringLiteral("send/lineDelayMs"), "").toUtf8();
    options.send.lineDelayMs = SendDelayMsOfWord(lineDelay.toStdString());
    options.send.lineEnding = LoadWord(config, "send/lineEnding", kLineEndingWords, defaults.send.lineEnding);
    return options;
}

// The Store functions only set values; ConfigFile::save is what syncs the file and reports a
// failed write.
void StorePortOptions(ConfigFile &config, const PortOptions &options)
{
    StoreWord(config, "port/flowControl", kFlowControlWords, options.flowControl);
    StoreWord(config, "port/linesAtConnect", kLinesAtConnectWords, options.linesAtConnect);
    config.setFlag(QStringLiteral("port/reconnect"), options.reconnect);
    QStringList paths;
    for (const std::string &path : options.extraPorts)
        paths.append(QString::fromStdString(path));
    // An empty list is written too, so ports the user removed do not return on the next load.
    config.setList(QStringLiteral("port/extraPorts"), paths);
    config.setFlag(QStringLiteral("port/remember"), options.remember);
    config.setWord(QStringLiteral("port/breakMs"), std::to_string(options.breakMs));
    config.setWord(QStringLiteral("send/charDelayMs"), std::to_string(options.send.charDelayMs));
    config.setWord(QStringLiteral("send/lineDelayMs"), std::to_string(options.send.lineDelayMs));
    StoreWord(config, "send/lineEnding", kLineEndingWords, options.send.lineEnding);
}

ConsoleOptions LoadConsoleOptions(const ConfigFile &config)
{
    const ConsoleOptions defaults;
    ConsoleOptions options;
    options.view = LoadWord(config, "console/view", kConsoleViewWords, defaults.view);
    options.timestamps = config.flag(QStringLiteral("console/timestamps"), defaults.timestamps);
    options.enterSends = LoadWord(config, "console/enterSends", kEnterSendsWords, defaults.enterSends);
    // The window gives this encoding to the log as well, so there is no such key under log/.
    options.encoding = LoadWord(config, "console/encoding", kTextEncodingWords, defaults.encoding);
    return options;
}

void StoreConsoleOptions(ConfigFile &config, const ConsoleOptions &options)
{
    StoreWord(config, "console/view", kConsoleViewWords, options.view);
    config.setFlag(QStringLiteral("console/timestamps"), options.timestamps);
    StoreWord(config, "console/enterSends", kEnterSendsWords, options.enterSends);
    StoreWord(config, "console/encoding", kTextEncodingWords, options.encoding);
}

LogOptions LoadLogOptions(const ConfigFile &config)
{
    const LogOptions defaults;
    LogOptions options;
    options.enabled = config.flag(QStringLiteral("log/enabled"), defaults.enabled);
    // The struct holds the path as UTF-8: toStdString encodes it so, and setWord decodes it the
    // same way.
    options.file = config.word(QStringLiteral("log/file"), defaults.file).toStdString();
    options.format = LoadWord(config, "log/format", kLogFormatWords, defaults.format);
    return options;
}

void StoreLogOptions(ConfigFile &config, const LogOptions &options)
{
    config.setFlag(QStringLiteral("log/enabled"), options.enabled);
    config.setWord(QStringLiteral("log/file"), options.file);
    StoreWord(config, "log/format", kLogFormatWords, options.format);
}

TypingOptions LoadTypingOptions(const ConfigFile &config)
{
    const TypingOptions defaults;
    TypingOptions options;
    options.mode = LoadWord(config, "send/mode", kTypingModeWords, defaults.mode);
    const QByteArray historySize = config.word(QStringLiteral("send/historySize"), "").toUtf8();
    // The parser sees the stored text as it stands, so the bounds on the size are its concern and
    // not this function's.
    options.historySize =
        HistorySizeOfWord(std::string_view(historySize.constData(), static_cast<std::size_t>(historySize.size())));
    options.escapes = config.flag(QStringLiteral("send/escapes"), defaults.escapes);
    return options;
}

void StoreTypingOptions(ConfigFile &config, const TypingOptions &options)
{
    StoreWord(config, "send/mode", kTypingModeWords, options.mode);
    config.setWord(QStringLiteral("send/historySize"), std::to_string(options.historySize));
    config.setFlag(QStringLiteral("send/escapes"), options.escapes);
}
