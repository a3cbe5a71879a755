// What the main window does with the mouse and keys besides typing: the text
// fields' context menu, and the keys that click the focused button.
#include "app/window/Morvik.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/WindowUnderTest.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using namespace Controls;

namespace {

// Opens the field's context menu and hands it to `use`, which must close it.
void WithEntryMenu(QLineEdit *field, const std::function<void(QMenu *)> &use)
{
    // The first callback opens the menu and the second receives it, so the caller's checks run
    // while the menu is up.
    const bool opened = AnswerWhatOpens(
        Opens::PopupMenu,
        [field] {
            // The event carries the same point twice, in the field's coordinates and on the
            // screen, since a menu is placed by its screen position.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(field, &event);
        },
        [&use](QWidget *menu) { use(qobject_cast<QMenu *>(menu)); });
    // A QVERIFY that fails here marks the test as failed but returns only from this helper; the
    // caller carries on with its next line.
    QVERIFY(opened);
}

// Compares the whole label, so a mnemonic or shortcut added to an entry's text would stop it
// matching. Returns null when no entry has the text.
QAction *MenuEntry(QMenu *menu, const char *text)
{
    for (QAction *action : menu->actions())
        if (action->text() == QString::fromUtf8(text))
            return action;
    return nullptr;
}

} // namespace

// Builds each window with no registered ports and sets the connected or disconnected state by a
// direct call instead of clicking Connect. The menu tests reach the menu through WithEntryMenu;
// the button tests send keys straight to the focused control.
class MorvikWindowInputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void entryMenu_data();
    void entryMenu();
    void entryMenuActsOnTheField();
    void enterClicksTheFocusedButton_data();
    void enterClicksTheFocusedButton();
};

// The last column lists the enabled entries in menu order, joined by spaces. Cut and delete need a
// selection in a writable field, copy needs just the selection, and paste needs a writable field
// and a filled clipboard. Select all needs text that is not yet wholly selected: with "12", a
// length of 1 leaves it enabled and a length of 2 disables it.
void MorvikWindowInputTest::entryMenu_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("part selected") << false << "12" << 0 << 1 << "clip"
                                   << "Вырезать Копировать Вставить Удалить Выделить все";
    QTest::newRow("all selected") << false << "12" << 0 << 2 << "clip"
                                  << "Вырезать Копировать Вставить Удалить";
    QTest::newRow("nothing selected") << false << "12" << 1 << 0 << "clip"
                                      << "Вставить Выделить все";
    QTest::newRow("empty, empty clipboard") << false << "" << 0 << 0 << ""
                                            << "";
    QTest::newRow("read-only") << true << "12" << 0 << 1 << "clip"
                               << "Копировать Выделить все";
    QTest::newRow("read-only, nothing selected") << true << "12" << 1 << 0 << "clip"
                                                 << "Выделить все";
}

void MorvikWindowInputTest::entryMenu()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, enabled);
    TForm_Morvik form(RegisteringPorts({}));
    if (readOnly)
        form.SetDisconnectedState();
    else
        form.SetConnectedState();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *field = Find(form, kEntry);
    // The text goes in before the selection because setText clears the selection. It clears the
    // undo history too, which is why no row expects undo to be enabled.
    field->setText(text);
    field->setSelection(selectionStart, selectionLength);
    QGuiApplication::clipboard()->setText(clipboard);

    QStringList entries, enabledEntries;
    QImage look;
    WithEntryMenu(field, [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            // Separators become "-", so the comparison below covers the grouping as well as the
            // labels.
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->isEnabled() && !action->isSeparator())
                enabledEntries << action->text();
        }
        // The picture must be taken before close, while the menu is still there to draw.
        look = menu->grab().toImage();
        menu->close();
    });
    // The entries and their order are the same for each row; only which of them are enabled
    // varies.
    QCOMPARE(entries.join(' '), QStringLiteral("Отменить - Вырезать Копировать Вставить Удалить - Выделить все"));
    QCOMPARE(enabledEntries.join(' '), enabled);
    // Drawn as menus are, not in the field's lime on black.
    int lime = 0, black = 0;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x) {
            const QColor colour = look.pixelColor(x, y);
            // Each comparison adds 0 or 1, so the sums are pixel counts. Lime must be absent
            // altogether, while some black is allowed for the menu's own drawing: a menu of 100 by
            // 80 pixels may have fewer than 2000 black ones.
            lime += colour == QColor(0x00, 0xFF, 0x00);
            black += colour == QColor(Qt::black);
        }
    QCOMPARE(lime, 0);
    QVERIFY(black < look.width() * look.height() / 4);
}

