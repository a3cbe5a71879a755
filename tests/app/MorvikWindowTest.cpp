#include "app/ComboIndex.h"
#include "app/Morvik.h"
#include "platform/CodePage1251.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/FakeRegistryBackend.h"
#include "testing/MessageBoxRecorder.h"
#include "testing/WindowUnderTest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>

using namespace Controls;

namespace {

// The properties the two control states set, in one comparable string.
QString StateOf(TForm_Morvik &form)
{
    QString state = form.windowTitle();
    for (const Control<QWidget> control :
         std::initializer_list<Control<QWidget>>{kConnect, kDisconnect, kSend, kClear, kRefresh, kPort, kSpeed,
                                                 kDataBits, kParity, kStopBits, kDtr, kRts, kCts, kDsr, kRing, kRlsd}) {
        auto *widget = Find(form, control);
        state += QStringLiteral(" %1:%2").arg(control.name).arg(widget->isEnabled());
        if (auto *box = qobject_cast<QCheckBox *>(widget))
            state += box->isChecked() ? QStringLiteral("+") : QStringLiteral("-");
    }
    state += Find(form, kEntry)->isReadOnly() ? " ro" : " rw";
    return state;
}

QString PanelText(TForm_Morvik &form, Control<QLabel> panel)
{
    return Find(form, panel)->text();
}

// Opens the field's context menu and hands it to `use`, which must close it.
void WithEntryMenu(QLineEdit *field, const std::function<void(QMenu *)> &use)
{
    const bool opened = AnswerWhatOpens(
        Opens::PopupMenu,
        [field] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(field, &event);
        },
        [&use](QWidget *menu) { use(qobject_cast<QMenu *>(menu)); });
    QVERIFY(opened);
}

QAction *MenuEntry(QMenu *menu, const char *text)
{
    for (QAction *action : menu->actions())
        if (action->text() == QString::fromUtf8(text))
            return action;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<RegistryValue>)

class MorvikWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsAfterItsWaitInTheDisconnectedState();
    void designedSettings_data();
    void designedSettings();
    void listsHoldTheirEntries();
    void eachStateAppliedTwiceEqualsOnce();
    void panelsEchoOnlyWhatTheUserChanges();
    void editedTextThatIsNoEntryMeansNothingSelected();
    void portFill_data();
    void portFill();
    void failedFillAtStartupKeepsTheStoredSettings();
    void closeAsksFirst_data();
    void closeAsksFirst();
    void exitCommandAsksToo();
    void resizingGrowsOnlyTheConsole();
    void theConsoleKeepsItsMinimumWidth();
    void entryMenu_data();
    void entryMenu();
    void entryMenuActsOnTheField();
    void enterClicksTheFocusedButton_data();
    void enterClicksTheFocusedButton();
    void tabOrderFollowsTheDesign();
    void fontsPointersAndIcon();
};

void MorvikWindowTest::startsAfterItsWaitInTheDisconnectedState()
{
    QElapsedTimer clock;
    clock.start();
    auto env = RegisteringPorts({"/dev/ttyX1", "/dev/ttyX0"});
    env.startupDelayMs = 1500;
    TForm_Morvik form(env);
    QVERIFY(clock.elapsed() >= 1500);
    QCOMPARE(form.windowTitle(), QStringLiteral("Morvik v1.0"));
    QVERIFY(!Find(form, kDisconnect)->isEnabled());
    QCOMPARE(Find(form, kPort)->currentText(), QStringLiteral("/dev/ttyX1"));
    QCOMPARE(PanelText(form, kPortPanel), QStringLiteral("Порт"));
    QCOMPARE(PanelText(form, kSpeedPanel), QStringLiteral("Скорость"));
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(form.Timer2->isActive());
    QCOMPARE(form.Timer2->interval(), 50);
}

void MorvikWindowTest::designedSettings_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    const auto row = [](const char *object, const char *property, const QVariant &value) {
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
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("%s.text", kKeypad[digit].name)
            << QString(kKeypad[digit].name) << QStringLiteral("text") << QVariant(QString::number(digit));
}

void MorvikWindowTest::designedSettings()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    TForm_Morvik form(RegisteringPorts({}));
    QObject *target = Find<QObject>(form, qPrintable(object));
    QVERIFY2(target, qPrintable(object));
    if (object == QLatin1String(kTerminalPage.name))
        return;
    QCOMPARE(target->property(property.toLatin1()).toString(), value.toString());
}

