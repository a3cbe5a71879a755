/*
 * Builds the terminal view, feeds it, paints it and sends what it and the user have to say. That
 * terminal_ is set is itself the mode: the pane's other handlers test it to choose a view, while
 * feedTerminal(), terminalRows() and others here use it unchecked and need showTerminal(true, ...)
 * first. Typed keys, pastes, the size report and the terminal's own answers all leave through
 * sendToDevice(). The top line depends on how many rows fit and on the last scroll, so it is asked
 * for anew at each use.
 */
#include "app/console/ConsolePane.h"

#include "app/console/ConsoleMenu.h"
#include "app/console/ConsoleScrollBar.h"
#include "app/console/TerminalKeys.h"
#include "app/console/TerminalRepaint.h"
#include "app/console/TerminalView.h"
#include "app/entry/EntryKeys.h"
#include "terminal/keys/KeyBytes.h"
#include "terminal/pacing/FramePacer.h"
#include "terminal/screen/PastedText.h"
#include "terminal/screen/TerminalTypedBytes.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

// The pane's terminal view: the bytes go through the terminal, the keys to
// the device, and the view's rows are the terminal's cells.

void ConsolePane::showTerminal(bool on, bool encodingChanged)
{
    menu_->reportSizeAction()->setVisible(on);
    if (!on) {
        if (terminal_) {
            terminal_.reset();
            terminalRepaint_.reset();
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // An empty range also brings the value back to 0, so no sideways offset outlives the
            // terminal.
            horizontalScrollBar()->setRange(0, 0);
        }
        return;
    }
    // A new encoding falls through: the terminal is built again and reads the stored bytes from
    // the start.
    if (terminal_ && !encodingChanged)
        return;
    terminal_ = std::make_unique<TerminalView>(options_.encoding);
    terminalRepaint_ = std::make_unique<TerminalRepaint>();
    terminal_->setFont(font());
    // Fitted before the replay, so that the stored bytes are read by a terminal already at the
    // pane's size.
    fitTerminal();
    terminal_->replay(store_);
    viewport()->update();
}

void ConsolePane::replayTerminal()
{
    if (!terminal_)
        return;
    // Without the clear, the replayed bytes would come after what the terminal already holds.
    terminal_->clear();
    terminal_->replay(store_);
    viewport()->update();
}

// A flood is read on the terminal's own thread meanwhile: its answers go out
// with the next frame, which waits for it.
void ConsolePane::feedTerminal(const QByteArray &bytes)
{
    terminal_->feed(bytes.constData(), std::size_t(bytes.size()), options_.encoding);
    if (terminal_->reading())
        framePaint_->request();
    else
        sendToDevice({});
}

// The answers to what the device asked before go out first.
void ConsolePane::sendToDevice(const std::string &bytes)
{
    // Called with no bytes, this sends just the waiting answers, and with none waiting it emits
    // nothing.
    const std::string sent = terminal_->takeReplies() + bytes;
    if (!sent.empty())
        emit terminalSends(QByteArray::fromStdString(sent));
}

int ConsolePane::terminalRows() const
{
    // Only whole rows count: a height of 410 with rows of 20 gives 20. A pane lower than one row
    // still counts as one, so that paging and the scroll bar have a step.
    return std::max(1, viewport()->height() / terminal_->rowHeight());
}

QPoint ConsolePane::terminalOrigin() const
{
    // Painting and mouse hits share this origin, so a click finds the cell drawn there even when
    // scrolled across.
    return QPoint(kMargin - horizontalScrollBar()->value(), 0);
}