// The steps build on one another: undo takes back the paste, and cut removes what select all has
// just selected. Each step opens a new menu, so the enabled state is worked out afresh.
void MorvikWindowInputTest::entryMenuActsOnTheField()
{
    TForm_Morvik form(RegisteringPorts({}));
    form.SetConnectedState();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *field = Find(form, kEntry);
    field->setText(QStringLiteral(" "));
    field->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("a.b"));

    WithEntryMenu(field, [](QMenu *menu) {
        MenuEntry(menu, "Вставить")->trigger();
        menu->close();
    });
    QCOMPARE(field->text(), QStringLiteral(" a.b"));
    WithEntryMenu(field, [](QMenu *menu) {
        // The paste was an edit made after setText, so there is now something to undo.
        QVERIFY(MenuEntry(menu, "Отменить")->isEnabled());
        MenuEntry(menu, "Отменить")->trigger();
        menu->close();
    });
    QCOMPARE(field->text(), QStringLiteral(" "));
    field->setText(QStringLiteral("12"));
    WithEntryMenu(field, [](QMenu *menu) {
        MenuEntry(menu, "Выделить все")->trigger();
        menu->close();
    });
    QCOMPARE(field->selectedText(), QStringLiteral("12"));
    WithEntryMenu(field, [](QMenu *menu) {
        MenuEntry(menu, "Вырезать")->trigger();
        menu->close();
    });
    QCOMPARE(field->text(), QString());
    // The clipboard changes from "a.b" to "12", which tells cut from a plain delete.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));

    // The lists' text fields offer the same menu.
    form.SetDisconnectedState();
    // Turns to the settings page before a menu is opened on the speed list.
    Find(form, kPages)->setCurrentIndex(1);
    QStringList entries;
    WithEntryMenu(Find(form, kSpeed)->lineEdit(), [&](QMenu *menu) {
        for (QAction *action : menu->actions())
            entries << action->text();
        menu->close();
    });
    // Separators have empty text and so leave double spaces in the joined string; simplified
    // reduces each to one.
    QCOMPARE(entries.join(' ').simplified(),
             QStringLiteral("Отменить Вырезать Копировать Вставить Удалить Выделить все"));
}

// Plain Enter, keypad Enter and Space click a push button once. Enter with Shift or Ctrl does not,
// nor does plain Enter on a check box.
void MorvikWindowInputTest::enterClicksTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Enter") << kClear.name << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("keypad Enter") << kKeypad[1].name << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("Space") << kKeypad[0].name << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
    QTest::newRow("Shift+Enter") << kClear.name << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0;
    QTest::newRow("Ctrl+Enter") << kClear.name << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Enter on a check box") << kRts.name << int(Qt::Key_Return) << int(Qt::NoModifier) << 0;
}

void MorvikWindowInputTest::enterClicksTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    TForm_Morvik form(RegisteringPorts({}));
    form.SetConnectedState();
    form.show();
    // Keyboard focus takes effect only in an active window, so exposure alone would not be enough
    // here.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // QAbstractButton covers both the push buttons and the check box in the table.
    auto *target = Find<QAbstractButton>(form, qPrintable(button));
    QSignalSpy clicked(target, &QAbstractButton::clicked);
    target->setFocus();
    // The press and the release are both sent; Qt clicks a button for Space on the release.
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.count(), clicks);
    // No push button may be a default one, so the click comes from the focused button's own key
    // handling and Enter cannot be passed to another.
    for (QPushButton *each : form.findChildren<QPushButton *>())
        QVERIFY2(!each->isDefault() && !each->autoDefault(), qPrintable(each->objectName()));
}

QTEST_MAIN(MorvikWindowInputTest)
#include "MorvikWindowInputTest.moc"
