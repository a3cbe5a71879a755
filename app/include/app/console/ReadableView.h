#pragma once
#include "terminal/text/ReadableWindow.h"

#include <cstddef>

class QWidget;

// A console view that screen readers can read (ConsoleAccessible): what it
// shows as a ReadableWindow. A view takes part by deriving from this as well
// as from QWidget, calling InstallReadableViews() at the start of its
// constructor and ReadableViewShown() at the end of each paint.
class ReadableView {
public:
    virtual ~ReadableView() = default;

    // The rows shown and a margin of rows above and below them.
    virtual ReadableWindow readableWindow() = 0;
    // A screen reader selects text from start to end of a window this view
    // gave (the caret at end); a view without a selection ignores it.
    virtual void selectReadable(const ReadableWindow &window, std::size_t start, std::size_t end)
    {
        static_cast<void>(window);
        static_cast<void>(start);
        static_cast<void>(end);
    }
};

// Lets Qt's accessibility ask ConsoleAccessible for every ReadableView. Qt
// keeps the interface it first made for a widget, so this must run before
// anything (an accessible name, a focus change) asks for one.
void InstallReadableViews();

// The view was painted: while an assistive technology listens, its window is
// read again at the next turn of the event loop and the change told. Costs
// nothing else while none listens.
void ReadableViewShown(QWidget &view);
