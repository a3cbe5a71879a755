#include "app/console/ConsoleAccessible.h"
#include "app/console/ReadableView.h"

#include <QAccessible>
#include <QWidget>

namespace {

// Qt asks once for each class the object's class derives from, most derived
// first; the first asking finds the view whatever its class is.
QAccessibleInterface *ReadableViewInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    auto *view = dynamic_cast<ReadableView *>(object);
    return widget && view ? new ConsoleAccessible(widget, *view) : nullptr;
}

} // namespace

void InstallReadableViews()
{
    static const bool installed = [] {
        QAccessible::installFactory(ReadableViewInterface);
        return true;
    }();
    static_cast<void>(installed);
}

void ReadableViewShown(QWidget &view)
{
    if (!QAccessible::isActive())
        return;
    if (auto *readable = dynamic_cast<ConsoleAccessible *>(QAccessible::queryAccessibleInterface(&view)))
        readable->viewShown();
}
