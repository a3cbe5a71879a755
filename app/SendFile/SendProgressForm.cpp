/*
 * Shows the progress of a transfer and passes the user's wishes on through callbacks. It moves no
 * data itself: the owner calls show() with new figures, while pause_ and cancel_ carry the button
 * presses back.
 */
#include "app/SendFile/SendProgressForm.h"

#include "terminal/send/SendProgress.h"

#include <QCloseEvent>

TSendProgressForm::TSendProgressForm(const QString &what, bool canPause, QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    WhatLabel->setText(what);
    PauseButton->setVisible(canPause);
    connect(PauseButton, &QPushButton::clicked, this, [this] {
        // The caption names the next action, and the callback receives the new state, true for
        // paused.
        paused_ = !paused_;
        PauseButton->setText(paused_ ? QStringLiteral("Продолжить") : QStringLiteral("Пауза"));
        if (pause_)
            pause_(paused_);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        if (cancel_)
            cancel_();
    });
}

void TSendProgressForm::show(const Figures &figures)
{
    Bar->setValue(PerMille(figures.done, figures.total));
    BytesLabel->setText(QString::fromStdString(BytesSentText(figures.done, figures.total)));
    RateLabel->setText(QString::fromStdString(RateText(figures.done, figures.total, figures.elapsedMs)));
    QString state = figures.paused ? QStringLiteral("Пауза")
                    : figures.heldBack ? QStringLiteral("Устройство задерживает передачу (CTS или XOFF)")
                                       : QString();
    // A note replaces the pause or held-back text, and pausing outranks being held back.
    if (!figures.note.empty())
        state = QString::fromStdString(figures.note);
    StateLabel->setText(state);
    if (!isVisible())
        QWidget::show();
}

// Closing the window is "Отмена": a transfer no one can see would run on unseen.
void TSendProgressForm::closeEvent(QCloseEvent *event)
{
    // The window stays open after the request, so closing or deleting it is left to the owner.
    event->ignore();
    if (cancel_)
        cancel_();
}
