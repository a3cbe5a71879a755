#pragma once
#include <QString>

#include <array>

class QLabel;
class QStatusBar;

// The status bar's four panels, left to right, under the object names
// Controls.h gives them.
class StatusPanels {
public:
    enum Panel { Port, Speed, Kind, Rest, Count };

    // Fills the bar with the panels and their first texts.
    explicit StatusPanels(QStatusBar &bar);

    void setText(Panel panel, const QString &text);

private:
    std::array<QLabel *, Count> panels_{};
};
