/*
 * Runs an entry field in one of two modes: each key sent at once, or whole lines edited and sent
 * on Enter. A mode change swaps the event filter on the field, the key router for key mode and
 * this object for line mode. In line mode LineKeyOf sorts each key, which then edits the field,
 * sends bytes, sends the line or walks the history. The history and its saver are first made when
 * setOptions enters line mode, and the line methods rely on them.
 */
#include "app/entry/LineEntry.h"

#include "app/entry/EntryKeys.h"
#include "terminal/keys/LineHistoryFile.h"
#include "terminal/keys/LineKey.h"
#include "terminal/keys/SentLine.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString kMalformedStyle = QStringLiteral("background-color: #C00000; color: #FFFFFF;");

QString ModeText(const TypingOptions &options)
{
    if (options.mode == TypingMode::Key)
        return QStringLiteral("Передача по символу: каждая клавиша сразу уходит в порт");
    QString text = QStringLiteral("Передача по строке: Enter отправляет строку, ↑ и ↓ — строки, отправленные раньше "
                                  "(начало строки выбирает те, что с него начинаются), Ctrl с клавишей — её "
                                  "управляющий символ сразу");
    if (options.escapes)
        text += QStringLiteral(". В строке \\r \\n \\t \\\\ \\xHH — байты, строка «$ 1B 5B 41» — байты в "
                               "шестнадцатеричном виде");
    return text;
}

} // namespace

LineEntry::LineEntry(QLineEdit &field, QObject &keyRouter, const ConsoleOptions &console,
                     std::function<void(const std::string &bytes)> send)
    : field_(field), keyRouter_(keyRouter), console_(console), send_(std::move(send)), normalStyle_(field.styleSheet())
{
    // textEdited fires for the user's edits but not for setText, so a line put in by walk doesn't
    // end the walk.
    connect(&field_, &QLineEdit::textEdited, this, [this] {
        if (history_)
            history_->endWalk();
    });
    connect(&field_, &QLineEdit::textChanged, this, &LineEntry::showState);
    showState();
}

LineEntry::~LineEntry() = default;

void LineEntry::setOptions(const TypingOptions &options)
{
    const bool wasLine = lineMode();
    // Stored before the field's text changes below, because that change runs showState, which
    // reads the mode.
    options_ = options;
    // Read once, on first entering line mode; the history then survives a switch to key mode and
    // back.
    if (lineMode() && !history_) {
        history_.emplace(options_.historySize, ReadLineHistory(options_.historySize));
        saver_ = std::make_unique<LineHistorySaver>();
    }
    if (history_ && history_->limit() != options_.historySize) {
        history_->setLimit(options_.historySize);
        saver_->save(history_->lines());
    }
    if (lineMode() != wasLine) {
        if (lineMode()) {
            field_.removeEventFilter(&keyRouter_);
            field_.installEventFilter(this);
            field_.clear();
        } else {
            field_.removeEventFilter(this);
            field_.installEventFilter(&keyRouter_);
            field_.setText(QStringLiteral(" "));
            field_.setCursorPosition(0);
        }
    }
    // Needed even when the text stayed the same, since the escapes option alone can change the tip
    // and the style.
    showState();
}

void LineEntry::sendLine()
{
    if (field_.isReadOnly())
        return;
    const std::string line = field_.text().toStdString();
    const EscapedLine sent = SentLineBytes(line, console_, options_.escapes);
    // A malformed line is neither sent nor cleared, so the user can correct it.
    if (!sent.problem.empty())
        return;
    send_(sent.bytes);
    // The history takes the line as typed, not the bytes sent, so its escapes can be edited when
    // it is recalled.
    history_->add(line);
    saver_->save(history_->lines());
    field_.clear();
}

bool LineEntry::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return routeKey(*static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

// Qt offers a key first as ShortcutOverride, where accepting it keeps shortcuts from taking it,
// and then as KeyPress. One keystroke can therefore come through twice, and only the press may
// act.
bool LineEntry::routeKey(QKeyEvent &key)
{
    const LineKey line = LineKeyOf(TypedKeyOf(key), console_);
    const bool press = key.type() == QEvent::KeyPress;
    switch (line.action) {
    case LineKeyAction::Edit:
        return false;
    case LineKeyAction::System:
        // Keys with Alt go to the window's shortcuts first; one that none takes types nothing.
        if (!press || key.text().isEmpty())
            return false;
        break;
    case LineKeyAction::SendNow:
        // Claimed ahead of any shortcut, so Ctrl+C stops a program on the device instead of copying.
        if (press)
            send_(line.bytes);
        break;
    case LineKeyAction::SendLine:
    case LineKeyAction::Older:
    case LineKeyAction::Newer:
        // Not claimed at the override stage, so a window shortcut on these keys would win.
        if (!press)
            return false;
        if (line.action == LineKeyAction::SendLine)
            sendLine();
        else
            walk(line.action == LineKeyAction::Older);
        break;
    }
    key.accept();
    return true;
}

void LineEntry::walk(bool older)
{
    if (field_.isReadOnly())
        return;
    // Going older passes the field's present text along; with no line to show, the field stays as
    // it is.
    const std::optional<std::string> shown = older ? history_->older(field_.text().toStdString()) : history_->newer();
    if (shown)
        field_.setText(QString::fromStdString(*shown));
}

void LineEntry::showState()
{
    QString problem;
    // The same conversion as in sendLine, so with escapes on, the field is marked exactly when
    // Enter would refuse the line.
    if (lineMode() && options_.escapes)
        problem = QString::fromStdString(SentLineBytes(field_.text().toStdString(), console_, true).problem);
    // Set only when it changes: a style sheet set anew restyles the field.
    const QString style = problem.isEmpty() ? normalStyle_ : kMalformedStyle;
    if (field_.styleSheet() != style)
        field_.setStyleSheet(style);
    const QString tip = problem.isEmpty() ? ModeText(options_) : problem;
    if (field_.toolTip() != tip)
        field_.setToolTip(tip);
}
