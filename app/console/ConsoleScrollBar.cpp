/*
 * Vertical scroll bar that passes a change on to QScrollBar when the slider would look different.
 * setView sets range, page and value as one step, and sliderChange compares look() with shown_,
 * the look recorded at the last paint or change passed on.
 */
#include "app/console/ConsoleScrollBar.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

ConsoleScrollBar::ConsoleScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

void ConsoleScrollBar::setView(int maximum, int page, int value)
{
    settingView_ = true;
    // Signals stay blocked until the function returns, and settingView_ holds back the
    // sliderChange calls made by the three setters, so the single call at the end judges the
    // finished state.
    const QSignalBlocker quiet(this);
    setRange(0, maximum);
    setPageStep(page);
    setValue(value);
    settingView_ = false;
    sliderChange(SliderValueChange);
}

void ConsoleScrollBar::sliderChange(SliderChange change)
{
    if (settingView_ || (change != SliderOrientationChange && look() == shown_))
        return;
    shown_ = look();
    QScrollBar::sliderChange(change);
}

void ConsoleScrollBar::paintEvent(QPaintEvent *event)
{
    shown_ = look();
    QScrollBar::paintEvent(event);
}

ConsoleScrollBar::Look ConsoleScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}

// Actions other than the four steps, such as a slider move, give 0 rows.
qsizetype ConsoleScrollBar::RowsFor(int action, qsizetype pageRows)
{
    switch (action) {
    case SliderSingleStepAdd:
        return 1;
    case SliderSingleStepSub:
        return -1;
    case SliderPageStepAdd:
        return pageRows;
    case SliderPageStepSub:
        return -pageRows;
    default:
        return 0;
    }
}
