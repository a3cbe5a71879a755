#pragma once
// What the console pane's tests share: a shown pane and text to fill it with.
#include "app/console/ConsolePane.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QString>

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
