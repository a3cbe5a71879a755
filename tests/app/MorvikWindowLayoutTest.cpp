// The main window's look and layout: the texts, lists, fonts and icon its
// design gives it, how it resizes, and its tab order.
#include "app/window/Morvik.h"
#include "testing/PrivateHome.h"
#include "testing/WindowUnderTest.h"

#include <QComboBox>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>

using namespace Controls;

// Builds windows without opening a port and compares their properties, geometry, focus chain and
// rendered pixels with fixed expected values. The texts come as a table from
// designedSettings_data, while the other tests look their controls up directly. Each test creates
// its own window, so a resize or a dragged splitter does not affect the next. Tests that measure
// geometry show the window and wait for its exposure first, because the sizes are settled only
// then.
class MorvikWindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void designedSettings_data();
    void designedSettings();
    void listsHoldTheirEntries();
    void resizingGrowsOnlyTheConsole();
    void theConsoleKeepsItsMinimumWidth();
    void tabOrderFollowsTheDesign();
    void fontsPointersAndIcon();
};

void MorvikWindowLayoutTest::designedSettings_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    const auto row = [](const char *object, const char *property, const QVariant &value) {
        // Names each row after its object and property, so that a failure says which control and
        // setting differ.
        QTest::addRow("%s.%s", object, property) << QString(object) << QString(property) << value;
    };
    row(kTerminalPage.name, "windowTitle", QString());
    row(kConnect.name, "text", "Подключить");
    row(kDisconnect.name, "text", "Отключить");
    row(kSend.name, "text", "Отправить");
    row(kClear.name, "text", "Очистка экрана");
    row(kRefresh.name, "text", "Обновить");
    row(kEntryGroup.name, "title", "Управление терминалом");
    row(kPortGroup.name, "title", "Порт");
    row(kKeypadGroup.name, "title", "Команды");
    row("Label1", "text", "Порт:");
    row("Label2", "text", "Скорость:");
    row("Label3", "text", "Разрядность:");
    row("Label4", "text", "Четность:");
    row("Label5", "text", "Стоп биты:");
    row("Label6", "text", "<----->");
    row(kDtr.name, "text", "DTR");
    row(kRts.name, "text", "RTS");
    row(kCts.name, "text", "CTS");
    row(kDsr.name, "text", "DSR");
    row(kRing.name, "text", "RING");
    row(kRlsd.name, "text", "RLSD");
    row(kProgramSettings.name, "text", "Настройка программы");
    row(kPortSettings.name, "text", "Настройка порта");
    row(kHelp.name, "text", "Помощь");
    row(kExit.name, "text", "Выход");
    row(kKindPanel.name, "text", "Тип:");
    row(kRestPanel.name, "text", "");
    row(kEntry.name, "text", "");
    // The index into kKeypad is also the label: entry 7 must show "7".
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("%s.text", kKeypad[digit].name)
            << QString(kKeypad[digit].name) << QStringLiteral("text") << QVariant(QString::number(digit));
}

void MorvikWindowLayoutTest::designedSettings()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    TForm_Morvik form(RegisteringPorts({}));
    // Looks the control up as a plain QObject, because the table mixes buttons, labels, groups and
    // panels.
    QObject *target = Find<QObject>(form, qPrintable(object));
    // Puts the name of a missing object into the failure message, before the pointer is used.
    QVERIFY2(target, qPrintable(object));
    if (object == QLatin1String(kTerminalPage.name))
        return;
    // Both sides are compared as strings, so the property's own type need not match the type in
    // the table.
    QCOMPARE(target->property(property.toLatin1()).toString(), value.toString());
}

void MorvikWindowLayoutTest::listsHoldTheirEntries()
{
    TForm_Morvik form(RegisteringPorts({}));
    // Returns the items together with the current index, so one comparison checks both the
    // contents and the initial choice.
    const auto entries = [&](Control<QComboBox> control) {
        auto *list = Find(form, control);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return qMakePair(items, list->currentIndex());
    };
    // Indexes count from 0, so 12 selects "115200"; in the next list, 3 selects "8".
    QCOMPARE(entries(kSpeed), qMakePair(QStringList{"110", "300", "600", "1200", "2400", "4800", "9600", "14400",
                                                    "19200", "38400", "56000", "57600", "115200", "128000", "256000"},
                                        12));
    QCOMPARE(entries(kDataBits), qMakePair(QStringList{"5", "6", "7", "8"}, 3));
    QCOMPARE(entries(kParity), qMakePair(QStringList{"None", "Odd", "Even", "Mark", "Space"}, 0));
    QCOMPARE(entries(kStopBits), qMakePair(QStringList{"1", "1,5", "2"}, 0));
    // The port list is included here although its entries are not compared, as this window has no
    // registered ports.
    for (const auto list : {kPort, kSpeed, kDataBits, kParity, kStopBits})
        QVERIFY(Find(form, list)->isEditable());
    auto *tabs = Find(form, kPages);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Терминал"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Настройки"));
    QCOMPARE(tabs->currentIndex(), 0);
}

