#pragma once
#include "app/console/ConsoleRepaint.h"
#include "app/console/ConsoleStore.h"
#include "app/console/ConsoleViewTop.h"
#include "app/console/HexScrollAcross.h"
#include "app/console/ReadableView.h"
#include "app/console/RowPosition.h"
#include "app/console/StampMargin.h"
#include "terminal/options/ConsoleOptions.h"
#include "terminal/screen/ScreenText.h"
#include "terminal/text/TextSelection.h"

#include <QAbstractScrollArea>
#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>

class ConsoleMenu;
class ConsoleRows;
class ConsoleScrollBar;
class FrameClock;
class FramePacer;
class TerminalRepaint;
class TerminalView;

// The console (Memo1): a read-only pane that keeps the bytes it is given, reads
// them in the encoding of its options (code page 1251 unless told otherwise)
// and lays out and decodes only what is in view,
// so that an append costs what the appended bytes cost and a repaint what the
// view holds, however much the pane holds. Received bytes are painted at most
// once a stream frame, at once after a quiet spell; while the view follows
// the end, the rows already drawn are moved and only the new ones drawn.
//
// CR LF, a lone CR and a lone LF each start a new line; TAB is a tab; other
// control bytes show as the symbols of ConsoleGlyph (ESC as an arrow). Lines
// wrap at the pane's width, however long they are.
// The hex view shows the same bytes as rows of 16 (HexRows), scrolled across
// when they are wider than the pane (HexScrollAcross); a margin may show when
// each line or row arrived (StampMargin, from ReadStamps).
// The terminal view (TerminalView) reads the same bytes as a terminal does,
// answers the device's queries and takes the keyboard: what it sends, and
// only in that view, comes out of terminalSends().
// Offsets below count bytes of text(); the caret is not drawn. Screen readers
// read it as a ReadableView (ConsolePaneReadable.cpp).
class ConsolePane : public QAbstractScrollArea, public ReadableView {
    Q_OBJECT
public:
    explicit ConsolePane(QWidget *parent = nullptr);
    ~ConsolePane() override;

    // The clock that paces the paints of received bytes; the event loop's
    // until another is given.
    void useFrameClock(std::shared_ptr<FrameClock> clock);

    // All bytes held, read back from where they are kept: costs their size
    // in memory, so the program itself never asks.
    QByteArray text() const { return store_.bytes(); }
    qsizetype textSize() const { return store_.size(); }

    // Whole-text write. A text that differs from the one held replaces it, up
    // to its first zero byte (so the text held plus a zero byte leaves the
    // bytes as they are but still counts as a write); then the caret goes to
    // the start, the first line is shown and the selection is dropped. The
    // same text changes nothing.
    void setText(const QByteArray &text);
    // A whole-text write of the program's own text, in code page 1251: it
    // reads so in every encoding, its bytes kept as they are.
    void setOwnText(const QByteArray &cp1251);

    // A receive tick with data: the bytes are appended as they are, any
    // selection is dropped, the caret goes to the start and the end comes into
    // view (on screen with the frame's paint). Empty bytes change nothing.
    // The bytes' stamp is the time of the tick that read them (milliseconds
    // since the epoch); the system clock's now when none is given.
    void appendReceived(const QByteArray &bytes, std::optional<std::int64_t> stampMs = std::nullopt);

    // Keypad "1": a whole-text write of the text held plus these bytes. The
    // bytes up to the first zero byte are appended; the caret goes to the
    // start, the first line is shown and the selection is dropped. Empty bytes
    // change nothing.
    void appendShowingTop(const QByteArray &bytes);

    // Send: the text stays, the caret goes to the start, the first line is
    // shown and the selection is dropped.
    void showTop() { goToTop(); }

    // How the bytes held are shown; they stay as they are, and so do the
    // selection and the view's following the end. A new encoding shows the
    // whole history anew.
    void setOptions(const ConsoleOptions &options);
    const ConsoleOptions &options() const { return options_; }

    // Empties the pane; the caret at the start, nothing selected.
    void clear();

