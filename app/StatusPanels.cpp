/*
 * Fills a status bar with sunken labels from a fixed table and lets their text be replaced by
 * panel number.
 */
#include "app/StatusPanels.h"

#include <QLabel>
#include <QStatusBar>

namespace {

struct PanelLook {
    // UTF-8, as the constructor decodes it.
    const char *text;
    int width;
};

// In the order of StatusPanels::Panel; the last one reaches to the bar's right end.
constexpr PanelLook kPanels[StatusPanels::Count] = {
    {"Порт", 50},
    {"Скорость", 60},
    {"Тип:", 125},
    {"", 50},
};

} // namespace

StatusPanels::StatusPanels(QStatusBar &bar)
{
    bar.setFixedHeight(18);
    for (int i = 0; i < Count; ++i) {
        const bool last = i == Count - 1;
        auto *panel = new QLabel(QString::fromUtf8(kPanels[i].text), &bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The last panel has only a least width, and its stretch of 1 gives it all the room the
        // fixed ones leave.
        if (last)
            panel->setMinimumWidth(kPanels[i].width);
        else
            panel->setFixedWidth(kPanels[i].width);
        bar.addWidget(panel, last ? 1 : 0);
        panels_[i] = panel;
    }
}

// The number indexes panels_ unchecked, so it must be below Count.
void StatusPanels::setText(Panel panel, const QString &text)
{
    panels_[panel]->setText(text);
}
