#pragma once
#include "app/console/ReadableView.h"

#include <QAccessibleWidget>

// A console view as screen readers see it: a terminal named "Окно вывода"
// whose text is the view's ReadableWindow, as of its last paint. Each change
// is told at the next turn of the event loop after a paint, so received data
// is told at most once a frame, never byte by byte: rows that slid out at the
// top as removed text, new rows as inserted text, then the selection or caret.
class ConsoleAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ConsoleAccessible(QWidget *widget, ReadableView &view);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    // "Окно вывода" unless the widget has a name of its own.
    QString text(QAccessible::Text t) const override;

    // Reads the window again at the next turn of the event loop.
    void viewShown();
    // Reads the window again now and tells what changed.
    void refresh();

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QString span(std::size_t start, std::size_t end) const;
    void tell(const ReadableWindow &before, const WindowChange &change);

    ReadableView &view_;
    ReadableWindow shown_;
    bool pending_ = false;
};
