#pragma once
// What the console pane's tests share: a shown pane, text to fill it with,
// the views it shows and where a hex row's cells are.
#include "app/console/ConsolePane.h"
#include "app/console/HexRows.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cmath>
#include <cstddef>
#include <memory>

// "line000\r\n" ... : short lines, one row each, 9 bytes apiece.
inline QByteArray NumberedLines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray("line") + QByteArray::number(i).rightJustified(3, '0') + "\r\n";
    return text;
}

inline constexpr int kLine = 9;

// A pane of a fixed font and size, so that rows fall where the tests expect,
// shown; the test waits until it is exposed.
inline std::unique_ptr<ConsolePane> ShownConsolePane()
{
    auto pane = std::make_unique<ConsolePane>();
    pane->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    pane->resize(354, 326);
    pane->show();
    return pane;
}

inline int RowHeight(const ConsolePane &pane)
{
    return QFontMetrics(pane.font()).lineSpacing();
}

inline ConsoleOptions Showing(ConsoleView view, bool timestamps = false)
{
    ConsoleOptions options;
    options.view = view;
    options.timestamps = timestamps;
    return options;
}

// What the widget shows, pixel for pixel.
inline QImage Shown(QWidget &viewport)
{
    return viewport.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The width of the margin of stamps before the hex view's rows.
inline int HexStampsWidth(const ConsolePane &pane)
{
    const QFontMetricsF metrics(HexRows::FontFor(pane.font()));
    return int(std::ceil(metrics.horizontalAdvance(QStringLiteral("00:00:00.000 "))));
}

// Just right of the boundary before a character column of a hex row whose
// left edge is shift from the rows' usual place, in the viewport.
inline QPoint HexPoint(const ConsolePane &pane, int row, std::size_t column, int shift = 0)
{
    const QFontMetricsF metrics(HexRows::FontFor(pane.font()));
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
    const int rowHeight = QFontMetrics(HexRows::FontFor(pane.font())).lineSpacing();
    return QPoint(qRound(2 + shift + qreal(column) * advance + advance / 4), row * rowHeight + rowHeight / 2);
}
