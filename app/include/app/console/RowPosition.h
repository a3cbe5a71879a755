#pragma once
#include <QtGlobal>

// One row of the console: a segment of the text and a row within it.
struct RowPosition {
    qsizetype segment = 0;
    qsizetype row = 0;
    bool operator<(const RowPosition &other) const
    {
        return segment != other.segment ? segment < other.segment : row < other.row;
    }
    bool operator==(const RowPosition &other) const { return segment == other.segment && row == other.row; }
};
