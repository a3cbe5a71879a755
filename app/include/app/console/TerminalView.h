#pragma once
#include "terminal/options/ConsoleOptions.h"
#include "terminal/screen/ScreenFeeder.h"
#include "terminal/screen/ScreenText.h"
#include "terminal/screen/TerminalScreen.h"

#include <QFont>
#include <QPoint>
#include <QSize>

#include <cstddef>
#include <string>
#include <vector>

class ConsoleStore;
class QPainter;
class QPalette;
class QRect;

// What a line of the terminal view shows: its cells across the terminal's
// width with their marks, the cursor's column on it (-1 when it is not
// there), and the columns selected, from and to.
struct ShownRow : ScreenRow {
    int cursorCol = -1;
    int selectedFrom = 0;
    int selectedTo = 0;
};
bool operator==(const ShownRow &a, const ShownRow &b);

// The console's terminal view: the received bytes, decoded from the chosen
// encoding, go through the terminal's parser into its screen and scrollback,
// shown in cells of a fixed-pitch font. The view follows the screen's end
// until scrolled up. Used on the GUI thread only; a flood is read on the
// feeder's thread meanwhile, and every look at the screen waits for it.
class TerminalView {
public:
    static constexpr int kMinRows = 24;
    static constexpr int kMinCols = 80;
    // What switching into the view reads again of the history's end.
    static constexpr qsizetype kReplayBytes = qsizetype(2) << 20;

    explicit TerminalView(TextEncoding encoding);

    // The screen with every byte fed so far on it.
    TerminalScreen &screen() { return feeder_.settled(); }
    const TerminalScreen &screen() const { return feeder_.settled(); }
    // Whether bytes fed are still being read on the feeder's thread.
    bool reading() const { return feeder_.reading(); }

    // Received bytes in the view's encoding; the answers they ask for wait in takeReplies().
    void feed(const char *bytes, std::size_t count, TextEncoding encoding);
    // The history's last few megabytes, read anew without answering any of
    // their queries: those are long past.
    void replay(ConsoleStore &store);
    std::string takeReplies() { return screen().takeReplies(); }

    void setFont(const QFont &paneFont);
    const QFont &font() const { return font_; }
    qreal cellWidth() const { return cellWidth_; }
    int rowHeight() const { return rowHeight_; }
    // The terminal takes the pane's size in cells, never less than 80×24.
    void fit(QSize area);
    // The width of a row of cells, for scrolling across a pane narrower.
    int rowsWidth() const;

    // The first line shown of view rows; the last rows while the view follows the end.
    std::size_t topLine(int viewRows) const;
    // The largest top line.
    std::size_t endTop(int viewRows) const;
    void scrollTo(std::size_t top, int viewRows);
    void scrollBy(qsizetype lines, int viewRows);
    void followEnd() { followsEnd_ = true; }

    // The cell under a point of the pane, given its top line and origin.
    LinePosition cellAt(QPoint point, std::size_t top) const;
    void beginSelection(LinePosition at);
    void extendSelection(LinePosition to);
    void selectAll();
    bool hasSelection() const;
    void dropSelection() { anchor_ = caret_ = {}; }
    std::string selectedText() const;

    // An empty row past the last line.
    ShownRow shownRow(std::size_t line) const;
    // The rows from the top line down, as far as the area reaches, with the
    // selection and the cursor; default colours are the palette's text and base.
    void paint(QPainter &painter, const QPalette &palette, QPoint origin, std::size_t top, const QRect &area) const;

    void clear();

private:
    std::pair<LinePosition, LinePosition> selection() const;

    TerminalScreen screen_;
    // Declared after the screen, so that its thread stops before the screen goes.
    ScreenFeeder feeder_;
    TextEncoding encoding_;
    QFont font_;
    qreal cellWidth_ = 8;
    int rowHeight_ = 16;
    bool followsEnd_ = true;
    std::size_t top_ = 0;
    LinePosition anchor_;
    LinePosition caret_;
};
