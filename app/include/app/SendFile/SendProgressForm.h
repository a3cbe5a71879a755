#pragma once
#include "ui_SendProgressForm.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

// The small window a transfer shows while it runs, beside the main window
// and without holding it up: the bytes sent of the total, the rate, the time
// left, whether the device holds sending back, "Пауза" and "Отмена".
class TSendProgressForm : public QWidget, private Ui::TSendProgressForm {
    Q_OBJECT
public:
    struct Figures {
        std::uint64_t done = 0;
        std::uint64_t total = 0;
        std::int64_t elapsedMs = 0;
        bool paused = false;
        bool heldBack = false;
        // What the transfer program says of itself, when one runs.
        std::string note;
    };

    TSendProgressForm(const QString &what, bool canPause, QWidget *parent);

    void show(const Figures &figures);
    void onPause(std::function<void(bool paused)> pause) { pause_ = std::move(pause); }
    void onCancel(std::function<void()> cancel) { cancel_ = std::move(cancel); }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void(bool)> pause_;
    std::function<void()> cancel_;
    bool paused_ = false;
};
