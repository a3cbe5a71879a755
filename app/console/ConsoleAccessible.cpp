/*
 * Presents a console view to screen readers as read-only text. Queries are answered from shown_, a
 * copy of the view's readable window, and not from the live view, so offsets stay consistent
 * between two refreshes. viewShown() schedules refresh(), which takes a new window, compares it
 * with the old one and sends the events for what changed. Selection requests go the other way, to
 * the view, and show up here only with the next refresh.
 */
#include "app/console/ConsoleAccessible.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Maps Qt's boundaries to the units TextUnitAt() works in; NoBoundary leaves the switch and means
// the whole text.
TextUnit UnitOf(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::CharBoundary:
        return TextUnit::Character;
    case QAccessible::WordBoundary:
        return TextUnit::Word;
    case QAccessible::LineBoundary:
        return TextUnit::Line;
    // A console's lines have no sentences a reader could tell.
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
        return TextUnit::Paragraph;
    case QAccessible::NoBoundary:
        break;
    }
    return TextUnit::Whole;
}

// Makes a deep copy, so the result may outlive the window the text was viewed in.
QString FromUtf16(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

} // namespace

ConsoleAccessible::ConsoleAccessible(QWidget *widget, ReadableView &view)
    : QAccessibleWidget(widget, QAccessible::Terminal), view_(view)
{
    viewShown();
}

void *ConsoleAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters because the result is a void pointer: it must point at the text interface's
    // own base, not at the start of the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ConsoleAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString ConsoleAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return QStringLiteral("Окно вывода");
    return QAccessibleWidget::text(t);
}

void ConsoleAccessible::viewShown()
{
    // Calls made before the timer fires are folded into one refresh, so a burst of repaints costs
    // one comparison.
    if (pending_)
        return;
    pending_ = true;
    // The widget's timer: it goes with the widget, and so does this interface.
    QTimer::singleShot(0, widget(), [this] {
        // Cleared first, so that a change shown during refresh() schedules another one.
        pending_ = false;
        refresh();
    });
}

void ConsoleAccessible::refresh()
{
    // shown_ is replaced before any event goes out, so a reader that asks back from within an
    // event gets the new text. The old window is kept for quoting what was removed.
    ReadableWindow before = std::exchange(shown_, view_.readableWindow());
    const WindowChange change = ChangeBetween(before, shown_);
    if (!change.isEmpty())
        tell(before, change);
    // The selection event carries the caret as well, so a separate caret event is sent only when
    // the selection stayed as it was.
    if (shown_.selectionStart != before.selectionStart || shown_.selectionEnd != before.selectionEnd) {
        QAccessibleTextSelectionEvent selected(object(), int(shown_.selectionStart), int(shown_.selectionEnd));
        selected.setCursorPosition(int(shown_.caret));
        QAccessible::updateAccessibility(&selected);
    } else if (shown_.caret != before.caret) {
        QAccessibleTextCursorEvent moved(object(), int(shown_.caret));
        QAccessible::updateAccessibility(&moved);
    }
}

// The events are sent in the order a reader must apply them: text dropped from the front, then
// text removed, then text inserted. Positions count from after the dropped part. With "abcdef",
// dropped 2, position 1 and removed 1, the reader is told that "ab" went at 0 and then "d" at 1,
// which is old.substr(3, 1).
void ConsoleAccessible::tell(const ReadableWindow &before, const WindowChange &change)
{
    const std::u16string_view old = before.text;
    if (change.dropped > 0) {
        QAccessibleTextRemoveEvent dropped(object(), 0, FromUtf16(old.substr(0, change.dropped)));
        QAccessible::updateAccessibility(&dropped);
    }
    if (change.removed > 0) {
        QAccessibleTextRemoveEvent removed(object(), int(change.position),
                                           FromUtf16(old.substr(change.dropped + change.position, change.removed)));
        QAccessible::updateAccessibility(&removed);
    }
    if (change.inserted > 0) {
        QAccessibleTextInsertEvent inserted(object(), int(change.position),
                                            span(change.position, change.position + change.inserted));
        QAccessible::updateAccessibility(&inserted);
    }
}

