#pragma once
#include "app/ConsoleLayouts.h"
#include "terminal/LineIndex.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>

class QAction;
class ConsoleScrollBar;

// The console (Memo1): a read-only pane that keeps the bytes it is given
// (code page 1251, one byte per character) and lays out only what is in view,
// so that an append costs what the appended bytes cost and a repaint what the
// view holds, however much the pane holds. Received bytes are painted at most
// once a stream frame, at once after a quiet spell; while the view follows
// the end, the rows already drawn are moved and only the new ones drawn.
//
// CR LF, a lone CR and a lone LF each start a new line; TAB is a tab; other
// control bytes show as the symbols of ConsoleGlyph (ESC as an arrow). Lines
// wrap at the pane's width; a line longer than a few KB wraps in pieces of
// that size.
// Offsets below count bytes of text(); the caret is not drawn.
class ConsolePane : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ConsolePane(QWidget *parent = nullptr);
    ~ConsolePane() override;

    // All bytes held. The copy shares the pane's storage: hold it only
    // briefly, or the next append copies every byte once.
    QByteArray text() const;

    // Whole-text write. A text that differs from the one held replaces it, up
    // to its first zero byte (so the text held plus a zero byte leaves the
    // bytes as they are but still counts as a write); then the caret goes to
    // the start, the first line is shown and the selection is dropped. The
    // same text changes nothing.
    void setText(const QByteArray &text);

    // A receive tick with data: the bytes are appended as they are, any
    // selection is dropped, the caret goes to the start and the end comes into
    // view (on screen with the frame's paint). Empty bytes change nothing.
    void appendReceived(const QByteArray &bytes);

    // Keypad "1": a whole-text write of the text held plus these bytes. The
    // bytes up to the first zero byte are appended; the caret goes to the
    // start, the first line is shown and the selection is dropped. Empty bytes
    // change nothing.
    void appendShowingTop(const QByteArray &bytes);

    // Send: the text stays, the caret goes to the start, the first line is
    // shown and the selection is dropped.
    void showTop();

    // Empties the pane; the caret at the start, nothing selected.
    void clear();

    // Selects length bytes from start, both clamped to the text; the caret
    // goes to the selection's end.
    void setSelection(qsizetype start, qsizetype length);
    void selectAll();
    // Puts the selected text on the clipboard, as selectedText() gives it;
    // with nothing selected the clipboard is left alone.
    void copy();
    // The selected bytes as Unicode, each line break (CR LF, CR, LF) as "\n".
    QString selectedText() const;

    qsizetype selectionStart() const;
    qsizetype selectionLength() const;
    qsizetype caretPosition() const;
    // Where the row at the top of the view begins (0: the first line is shown).
    qsizetype firstVisibleOffset() const;
    // Whether the text's last row is in view.
    bool isEndVisible() const;

protected:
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
    // One row of the laid-out text: a segment of the line index and a row of it.
    struct RowPosition {
        qsizetype segment = 0;
        qsizetype row = 0;
        bool operator<(const RowPosition &other) const
        {
            return segment != other.segment ? segment < other.segment : row < other.row;
        }
        bool operator==(const RowPosition &other) const { return segment == other.segment && row == other.row; }
    };

    // What the view looked like when it was last painted whole.
    struct Painted {
        bool valid = false;
        RowPosition top;
        // Rows from the top to the last row of the text, at most a view's worth.
        qsizetype lastRowFromTop = 0;
        qsizetype size = 0;
        QSize viewport;
    };

    void appendBytes(const QByteArray &bytes);
    void scheduleFramePaint();
    void paintReceived();
    // Rows from one row down to another, or -1 when it is above or more than most rows down.
    qsizetype rowsDown(RowPosition from, RowPosition to, qsizetype most) const;
    void dropSelection();
    void goToTop();
    void layoutChanged();
    void updateLayout() const;
    void syncScrollBar();
    void scrollBarAction(int action);
    void scrollRows(qsizetype rows);
    void scrollTo(RowPosition position);

    RowPosition topRow() const;
    RowPosition lastRow() const;
    // The row `rows` rows away, kept within the text; overshoot gets the rows
    // that did not fit (negative above the first row).
    RowPosition moved(RowPosition from, qsizetype rows, qsizetype *overshoot = nullptr) const;
    qsizetype offsetAt(QPoint point) const;
    int visibleRows() const;
    int layoutWidth() const;

    QByteArray text_;
    qsizetype advisedCapacity_ = 0;
    LineIndex index_;
    mutable ConsoleLayouts layouts_;
    mutable bool layoutStale_ = true;
    // The row at the top of the view once the text's end has been brought in.
    mutable RowPosition endTop_;

    qsizetype anchor_ = 0;
    qsizetype caret_ = 0;
    RowPosition top_;
    bool followEnd_ = false;
    bool selecting_ = false;
    bool syncingScrollBar_ = false;
    double wheelRows_ = 0;

    Painted painted_;
    bool paintingReceived_ = false;
    QElapsedTimer sinceReceivedPaint_;
    QTimer frameTimer_;

    ConsoleScrollBar *scrollBar_;
    QAction *copyAction_;
    QAction *selectAllAction_;
};
