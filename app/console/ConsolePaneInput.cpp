/*
 * Turns keys, mouse and wheel into changes of two things, the selection over stored byte offsets
 * and the top row. While terminal_ is set, the terminal view takes these events instead, with a
 * selection and scroll place of its own. A drag runs from press through moves to release: the
 * press starts it, moves extend it and scroll at the edges, and the release ends it. Selections
 * are kept in bytes, not pixels, so scrolling during a drag leaves them in place.
 */
#include "app/console/ConsolePane.h"

#include "app/console/ConsoleKeys.h"
#include "app/console/ConsoleMenu.h"
#include "app/console/ConsoleRows.h"
#include "app/console/TerminalView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include <cstdlib>

// The pane's handlers of keys, the mouse, the wheel and the context menu.

void ConsolePane::keyPressEvent(QKeyEvent *event)
{
    if (terminal_) {
        terminalKeyPress(event);
        return;
    }
    const ConsoleKeyCommand command = ConsoleKeyCommandOf(*event, visibleRows());
    switch (command.kind) {
    case ConsoleKeyCommand::Copy:
        copy();
        break;
    case ConsoleKeyCommand::Paste:
        // The key goes through the menu's action, so it does nothing while that action is
        // disabled.
        if (pasteAction()->isEnabled())
            pasteAction()->trigger();
        break;
    case ConsoleKeyCommand::SelectAll:
        selectAll();
        break;
    case ConsoleKeyCommand::ToStart:
        selection_.collapseTo(0);
        scrollTo(RowPosition());
        break;
    case ConsoleKeyCommand::ToEnd:
        selection_.collapseTo(static_cast<std::size_t>(store_.size()));
        // The last row is usually too low to be the top one; scrollTo() hands endTop() along as
        // the limit.
        scrollTo(rows_->lastRow());
        break;
    case ConsoleKeyCommand::ScrollRows:
        scrollRows(command.rows);
        break;
    case ConsoleKeyCommand::None:
        QAbstractScrollArea::keyPressEvent(event);
        break;
    }
}

void ConsolePane::mousePressEvent(QMouseEvent *event)
{
    if (terminal_) {
        terminalMouse(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    selection_.beginDrag(static_cast<std::size_t>(offsetAt(event->position().toPoint())),
                         event->modifiers() & Qt::ShiftModifier);
    viewport()->update();
}

void ConsolePane::mouseMoveEvent(QMouseEvent *event)
{
    if (terminal_) {
        terminalMouse(event);
        return;
    }
    // A double click begins no drag, so moving with its button still down leaves the word
    // selected.
    if (!selection_.isDragged() || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    if (point.y() < 0)
        scrollRows(-1);
    else if (point.y() >= viewport()->height())
        scrollRows(1);
    // Across only in the hex view: the text view's bar has no range.
    if (point.x() < 0)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.x() >= viewport()->width())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The offset is taken after the scrolling above, so it belongs to the row now under the
    // pointer.
    selection_.extendTo(static_cast<std::size_t>(offsetAt(point)));
    viewport()->update();
}

void ConsolePane::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selection_.endDrag();
}

void ConsolePane::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || terminal_)
        return;
    const qsizetype offset = offsetAt(event->position().toPoint());
    const auto [start, end] = store_.wordAround(offset, options_.encoding);
    selection_.select(std::size_t(start), std::size_t(end - start), std::size_t(store_.size()));
    viewport()->update();
}

void ConsolePane::wheelEvent(QWheelEvent *event)
{
    // A sideways wheel or swipe scrolls the hex view across.
    if (std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y())) {
        QCoreApplication::sendEvent(horizontalScrollBar(), event);
        return;
    }
    // A wheel notch is 120, and up is positive while rows count downward. Fractions are kept: at 3
    // lines a notch, a delta of 30 leaves -0.75 and scrolls nothing, and a second makes -1.5,
    // which scrolls up one row and keeps -0.5.
    wheelRows_ -= event->angleDelta().y() / 120.0 * QApplication::wheelScrollLines();
    const auto rows = static_cast<qsizetype>(wheelRows_);
    wheelRows_ -= double(rows);
    if (rows != 0 && terminal_) {
        terminal_->scrollBy(rows, terminalRows());
        viewport()->update();
    } else if (rows != 0) {
        scrollRows(rows);
    }
    // Accepted even when no whole row has come together yet, so that a parent doesn't scroll
    // instead.
    event->accept();
}

void ConsolePane::selectAll()
{
    if (terminal_) {
        terminal_->selectAll();
        viewport()->update();
        return;
    }
    setSelection(0, store_.size());
}

QAction *ConsolePane::sendBreakAction() const
{
    return menu_->sendBreakAction();
}

QAction *ConsolePane::pasteAction() const
{
    return menu_->pasteAction();
}

QAction *ConsolePane::sendFileAction() const
{
    return menu_->sendFileAction();
}

QAction *ConsolePane::receiveFileAction() const
{
    return menu_->receiveFileAction();
}

void ConsolePane::contextMenuEvent(QContextMenuEvent *event)
{
    menu_->exec(event->globalPos(), terminal_ ? terminal_->hasSelection() : !selection_.isEmpty());
}