    // Selects length bytes from start, both clamped to the text; the caret
    // goes to the selection's end.
    void setSelection(qsizetype start, qsizetype length);
    void selectAll();
    // Puts the selected text on the clipboard, as selectedText() gives it;
    // with nothing selected the clipboard is left alone, and a selection
    // beyond the copy limit is refused with a message box.
    void copy();
    // "Послать BREAK", "Вставить" (Ctrl+Shift+V), "Отправить файл…" and
    // "Принять файл…" in the context menu, for the window to show, enable and handle.
    QAction *sendBreakAction() const;
    QAction *pasteAction() const;
    QAction *sendFileAction() const;
    QAction *receiveFileAction() const;
    // What the view shows of the selected bytes (ShownText), widened to whole
    // characters: in the text view the bytes as Unicode, each line break
    // (CR LF, CR, LF) as "\n"; in the hex view the rows that hold them; with
    // the stamps while they are shown.
    QString selectedText();

    qsizetype selectionStart() const { return static_cast<qsizetype>(selection_.start()); }
    qsizetype selectionLength() const { return static_cast<qsizetype>(selection_.length()); }
    qsizetype caretPosition() const { return static_cast<qsizetype>(selection_.caret()); }
    // Where the row at the top of the view begins (0: the first line is shown).
    // Lays out what the view shows, if it is not yet.
    qsizetype firstVisibleOffset();
    // Whether the text's last row is in view.
    bool isEndVisible();

    ReadableWindow readableWindow() override;
    void selectReadable(const ReadableWindow &window, std::size_t start, std::size_t end) override;
    // In the terminal view, the rows in view as plain text and the cursor among
    // them; nothing in the other views.
    VisibleText visibleTerminalText();
    // The terminal view's screen; none in the other views.
    const TerminalScreen *terminalScreen() const;
    // "Сообщить размер", shown in the terminal view.
    QAction *reportSizeAction() const;

signals:
    // Bytes for the device: the terminal view's keys, pastes and answers.
    void terminalSends(const QByteArray &bytes);

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Room on either side of the rows.
    static constexpr int kMargin = 2;

    // The terminal view's part (ConsolePaneTerminal.cpp).
    void showTerminal(bool on, bool encodingChanged);
    void feedTerminal(const QByteArray &bytes);
    void replayTerminal();
    void sendToDevice(const std::string &bytes);
    void fitTerminal();
    void syncTerminalScrollBar();
    int terminalRows() const;
    QPoint terminalOrigin() const;
    void terminalKeyPress(QKeyEvent *event);
    void terminalMouse(QMouseEvent *event);
    void pasteIntoTerminal();
    void reportTerminalSize();
    void paintTerminal(QPaintEvent *event);
    void paintTerminalFrame();

    void appendBytes(const QByteArray &bytes);
    void paintReceived();
    void dropSelection();
    void goToTop();
    // The layout step: brings the rows up to the pane's font and size.
    void settle();
    void syncScrollBar();
    // Fits the horizontal scroll bar to the view, the font, the stamps and the
    // pane's width.
    void fitAcross();
    void scrollBarAction(int action);
    void scrollRows(qsizetype rows);
    void scrollTo(RowPosition position);
    RowPosition topRow();
    qsizetype offsetAt(QPoint point);
    int visibleRows() const;
    int layoutWidth() const;
    ReadableWindow terminalReadableWindow();
    QString readableRow(RowPosition at, qsizetype start, qsizetype end, bool last);
    std::size_t readableOffset(const ReadableWindow &window, qsizetype offset, bool end);
    qsizetype readableByte(const ReadableWindow &window, std::size_t place, bool end);
    qsizetype rowByteEnd(qsizetype rowStart);

    ConsoleStore store_;
    ConsoleOptions options_;
    // Made in the constructor's body over store_, whatever order members are in.
    std::unique_ptr<ConsoleRows> rows_;
    TextSelection selection_;
    ConsoleViewTop top_;
    StampMargin margin_;
    HexScrollAcross across_{*this};
    bool syncingScrollBar_ = false;
    double wheelRows_ = 0;

    ConsoleRepaint repaint_;
    std::unique_ptr<FramePacer> framePaint_;

    ConsoleScrollBar *scrollBar_;
    std::unique_ptr<ConsoleMenu> menu_;
    // While the terminal view is on.
    std::unique_ptr<TerminalView> terminal_;
    std::unique_ptr<TerminalRepaint> terminalRepaint_;
};