void ConsolePane::fitTerminal()
{
    terminal_->setFont(font());
    terminal_->fit(viewport()->size() - QSize(2 * kMargin, 0));
    // A pane narrower than the terminal scrolls across, as the hex view does.
    const int width = terminal_->rowsWidth() + 2 * kMargin;
    setHorizontalScrollBarPolicy(width > viewport()->width() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QScrollBar &across = *horizontalScrollBar();
    // The range is what hangs over: a width of 900 in a viewport of 700 scrolls from 0 to 200.
    across.setRange(0, std::max(0, width - viewport()->width()));
    across.setPageStep(std::max(1, viewport()->width()));
    across.setSingleStep(std::max(1, int(terminal_->cellWidth())));
    viewport()->update();
}

void ConsolePane::syncTerminalScrollBar()
{
    // Moving the bar calls scrollContentsBy(), which would scroll the terminal in turn; the flag
    // stops it there.
    syncingScrollBar_ = true;
    const int rows = terminalRows();
    scrollBar_->setView(int(terminal_->endTop(rows)), rows, int(terminal_->topLine(rows)));
    syncingScrollBar_ = false;
}

void ConsolePane::paintTerminalFrame()
{
    // This comes first because taking the answers waits for a flood still being read; the bar and
    // the top line then match the bytes the frame shows.
    sendToDevice({});
    syncTerminalScrollBar();
    terminalRepaint_->paintFrame(*viewport(), *terminal_, terminal_->topLine(terminalRows()), terminalOrigin());
}

void ConsolePane::paintTerminal(QPaintEvent *event)
{
    syncTerminalScrollBar();
    const std::size_t top = terminal_->topLine(terminalRows());
    terminalRepaint_->paintBegins(*viewport(), event->region(), *terminal_, top, terminalOrigin());
    QPainter painter(viewport());
    // Rect by rect, so that a frame's few rows are all that is drawn.
    for (const QRect &rect : event->region()) {
        painter.setClipRect(rect);
        painter.fillRect(rect, palette().color(QPalette::Base));
        terminal_->paint(painter, palette(), terminalOrigin(), top, rect);
    }
    // Ended by hand, so that no painter is open on the viewport during the call below.
    painter.end();
    ReadableViewShown(*this);
}

VisibleText ConsolePane::visibleTerminalText()
{
    if (!terminal_)
        return {};
    const int rows = terminalRows();
    return VisibleLinesText(terminal_->screen(), terminal_->topLine(rows), std::size_t(rows));
}

const TerminalScreen *ConsolePane::terminalScreen() const
{
    return terminal_ ? &terminal_->screen() : nullptr;
}

QAction *ConsolePane::reportSizeAction() const
{
    return menu_->reportSizeAction();
}

void ConsolePane::reportTerminalSize()
{
    if (!terminal_)
        return;
    const TerminalScreen &screen = terminal_->screen();
    // The size goes out as a typed command, such as "stty rows 24 cols 80" and the Enter bytes, so
    // it takes effect only where a shell reads it.
    sendToDevice("stty rows " + std::to_string(screen.rows()) + " cols " + std::to_string(screen.cols()) +
                 EnterBytes(options_.enterSends));
}

void ConsolePane::pasteIntoTerminal()
{
    // UCS-4 gives one element for each code point, so a character outside the basic plane isn't
    // split into surrogates.
    const QList<uint> text = QApplication::clipboard()->text().toUcs4();
    const std::string bytes = PastedBytes(std::u32string(text.begin(), text.end()), options_.encoding);
    if (!bytes.empty())
        sendToDevice(terminal_->screen().pasteBytes(bytes));
}

void ConsolePane::terminalKeyPress(QKeyEvent *event)
{
    // The keypad flag is dropped because the modifiers are compared for equality below; with it,
    // Shift and the keypad's PgUp would not match. Ctrl+C without Shift matches nothing here and
    // goes on to the device.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    if (ctrlShift && event->key() == Qt::Key_C) {
        copy();
        return;
    }
    if (ctrlShift && event->key() == Qt::Key_V) {
        pasteIntoTerminal();
        return;
    }
    // Shift with PgUp or PgDn leafs through the scrollback, as terminals do.
    if (modifiers == Qt::ShiftModifier && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        terminal_->scrollBy(event->key() == Qt::Key_PageUp ? -terminalRows() : terminalRows(), terminalRows());
        viewport()->update();
        return;
    }
    const std::optional<TerminalKey> key = TerminalKeyOf(*event);
    const std::string bytes = key ? terminal_->screen().keyBytes(*key, TerminalModifiersOf(*event))
                                  : TerminalTypedBytes(TypedKeyOf(*event), options_);
    // A key that yields no bytes leaves the scroll place as it is; only one that sends something
    // brings the view back to the end.
    if (bytes.empty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    terminal_->followEnd();
    sendToDevice(bytes);
    viewport()->update();
}

void ConsolePane::terminalMouse(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint() - terminalOrigin();
    const std::size_t top = terminal_->topLine(terminalRows());
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
        terminal_->beginSelection(terminal_->cellAt(point, top));
    } else if (event->type() == QEvent::MouseMove && (event->buttons() & Qt::LeftButton)) {
        if (event->position().y() < 0)
            terminal_->scrollBy(-1, terminalRows());
        else if (event->position().y() >= viewport()->height())
            terminal_->scrollBy(1, terminalRows());
        // The top line is asked for again, since the scroll above may have moved it and the
        // earlier value would select a row off.
        terminal_->extendSelection(terminal_->cellAt(point, terminal_->topLine(terminalRows())));
    }
    viewport()->update();
}

// In the terminal view every key goes to the device: Tab too, and the
// window's shortcuts give way.
bool ConsolePane::focusNextPrevChild(bool next)
{
    return terminal_ ? false : QAbstractScrollArea::focusNextPrevChild(next);
}

bool ConsolePane::event(QEvent *event)
{
    if (terminal_ && event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the combination as a key press instead of
        // running the shortcut.
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}