void MorvikWindowTest::listsHoldTheirEntries()
{
    TForm_Morvik form(RegisteringPorts({}));
    const auto entries = [&](Control<QComboBox> control) {
        auto *list = Find(form, control);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return qMakePair(items, list->currentIndex());
    };
    QCOMPARE(entries(kSpeed), qMakePair(QStringList{"110", "300", "600", "1200", "2400", "4800", "9600", "14400",
                                                    "19200", "38400", "56000", "57600", "115200", "128000", "256000"},
                                        12));
    QCOMPARE(entries(kDataBits), qMakePair(QStringList{"5", "6", "7", "8"}, 3));
    QCOMPARE(entries(kParity), qMakePair(QStringList{"None", "Odd", "Even", "Mark", "Space"}, 0));
    QCOMPARE(entries(kStopBits), qMakePair(QStringList{"1", "1,5", "2"}, 0));
    for (const auto list : {kPort, kSpeed, kDataBits, kParity, kStopBits})
        QVERIFY(Find(form, list)->isEditable());
    auto *tabs = Find(form, kPages);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Терминал"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Настройки"));
    QCOMPARE(tabs->currentIndex(), 0);
}

void MorvikWindowTest::eachStateAppliedTwiceEqualsOnce()
{
    TForm_Morvik form(RegisteringPorts({}));
    Find(form, kRts)->setChecked(false);

    form.SetConnectedState();
    const QString connected = StateOf(form);
    form.SetConnectedState();
    QCOMPARE(StateOf(form), connected);
    QCOMPARE(connected, QStringLiteral("Morvik v1.0 Button1:0 Button2:1 Button3:1 Button4:1 Button5:1 ComboBox1:0 "
                                       "ComboBox2:0 ComboBox3:0 ComboBox4:0 ComboBox5:0 CheckBox1:1+ CheckBox2:1- "
                                       "CheckBox3:0- CheckBox4:0- CheckBox5:0- CheckBox6:0- rw"));

    form.SetDisconnectedState();
    const QString disconnected = StateOf(form);
    form.SetDisconnectedState();
    QCOMPARE(StateOf(form), disconnected);
    QCOMPARE(disconnected, QStringLiteral("Morvik v1.0 Button1:1 Button2:0 Button3:1 Button4:1 Button5:1 ComboBox1:1 "
                                          "ComboBox2:1 ComboBox3:1 ComboBox4:1 ComboBox5:1 CheckBox1:0+ "
                                          "CheckBox2:0- CheckBox3:0- CheckBox4:0- CheckBox5:0- CheckBox6:0- ro"));
}

