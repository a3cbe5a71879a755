/*
 * Fills the status bar with labels described by one table and keeps pointers to them, so that
 * later text changes find a label by its enum value. The table's order therefore has to follow the
 * enum.
 */
#include "app/window/StatusPanels.h"

#include "app/window/Controls.h"

#include <QLabel>
#include <QStatusBar>

namespace {

struct PanelLook {
    Control<QLabel> control;
    const char *text;
    int width;
};

// In the order of StatusPanels::Panel; the last one reaches to the bar's right end.
constexpr PanelLook kPanels[StatusPanels::Count] = {
    {Controls::kPortPanel, "Порт", 50},
    {Controls::kSpeedPanel, "Скорость", 60},
    {Controls::kKindPanel, "Тип:", 125},
    {Controls::kRestPanel, "", 50},
};

} // namespace

StatusPanels::StatusPanels(QStatusBar &bar)
{
    bar.setFixedHeight(18);
    for (int i = 0; i < Count; ++i) {
        const bool last = i == Count - 1;
        // The bar is the parent and deletes the labels; panels_ only points at them.
        auto *panel = new QLabel(QString::fromUtf8(kPanels[i].text), &bar);
        panel->setObjectName(QLatin1String(kPanels[i].control.name));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (last)
            panel->setMinimumWidth(kPanels[i].width);
        else
            panel->setFixedWidth(kPanels[i].width);
        // Stretch 1 gives the last label the width left over, which is why it has a minimum width
        // and not a fixed one.
        bar.addWidget(panel, last ? 1 : 0);
        panels_[i] = panel;
    }
}

void StatusPanels::setText(Panel panel, const QString &text)
{
    panels_[panel]->setText(text);
}
