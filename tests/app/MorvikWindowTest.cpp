// The main window's behaviour: its start-up and two control states, the
// status panels, filling the port list, and asking before it closes.
#include "app/widgets/ComboIndex.h"
#include "app/window/Morvik.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/FakeRegistryBackend.h"
#include "testing/MessageBoxRecorder.h"
#include "testing/PrivateHome.h"
#include "testing/WindowUnderTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace Controls;

namespace {

// The properties the two control states set, in one comparable string.
QString StateOf(TForm_Morvik &form)
{
    QString state = form.windowTitle();
    // The controls are of different widget classes, so they are listed under the common base
    // QWidget to share one loop. Their order is the order of the fields in the two literals of
    // eachStateAppliedTwiceEqualsOnce, so a control added or moved here changes both.
    for (const Control<QWidget> control :
         std::initializer_list<Control<QWidget>>{kConnect, kDisconnect, kSend, kClear, kRefresh, kPort, kSpeed,
                                                 kDataBits, kParity, kStopBits, kDtr, kRts, kCts, kDsr, kRing, kRlsd}) {
        auto *widget = Find(form, control);
        state += QStringLiteral(" %1:%2").arg(control.name).arg(widget->isEnabled());
        // The mark comes after the enabled digit and for check boxes alone: "CheckBox1:0+" is
        // disabled yet still checked.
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

} // namespace

// Lets a data row hold this vector: addColumn and QFETCH pass values by their meta type.
Q_DECLARE_METATYPE(std::vector<RegistryValue>)

class MorvikWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void startsAfterItsWaitInTheDisconnectedState();
    void eachStateAppliedTwiceEqualsOnce();
    void panelsEchoOnlyWhatTheUserChanges();
    void editedTextThatIsNoEntryMeansNothingSelected();
    void portFill_data();
    void portFill();
    void failedFillAtStartupKeepsTheStoredSettings();
    void closeAsksFirst_data();
    void closeAsksFirst();
    void exitCommandAsksToo();
};

// Swaps the sleep and the registry opener for recorders that write to one list, so the order of
// the two steps inside the constructor can be compared and the test does not sit through the wait.
void MorvikWindowTest::startsAfterItsWaitInTheDisconnectedState()
{
    QStringList steps;
    auto env = RegisteringPorts({"/dev/ttyX1", "/dev/ttyX0"});
    env.startupDelayMs = 1500;
    env.sleep = [&steps](DWORD milliseconds) { steps << QStringLiteral("slept %1 ms").arg(milliseconds); };
    // The init capture copies the old opener before the assignment replaces it. Reaching it
    // through a reference to env would make the new function call itself.
    env.openRegistry = [&steps, registry = env.openRegistry] {
        steps << QStringLiteral("read the ports");
        return registry();
    };
    TForm_Morvik form(env);
    QCOMPARE(steps, QStringList({QStringLiteral("slept 1500 ms"), QStringLiteral("read the ports")}));
    QCOMPARE(form.windowTitle(), QStringLiteral("Morvik v1.0"));
    QVERIFY(!Find(form, kDisconnect)->isEnabled());
    QCOMPARE(Find(form, kPort)->currentText(), QStringLiteral("/dev/ttyX1"));
    // Both panels still hold their captions although a port is already selected: a choice made by
    // start-up is not echoed.
    QCOMPARE(PanelText(form, kPortPanel), QStringLiteral("Порт"));
    QCOMPARE(PanelText(form, kSpeedPanel), QStringLiteral("Скорость"));
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(form.Timer2->isActive());
    QCOMPARE(form.Timer2->interval(), 50);
}

void MorvikWindowTest::eachStateAppliedTwiceEqualsOnce()
{
    TForm_Morvik form(RegisteringPorts({}));
    // With RTS cleared and DTR left checked, the literals below hold both marks and so show that a
    // change of state leaves the ticks alone.
    Find(form, kRts)->setChecked(false);

    form.SetConnectedState();
    const QString connected = StateOf(form);
    form.SetConnectedState();
    QCOMPARE(StateOf(form), connected);
    // Connected: Button1 and the five lists are locked, DTR and RTS can be changed, and the entry
    // takes text. Button3 to Button5 read 1 in both states, the last four boxes 0.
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
    // Refresh puts the list back on entry 0, as seen above, yet the panel keeps the user's last
    // choice, so the two may differ from here on.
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
    // Text equal to an entry counts as that entry even when it was typed. Indexes start at 0, so
    // 57600 is the twelfth.
    QCOMPARE(SelectedIndex(speeds), 11);
}

void MorvikWindowTest::portFill_data()
{
    // The values of each row must follow this column order and these types. An empty message means
    // that no box is expected, and -1 that nothing is selected.
    QTest::addColumn<std::vector<RegistryValue>>("values");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty key") << std::vector<RegistryValue>{} << QStringList{} << -1 << QString();
    QTest::newRow("order kept, duplicates kept")
        << std::vector<RegistryValue>{StringValue("a", "COM4"), StringValue("b", "COM1"), StringValue("c", "COM3"),
                                      StringValue("d", "COM1")}
        << QStringList{"COM4", "COM1", "COM3", "COM1"} << 0 << QString();
    // The fill stops at the number: COM4 and COM1, read before it, stay in the list, COM9 after it
    // is not added, and nothing is selected.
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
    // The form's registry and the test share one vector, so assigning to *registered later changes
    // what the next read finds without a second form.
    TForm_Morvik form(RegisteringValues(registered));
    auto *ports = Find(form, kPort);
    ports->setEnabled(false);
    QCOMPARE(ports->count(), 1);

    // Made after the form, so it holds only the boxes that Refresh shows.
    MessageBoxRecorder boxes;
    *registered = values;
    Click(form, kRefresh);

    QStringList items;
    for (int i = 0; i < ports->count(); ++i)
        items << ports->itemText(i);
    QCOMPARE(items, entries);
    QCOMPARE(ports->currentIndex(), selected);
    QCOMPARE(BoxTexts(boxes), message.isEmpty() ? QStringList() : QStringList{message});
    // calls[0] exists only in rows that expect a box; if it is missing there, the comparison above
    // has already ended the test.
    if (!message.isEmpty()) {
        QCOMPARE(boxes.calls[0].type, MB_OK | MB_ICONERROR);
        // Start-up has named the program.
        QCOMPARE(boxes.calls[0].caption, std::string("Morvik v1.0"));
    }
    QCOMPARE(PanelText(form, kPortPanel), QStringLiteral("Порт"));
}

// The port fill fails inside the constructor, so the steps that name the window and apply the
// disconnected state have no effect here.
void MorvikWindowTest::failedFillAtStartupKeepsTheStoredSettings()
{
    MessageBoxRecorder boxes;
    TForm_Morvik form(RegisteringValues(
        std::make_shared<std::vector<RegistryValue>>(std::vector{StringValue("a", "COM4"), DwordValue("Bad", 7)})));
    QCOMPARE(BoxTexts(boxes), OneBox("Invalid data type for 'Bad'"));
    // The title the program has before its start-up names it: its file's name.
    QCOMPARE(boxes.calls[0].caption, std::string("morvik_window_test"));
    // Note the capital V: a start-up that succeeds leaves "Morvik v1.0" instead.
    QCOMPARE(form.windowTitle(), QStringLiteral("Morvik V1.0"));
    // These three are the opposite of what SetDisconnectedState leaves (Button2:0, CheckBox1:0,
    // ro), so it was not applied.
    QVERIFY(Find(form, kDisconnect)->isEnabled());
    QVERIFY(Find(form, kDtr)->isEnabled());
    QVERIFY(!Find(form, kEntry)->isReadOnly());
    // COM4, read before the bad value, stays in the list but is not selected.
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
    // Closing the box itself counts as Yes, while Escape counts as No, so the two need separate
    // rows.
    QTest::newRow("box closed without an answer") << "Close" << true;
}

void MorvikWindowTest::closeAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    TForm_Morvik form(RegisteringPorts({}));
    form.show();
    QString title, text;
    // Runs while form.close() is still waiting on the modal box. The title and text are copied out
    // so that they can be compared once the box has been answered.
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
    // What AnswerWhatOpens returns is not looked at here, so this count is the proof that each
    // trigger opened one box: 1 after No, 2 after Yes.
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

QTEST_MAIN(MorvikWindowTest)
#include "MorvikWindowTest.moc"
