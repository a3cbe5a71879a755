#include "app/console/ConsolePane.h"

#include "app/console/ConsoleRows.h"
#include "app/console/ConsoleScrollBar.h"
#include "app/console/TerminalView.h"

#include <QScrollBar>

// The pane's scroll bars: down through the rows, and across the hex view's rows.

void ConsolePane::syncScrollBar()
{
    if (terminal_) {
        syncTerminalScrollBar();
        return;
    }
    syncingScrollBar_ = true;
    const RowPosition top = topRow();
    scrollBar_->setView(int(rows_->endTop().segment), visibleRows(), int(top.segment));
    syncingScrollBar_ = false;
}

void ConsolePane::fitAcross()
{
    if (terminal_) {
        fitTerminal();
        return;
    }
    // The hex rows' width follows the pane's, laid out first.
    settle();
    across_.fit(rows_->showsHex(), font(), 2 * kMargin + margin_.width(), store_.size(), rows_->hexRowBytes());
}

void ConsolePane::scrollBarAction(int action)
{
    const qsizetype rows = ConsoleScrollBar::RowsFor(action, terminal_ ? terminalRows() : visibleRows());
    if (rows == 0)
        return;
    if (terminal_) {
        terminal_->scrollBy(rows, terminalRows());
        syncTerminalScrollBar();
        viewport()->update();
        return;
    }
    scrollRows(rows);
    syncingScrollBar_ = true;
    verticalScrollBar()->setSliderPosition(int(topRow().segment));
    syncingScrollBar_ = false;
}

void ConsolePane::scrollContentsBy(int dx, int)
{
    // Across, the whole view is drawn anew, and what a frame's paint may reuse with it.
    if (dx != 0) {
        repaint_.forget();
        viewport()->update();
    }
    if (syncingScrollBar_)
        return;
    if (terminal_) {
        terminal_->scrollTo(std::size_t(verticalScrollBar()->value()), terminalRows());
        viewport()->update();
        return;
    }
    const int value = verticalScrollBar()->value();
    if (value == topRow().segment)
        return;
    scrollTo(value >= verticalScrollBar()->maximum() ? rows_->endTop() : RowPosition{value, 0});
}

void ConsolePane::scrollRows(qsizetype rows)
{
    scrollTo(rows_->moved(topRow(), rows));
}

void ConsolePane::scrollTo(RowPosition position)
{
    settle();
    top_.scrollTo(position, rows_->endTop());
    viewport()->update();
}
