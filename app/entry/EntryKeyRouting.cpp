#include "app/entry/EntryKeyRouting.h"

#include "app/entry/EntryKeys.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class EntryKeyRouter : public QObject {
public:
    EntryKeyRouter(QObject *parent, const ConsoleOptions &options, std::function<void(const std::string &)> keyHandler)
        : QObject(parent), options_(options), keyHandler_(std::move(keyHandler))
    {
    }

protected:
    // A key that hands over characters is the key handler's alone: claimed
    // ahead of any shortcut, so Ctrl+C, V, X and Z send instead of copying,
    // pasting, cutting or undoing. Keys with Alt or Meta go to the window's
    // shortcuts first; one that none takes is sent, but a system key types
    // nothing at all.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            return routeKey(*static_cast<QKeyEvent *>(event));
        case QEvent::InputMethod: {
            // The field keeps only the composition still in progress.
            auto *input = static_cast<QInputMethodEvent *>(event);
            keyHandler_(TextBytes(CharactersOf(input->commitString()), options_.encoding));
            input->setCommitString(QString());
            return false;
        }
        default:
            return false;
        }
    }

private:
    bool routeKey(QKeyEvent &key)
    {
        const TypedKey typed = TypedKeyOf(key);
        if (IsSystemKey(typed.modifiers)) {
            if (key.type() == QEvent::ShortcutOverride || key.text().isEmpty())
                return false;
            key.accept();
            return true;
        }
        const std::string bytes = TypedBytes(typed, options_);
        if (bytes.empty())
            return false;
        if (key.type() == QEvent::ShortcutOverride && key.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
            return false;
        if (key.type() == QEvent::KeyPress)
            keyHandler_(bytes);
        key.accept();
        return true;
    }

    const ConsoleOptions &options_;
    std::function<void(const std::string &)> keyHandler_;
};

} // namespace

QObject *RouteEntryKeys(QLineEdit &field, const ConsoleOptions &options,
                        std::function<void(const std::string &bytes)> keyHandler)
{
    auto *router = new EntryKeyRouter(&field, options, std::move(keyHandler));
    field.installEventFilter(router);
    return router;
}