void MorvikWindowTest::panelsEchoOnlyWhatTheUserChanges()
{
    TForm_Morvik form(RegisteringPorts({"/dev/ttyX0", "/dev/ttyX1"}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Find(form, kPages)->setCurrentIndex(1);
    auto *ports = Find(form, kPort);
    auto *speeds = Find(form, kSpeed);

    ports->setCurrentIndex(1);
    Click(form, kRefresh);
    QCOMPARE(ports->currentIndex(), 0);
    QCOMPARE(PanelText(form, kPortPanel), QStringLiteral("Порт"));

    ports->setFocus();
    QTest::keyClick(ports, Qt::Key_Down);
    QCOMPARE(PanelText(form, kPortPanel), QStringLiteral("/dev/ttyX1"));
    Click(form, kRefresh);
    QCOMPARE(PanelText(form, kPortPanel), QStringLiteral("/dev/ttyX1"));

    speeds->setFocus();
    speeds->lineEdit()->selectAll();
    QTest::keyClicks(speeds->lineEdit(), "777");
    QCOMPARE(PanelText(form, kSpeedPanel), QStringLiteral("777"));
}

void MorvikWindowTest::editedTextThatIsNoEntryMeansNothingSelected()
{
    TForm_Morvik form(RegisteringPorts({}));
    auto *speeds = Find(form, kSpeed);
    speeds->lineEdit()->selectAll();
    QTest::keyClicks(speeds->lineEdit(), "12345");
    QCOMPARE(SelectedIndex(speeds), -1);
    speeds->lineEdit()->selectAll();
    QTest::keyClicks(speeds->lineEdit(), "57600");
    QCOMPARE(SelectedIndex(speeds), 11);
}

void MorvikWindowTest::portFill_data()
{
    QTest::addColumn<std::vector<RegistryValue>>("values");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty key") << std::vector<RegistryValue>{} << QStringList{} << -1 << QString();
    QTest::newRow("order kept, duplicates kept")
        << std::vector<RegistryValue>{StringValue("a", "COM4"), StringValue("b", "COM1"), StringValue("c", "COM3"),
                                      StringValue("d", "COM1")}
        << QStringList{"COM4", "COM1", "COM3", "COM1"} << 0 << QString();
    QTest::newRow("a number third") << std::vector<RegistryValue>{StringValue("a", "COM4"), StringValue("b", "COM1"),
                                                                  DwordValue("Bad", 7), StringValue("d", "COM9")}
                                    << QStringList{"COM4", "COM1"} << -1
                                    << QStringLiteral("Invalid data type for 'Bad'");
}

void MorvikWindowTest::portFill()
{
    QFETCH(std::vector<RegistryValue>, values);
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    QFETCH(QString, message);
    // Start-up reads one port; Refresh, run while the list is disabled, reads the case's values.
    auto registered = std::make_shared<std::vector<RegistryValue>>(1, StringValue("a", "/dev/ttyX0"));
    TForm_Morvik form(RegisteringValues(registered));
    auto *ports = Find(form, kPort);
    ports->setEnabled(false);
    QCOMPARE(ports->count(), 1);

    MessageBoxRecorder boxes;
    *registered = values;
    Click(form, kRefresh);

    QStringList items;
    for (int i = 0; i < ports->count(); ++i)
        items << ports->itemText(i);
    QCOMPARE(items, entries);
    QCOMPARE(ports->currentIndex(), selected);
    QCOMPARE(BoxTexts(boxes), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(boxes.calls[0].type, MB_OK | MB_ICONERROR);
        // Start-up has named the program.
        QCOMPARE(boxes.calls[0].caption, std::string("Morvik v1.0"));
    }
    QCOMPARE(PanelText(form, kPortPanel), QStringLiteral("Порт"));
}

void MorvikWindowTest::failedFillAtStartupKeepsTheStoredSettings()
{
    MessageBoxRecorder boxes;
    TForm_Morvik form(RegisteringValues(
        std::make_shared<std::vector<RegistryValue>>(std::vector{StringValue("a", "COM4"), DwordValue("Bad", 7)})));
    QCOMPARE(BoxTexts(boxes), OneBox("Invalid data type for 'Bad'"));
    // The title the program has before its start-up names it: its file's name.
    QCOMPARE(boxes.calls[0].caption, std::string("morvik_window_test"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Morvik V1.0"));
    QVERIFY(Find(form, kDisconnect)->isEnabled());
    QVERIFY(Find(form, kDtr)->isEnabled());
    QVERIFY(!Find(form, kEntry)->isReadOnly());
    QCOMPARE(Find(form, kPort)->count(), 1);
    QCOMPARE(Find(form, kPort)->currentIndex(), -1);
}

void MorvikWindowTest::closeAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("No") << "No" << false;
    QTest::newRow("Enter") << "Enter" << true;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("box closed without an answer") << "Close" << true;
}

void MorvikWindowTest::closeAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    TForm_Morvik form(RegisteringPorts({}));
    form.show();
    QString title, text;
    const auto answerTheQuestion = [&](QWidget *box) {
        auto *question = qobject_cast<QMessageBox *>(box);
        title = question->windowTitle();
        text = question->text();
        QCOMPARE(question->icon(), QMessageBox::Question);
        QCOMPARE(Find<QPushButton>(*question, "Yes")->text(), QStringLiteral("&Yes"));
        QCOMPARE(Find<QPushButton>(*question, "No")->text(), QStringLiteral("&No"));
        if (answer == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QLatin1String("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("Close"))
            box->close();
        else
            Click(*box, qPrintable(answer));
    };
    const auto closeTheWindow = [&form] { form.close(); };
    AnswerWhatOpens(Opens::ModalBox, closeTheWindow, answerTheQuestion);
    QCOMPARE(title, QStringLiteral("Confirm"));
    QCOMPARE(text, QStringLiteral("Вы уверенны, что хотите выйти из программы?"));
    QCOMPARE(form.isVisible(), !closes);
}

void MorvikWindowTest::exitCommandAsksToo()
{
    TForm_Morvik form(RegisteringPorts({}));
    form.show();
    int asked = 0;
    const auto exit = [&] { Find(form, kExit)->trigger(); };
    AnswerWhatOpens(Opens::ModalBox, exit, [&](QWidget *box) {
        ++asked;
        Click(*box, "No");
    });
    QCOMPARE(asked, 1);
    QVERIFY(form.isVisible());
    AnswerWhatOpens(Opens::ModalBox, exit, [&](QWidget *box) {
        ++asked;
        Click(*box, "Yes");
    });
    QCOMPARE(asked, 2);
    QVERIFY(!form.isVisible());
}

void MorvikWindowTest::resizingGrowsOnlyTheConsole()
{
    TForm_Morvik form(RegisteringPorts({}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *console = Find(form, kConsole);
    auto *side = Find(form, kSidePanel);
    auto *entryGroup = Find(form, kEntryGroup);
    auto *keypad = Find(form, kKeypadGroup);
    const QSize consoleBefore = console->size();
    QCOMPARE(side->width(), 336);

    form.resize(form.width() + 200, form.height() + 100);
    QCoreApplication::processEvents();
    QCOMPARE(console->size(), consoleBefore + QSize(200, 100));
    QCOMPARE(side->width(), 336);
    QCOMPARE(entryGroup->geometry().bottom(), side->height() - 2);
    QCOMPARE(keypad->geometry().bottom() + 1, entryGroup->geometry().top());
}

void MorvikWindowTest::theConsoleKeepsItsMinimumWidth()
{
    TForm_Morvik form(RegisteringPorts({}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *splitter = Find(form, kSplitter);
    auto *console = Find(form, kConsole);
    auto *side = Find(form, kSidePanel);
    const auto drag = [&](int to) {
        QSplitterHandle *handle = splitter->handle(1);
        const QPoint start(1, handle->height() / 2);
        const QPoint end = handle->mapFromParent(QPoint(to, start.y()));
        QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &press);
        QCoreApplication::sendEvent(handle, &move);
        QCoreApplication::sendEvent(handle, &release);
    };

    drag(0);
    QCOMPARE(console->width(), 30);
    QVERIFY(console->isVisible());
    QCOMPARE(side->width(), splitter->width() - splitter->handleWidth() - 30);
}

void MorvikWindowTest::entryMenu_data()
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

void MorvikWindowTest::entryMenu()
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
    field->setText(text);
    field->setSelection(selectionStart, selectionLength);
    QGuiApplication::clipboard()->setText(clipboard);

    QStringList entries, enabledEntries;
    QImage look;
    WithEntryMenu(field, [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->isEnabled() && !action->isSeparator())
                enabledEntries << action->text();
        }
        look = menu->grab().toImage();
        menu->close();
    });
    QCOMPARE(entries.join(' '), QStringLiteral("Отменить - Вырезать Копировать Вставить Удалить - Выделить все"));
    QCOMPARE(enabledEntries.join(' '), enabled);
    // Drawn as menus are, not in the field's lime on black.
    int lime = 0, black = 0;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x) {
            const QColor colour = look.pixelColor(x, y);
            lime += colour == QColor(0x00, 0xFF, 0x00);
            black += colour == QColor(Qt::black);
        }
    QCOMPARE(lime, 0);
    QVERIFY(black < look.width() * look.height() / 4);
}

void MorvikWindowTest::entryMenuActsOnTheField()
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
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));

    // The lists' text fields offer the same menu.
    form.SetDisconnectedState();
    Find(form, kPages)->setCurrentIndex(1);
    QStringList entries;
    WithEntryMenu(Find(form, kSpeed)->lineEdit(), [&](QMenu *menu) {
        for (QAction *action : menu->actions())
            entries << action->text();
        menu->close();
    });
    QCOMPARE(entries.join(' ').simplified(),
             QStringLiteral("Отменить Вырезать Копировать Вставить Удалить Выделить все"));
}