// Takes any range: both ends are cut to the text and a reversed range gives an empty string. With
// 5 characters, span(7, 3) starts at 5 and has length 0.
QString ConsoleAccessible::span(std::size_t start, std::size_t end) const
{
    const std::u16string_view text = shown_.text;
    start = std::min(start, text.size());
    return FromUtf16(text.substr(start, std::max(start, std::min(end, text.size())) - start));
}

void ConsoleAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    // An index other than 0, or no selection at all, gives the empty range 0 to 0.
    const bool any = selectionIndex == 0 && selectionCount() == 1;
    *startOffset = any ? int(shown_.selectionStart) : 0;
    *endOffset = any ? int(shown_.selectionEnd) : 0;
}

int ConsoleAccessible::selectionCount() const
{
    return shown_.selectionStart < shown_.selectionEnd ? 1 : 0;
}

// There is one selection at most, so adding one replaces it.
void ConsoleAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void ConsoleAccessible::removeSelection(int selectionIndex)
{
    // Collapses the selection to the caret, which leaves the caret where it was.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void ConsoleAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // Readers may pass any numbers: with 10 characters, -3 and 50 become 0 and 10. The window goes
    // along because the offsets count within it, and the view may have moved on since.
    const std::size_t size = shown_.text.size();
    view_.selectReadable(shown_, std::min(std::size_t(std::max(startOffset, 0)), size),
                         std::min(std::size_t(std::max(endOffset, 0)), size));
}

int ConsoleAccessible::cursorPosition() const
{
    return int(shown_.caret);
}

void ConsoleAccessible::setCursorPosition(int position)
{
    setSelection(0, position, position);
}

QString ConsoleAccessible::text(int startOffset, int endOffset) const
{
    return span(std::size_t(std::max(startOffset, 0)), std::size_t(std::max(endOffset, 0)));
}

QString ConsoleAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    const TextSpan at = TextUnitAt(shown_, std::size_t(std::max(offset, 0)), UnitOf(boundaryType));
    // Steps back over the unit's start: if the unit at the offset begins at 5, the one that holds
    // 4 is returned. At the start of the text there is none and the span is empty.
    const TextSpan before = at.start == 0 ? TextSpan() : TextUnitAt(shown_, at.start - 1, UnitOf(boundaryType));
    *startOffset = int(before.start);
    *endOffset = int(before.end);
    return span(before.start, before.end);
}

QString ConsoleAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    const TextSpan at = TextUnitAt(shown_, std::size_t(std::max(offset, 0)), UnitOf(boundaryType));
    // The next unit begins where this one ends; past the last one the span is empty and lies at
    // the end.
    const TextSpan after =
        at.end >= shown_.text.size() ? TextSpan{at.end, at.end} : TextUnitAt(shown_, at.end, UnitOf(boundaryType));
    *startOffset = int(after.start);
    *endOffset = int(after.end);
    return span(after.start, after.end);
}

QString ConsoleAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                        int *endOffset) const
{
    const TextSpan at = TextUnitAt(shown_, std::size_t(std::max(offset, 0)), UnitOf(boundaryType));
    *startOffset = int(at.start);
    *endOffset = int(at.end);
    return span(at.start, at.end);
}

int ConsoleAccessible::characterCount() const
{
    // Counted in UTF-16 units, as are all offsets here, so a character outside the BMP counts as
    // two.
    return int(shown_.text.size());
}

// Where a character is drawn the view does not say; readers do without.
QRect ConsoleAccessible::characterRect(int) const
{
    return QRect();
}

int ConsoleAccessible::offsetAtPoint(const QPoint &) const
{
    return -1;
}

void ConsoleAccessible::scrollToSubstring(int, int) {}

QString ConsoleAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}
