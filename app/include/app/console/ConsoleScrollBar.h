#pragma once
#include <QRect>
#include <QScrollBar>

// The console's vertical scroll bar. While lines stream in, its range and
// value change with every frame, yet on a long text the slider moves a pixel
// only every so many lines: it repaints only when it would show something
// else than it last painted or than the paint already asked for.
class ConsoleScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ConsoleScrollBar(QWidget *parent = nullptr);

    // Range from 0, page and value at once, so that the slider is not drawn
    // where one of them has moved it and the next moves it back. Its signals
    // stay quiet: the pane follows the view itself, and the scroll area would
    // lay its bars out again on each range change, which with the bar across
    // shown repaints both bars and the window around them every frame.
    void setView(int maximum, int page, int value);

    // Rows a step or page action moves, in a view of pageRows rows; 0 for
    // the other actions. They move by rows, not by segments, which may be
    // many rows high.
    static qsizetype RowsFor(int action, qsizetype pageRows);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the bar's look depends on, beyond hover and press.
    struct Look {
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look &other) const
        {
            return slider == other.slider && atMinimum == other.atMinimum && atMaximum == other.atMaximum;
        }
    };

    Look look() const;

    // As last painted, or as the paint already asked for will show it.
    Look shown_;
    bool settingView_ = false;
};
