#pragma once
#include "terminal/keys/LineHistory.h"
#include "terminal/keys/LineHistorySaver.h"
#include "terminal/options/ConsoleOptions.h"
#include "terminal/options/TypingOptions.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QKeyEvent;
class QLineEdit;

// The entry field in line mode: the field edits a line as any line edit does,
// Enter (or "Отправить") sends it with its ending, ↑ and ↓ walk the lines sent
// before, and Ctrl with a key still sends its control byte at once. In key
// mode it stands aside for the key router. The field's tooltip says which mode
// is on; with escapes, a line that cannot be read shows red with the reason.
class LineEntry : public QObject {
public:
    // keyRouter is the field's filter of key mode. The console options, which
    // must outlive this, are read at every send.
    LineEntry(QLineEdit &field, QObject &keyRouter, const ConsoleOptions &console,
              std::function<void(const std::string &bytes)> send);
    ~LineEntry() override;

    // Switches the mode (the field starts empty in line mode and reads " " again
    // in key mode) and applies the history's size and escapes at once.
    void setOptions(const TypingOptions &options);
    bool lineMode() const { return options_.mode == TypingMode::Line; }
    // Sends the field's line, as Enter does.
    void sendLine();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool routeKey(QKeyEvent &key);
    void walk(bool older);
    // The field's look and tooltip for its mode and its line.
    void showState();

    QLineEdit &field_;
    QObject &keyRouter_;
    const ConsoleOptions &console_;
    std::function<void(const std::string &)> send_;
    TypingOptions options_;
    const QString normalStyle_;
    // Read from the disk the first time line mode is on.
    std::optional<LineHistory> history_;
    std::unique_ptr<LineHistorySaver> saver_;
};