void MorvikWindowLayoutTest::resizingGrowsOnlyTheConsole()
{
    TForm_Morvik form(RegisteringPorts({}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *console = Find(form, kConsole);
    auto *side = Find(form, kSidePanel);
    auto *entryGroup = Find(form, kEntryGroup);
    auto *keypad = Find(form, kKeypadGroup);
    // Taken once the window is exposed, so that later growth is measured from the laid-out size.
    const QSize consoleBefore = console->size();
    QCOMPARE(side->width(), 336);

    form.resize(form.width() + 200, form.height() + 100);
    // Lets pending layout work finish before the new sizes are read.
    QCoreApplication::processEvents();
    // The console takes the whole 200 by 100 pixels, leaving the side panel at its width of 336.
    QCOMPARE(console->size(), consoleBefore + QSize(200, 100));
    QCOMPARE(side->width(), 336);
    // QRect::bottom is the last row inside the rectangle, so one row stays free below the group:
    // in a panel 500 high the last row is 499 and the group ends at 498.
    QCOMPARE(entryGroup->geometry().bottom(), side->height() - 2);
    // Adding 1 turns the inclusive bottom into the first row below, so the two groups must touch
    // without a gap or an overlap.
    QCOMPARE(keypad->geometry().bottom() + 1, entryGroup->geometry().top());
}

void MorvikWindowLayoutTest::theConsoleKeepsItsMinimumWidth()
{
    TForm_Morvik form(RegisteringPorts({}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *splitter = Find(form, kSplitter);
    auto *console = Find(form, kConsole);
    auto *side = Find(form, kSidePanel);
    // Drags the splitter handle to a horizontal position given in the splitter's coordinates, by
    // sending the mouse events itself.
    const auto drag = [&](int to) {
        // Handle 1 lies between the first two panes; Qt keeps handle 0 hidden.
        QSplitterHandle *handle = splitter->handle(1);
        const QPoint start(1, handle->height() / 2);
        // Mouse events use the handle's own coordinates, so the target is converted from those of
        // the splitter.
        const QPoint end = handle->mapFromParent(QPoint(to, start.y()));
        QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // A move has no button of its own, but the left one must be listed as held, or the handle
        // ignores the movement.
        QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &press);
        QCoreApplication::sendEvent(handle, &move);
        QCoreApplication::sendEvent(handle, &release);
    };

    // Asks for no width at all: the console must stop at 30 pixels and stay visible instead of
    // collapsing.
    drag(0);
    QCOMPARE(console->width(), 30);
    QVERIFY(console->isVisible());
    // The side panel gets the remainder: 966 pixels for a splitter 1000 wide with a handle of 4.
    QCOMPARE(side->width(), splitter->width() - splitter->handleWidth() - 30);
}

void MorvikWindowLayoutTest::tabOrderFollowsTheDesign()
{
    TForm_Morvik form(RegisteringPorts({"/dev/ttyX0"}));
    // The connected state matters because the walk below skips disabled widgets: an expected
    // control that was disabled would be missing from the chain and fail the comparison.
    form.SetConnectedState();
    QStringList expected = {kConsole.name, kEntry.name, kClear.name, kSend.name, kDisconnect.name};
    for (const auto digit : kKeypad)
        expected << digit.name;
    expected << kRts.name << kDtr.name << kRefresh.name;
    QStringList chain;
    QWidget *widget = Find(form, kConsole);
    // The focus chain is a ring, so the walk ends on returning to the console. The test comes last
    // in the loop because the walk also starts there and would otherwise stop at once.
    do {
        // The ring also holds widgets outside the expected list, such as inner parts of composite
        // controls; these are passed over, and a name is taken only the first time.
        if (expected.contains(widget->objectName()) && widget->isEnabled() && !chain.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != Find(form, kConsole));
    QCOMPARE(chain, expected);
}

void MorvikWindowLayoutTest::fontsPointersAndIcon()
{
    TForm_Morvik form(RegisteringPorts({}));
    const auto font = [&](Control<QWidget> control) { return Find(form, control)->font(); };
    QCOMPARE(font(kConnect).pointSize(), 8);
    QCOMPARE(font("Label6").pointSize(), 12);
    QVERIFY(font("Label6").bold());
    QCOMPARE(font(kKeypadGroup).pointSize(), 10);
    for (const auto digit : kKeypad) {
        QCOMPARE(font(digit).pointSize(), 10);
        QVERIFY(font(digit).bold());
    }
    QCOMPARE(Find(form, kPages)->cursor().shape(), Qt::CrossCursor);
    // A child widget takes its parent's pointer unless it has one of its own, so the arrow shows
    // that the page overrides the cross of the tabs.
    QCOMPARE(Find(form, kSettingsPage)->cursor().shape(), Qt::ArrowCursor);
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(32, 32)));
    // The drawing really rendered: the plug's shell and cable where they belong, the air beside the cable clear.
    const QImage icon = form.windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.pixelColor(1, 13), QColor(0xB8, 0xBE, 0xC8));
    QCOMPARE(icon.pixelColor(15, 28), QColor(0x30, 0x30, 0x30));
    QCOMPARE(icon.pixelColor(2, 30).alpha(), 0);
    auto *entry = Find(form, kEntry);
    // This window is never shown, so the field's style is applied explicitly before it is drawn.
    entry->ensurePolished();
    const QImage image = entry->grab().toImage();
    // The field starts empty, so its centre shows the background and no text.
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black));
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MorvikWindowLayoutTest)
#include "MorvikWindowLayoutTest.moc"