void MorvikWindowTest::enterClicksTheFocusedButton_data()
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

void MorvikWindowTest::enterClicksTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    TForm_Morvik form(RegisteringPorts({}));
    form.SetConnectedState();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *target = Find<QAbstractButton>(form, qPrintable(button));
    QSignalSpy clicked(target, &QAbstractButton::clicked);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.count(), clicks);
    for (QPushButton *each : form.findChildren<QPushButton *>())
        QVERIFY2(!each->isDefault() && !each->autoDefault(), qPrintable(each->objectName()));
}

void MorvikWindowTest::tabOrderFollowsTheDesign()
{
    TForm_Morvik form(RegisteringPorts({"/dev/ttyX0"}));
    form.SetConnectedState();
    QStringList expected = {kConsole.name, kEntry.name, kClear.name, kSend.name, kDisconnect.name};
    for (const auto digit : kKeypad)
        expected << digit.name;
    expected << kRts.name << kDtr.name << kRefresh.name;
    QStringList chain;
    QWidget *widget = Find(form, kConsole);
    do {
        if (expected.contains(widget->objectName()) && widget->isEnabled() && !chain.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != Find(form, kConsole));
    QCOMPARE(chain, expected);
}

void MorvikWindowTest::fontsPointersAndIcon()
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
    entry->ensurePolished();
    const QImage image = entry->grab().toImage();
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black));
}

QTEST_MAIN(MorvikWindowTest)
#include "MorvikWindowTest.moc"
