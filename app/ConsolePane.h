#pragma once
#include <QAbstractScrollArea>

// The console pane (Memo1).
class ConsolePane : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ConsolePane(QWidget *parent = nullptr);
};
