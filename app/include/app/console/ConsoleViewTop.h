#pragma once
#include "app/console/RowPosition.h"

#include <utility>

class ConsoleRows;

// Which row the view shows at its top: one it was scrolled to, or, while it
// follows the end, the row that brings the text's last row into view.
class ConsoleViewTop {
public:
    bool followsEnd() const { return followEnd_; }
    void followEnd() { followEnd_ = true; }
    void toStart();
    // At position, or following the end when position is at or below the
    // end's top row.
    void scrollTo(RowPosition position, RowPosition endTop);

    // The row at the top, kept within the text as the rows now lay it out.
    RowPosition resolved(ConsoleRows &rows) const;
    // The segments whose layouts a view of viewRows rows needs.
    std::pair<qsizetype, qsizetype> segmentsInView(const ConsoleRows &rows, qsizetype viewRows) const;

private:
    RowPosition top_;
    bool followEnd_ = false;
};
