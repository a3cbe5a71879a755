/*
 * Drives the port settings dialog without the main window: a form is built from a PortOptions
 * value, clicks and keys go to child widgets found by object name, and the outcome is read from
 * options(), result() and the label that reports a bad path. Each test builds its own forms, so
 * none relies on what another left behind. Where the device chooser matters, a function passed to
 * the constructor answers in its place. The key tests send nothing until the window is active,
 * since they depend on which widget has the focus.
 */
#include "app/PortSettings/PortSettingsForm.h"
#include "app/window/Controls.h"
#include "testing/PrivateHome.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

// The port settings window by itself: what it shows, what it gives back, its keys.
class PortSettingsFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void showsAndGivesBackTheOptions();
    void escCancelsAndEnterConfirms();
    void tabRunsTopToBottom();
    void portsAreAddedChosenAndRemoved();
    void aRefusedPathIsSaidAndNotAdded();
    void enterTakesAPathLeftInTheField();
};

namespace {

constexpr Control<QRadioButton> kFlowNone{"FlowNone"};
constexpr Control<QRadioButton> kFlowRtsCts{"FlowRtsCts"};
constexpr Control<QRadioButton> kLinesAsPort{"LinesAsPort"};
constexpr Control<QListWidget> kExtraPorts{"ExtraPortsList"};
constexpr Control<QLineEdit> kPath{"PathEdit"};
constexpr Control<QLabel> kPathProblem{"PathProblem"};
constexpr Control<QPushButton> kAdd{"AddButton"};
constexpr Control<QPushButton> kChoose{"ChooseButton"};
constexpr Control<QPushButton> kRemove{"RemoveButton"};
constexpr Control<QCheckBox> kReconnect{"ReconnectBox"};
constexpr Control<QCheckBox> kRemember{"RememberBox"};

// The first test clicks RtsCts, AsPort and both flags. These values differ from the first two and
// start the flags at true, so each of its clicks has a change to show.
PortOptions SomeOptions()
{
    PortOptions options;
    options.flowControl = FlowControl::XonXoff;
    options.linesAtConnect = LinesAtConnect::FromBoxes;
    options.reconnect = true;
    options.extraPorts = {"/dev/pts/7", "/dev/serial/by-id/usb-board-if00"};
    options.remember = true;
    return options;
}

// Equality covers these five fields, and extraPorts must match in order too. A new option counts
// only once it is added here.
bool SameOptions(const PortOptions &a, const PortOptions &b)
{
    return a.flowControl == b.flowControl && a.linesAtConnect == b.linesAtConnect && a.reconnect == b.reconnect &&
           a.extraPorts == b.extraPorts && a.remember == b.remember;
}

void Click(const QWidget &window, Control<QAbstractButton> button)
{
    QTest::mouseClick(Find(window, button), Qt::LeftButton);
}

// Shown and active, so that keys reach it as a user's would.
bool Shown(QDialog &form)
{
    form.show();
    form.activateWindow();
    // False when the wait runs out; callers wrap the call in QVERIFY, so a window that never
    // becomes active ends the test before keys are sent.
    return QTest::qWaitForWindowActive(&form);
}

} // namespace

void PortSettingsFormTest::showsAndGivesBackTheOptions()
{
    TPortSettingsForm defaults{PortOptions{}};
    QVERIFY(SameOptions(defaults.options(), PortOptions{}));

    TPortSettingsForm form(SomeOptions());
    QVERIFY(SameOptions(form.options(), SomeOptions()));
    QVERIFY(Shown(form));
    Click(form, kFlowRtsCts);
    Click(form, kLinesAsPort);
    Click(form, kReconnect);
    Click(form, kRemember);
    const PortOptions changed = form.options();
    QCOMPARE(changed.flowControl, FlowControl::RtsCts);
    QCOMPARE(changed.linesAtConnect, LinesAtConnect::AsPort);
    QVERIFY(!changed.reconnect);
    QVERIFY(!changed.remember);
    QCOMPARE(changed.extraPorts, SomeOptions().extraPorts);
}

void PortSettingsFormTest::escCancelsAndEnterConfirms()
{
    TPortSettingsForm cancelled(SomeOptions());
    QVERIFY(Shown(cancelled));
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    // Rejected is 0, which is also the result of a dialog that has not finished, so the check that
    // the window has closed is what shows that Escape worked.
    QVERIFY(!cancelled.isVisible());
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        TPortSettingsForm confirmed(SomeOptions());
        QVERIFY(Shown(confirmed));
        // A radio button makes no use of Enter itself, so the key goes on to the dialog. Return
        // and the keypad's Enter are separate key codes and both must confirm.
        Find(confirmed, kFlowNone)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY(!confirmed.isVisible());
        QCOMPARE(confirmed.result(), int(QDialog::Accepted));
    }
}

void PortSettingsFormTest::tabRunsTopToBottom()
{
    TPortSettingsForm form(SomeOptions());
    QVERIFY(Shown(form));
    Find(form, kFlowNone)->setFocus();
    // A group of choices is one stop, the arrows choose within it.
    const QStringList expected = {"FlowGroup",   "LinesGroup", "ExtraPortsList", "RemoveButton",
                                  "PathEdit",    "AddButton",  "ChooseButton",   "ReconnectBox",
                                  "BreakLength", "CharDelay",  "LineDelay",      "LineEndingList",
                                  "RememberBox", "OkButton",   "CancelButton",   "FlowGroup"};
    QStringList visited;
    QPoint previous(-1, -1);
    QStringList upward;
    for (int stop = 0; stop < expected.size(); ++stop) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        const bool choice = qobject_cast<QRadioButton *>(focused) != nullptr;
        // A radio button is recorded by its group's name, so it does not matter which button of
        // the group has the focus.
        visited << (choice ? focused->parentWidget()->objectName() : focused->objectName());
        // Down the window by the controls' middles, and left to right within a row.
        const QPoint at = focused->mapTo(&form, focused->rect().center());
        // Middles up to 4 pixels apart count as one row: at y 100 and 103 the x values decide, at
        // 100 and 105 the second is a new row.
        const bool sameRow = std::abs(at.y() - previous.y()) <= 4;
        // The last stop is left out because the step from CancelButton back to FlowGroup has to go
        // up.
        if (stop + 1 < expected.size() && (sameRow ? at.x() < previous.x() : at.y() < previous.y()))
            upward << focused->objectName();
        previous = at;
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
    QCOMPARE(upward, QStringList());
}

void PortSettingsFormTest::portsAreAddedChosenAndRemoved()
{
    QStringList asked;
    // Answers in place of the device chooser with a fixed path, and notes the parent it was given
    // to show that the chooser belongs to this window.
    TPortSettingsForm form(PortOptions{}, nullptr, [&](QWidget *parent) {
        asked << (parent ? parent->objectName() : QStringLiteral("<none>"));
        return QStringLiteral("/dev/serial/by-id/usb-board-if00");
    });
    QVERIFY(Shown(form));
    QTest::keyClicks(Find(form, kPath), "/dev/rfcomm0");
    Click(form, kAdd);
    QVERIFY(Find(form, kPath)->text().isEmpty());
    // A chosen path goes straight into the list, with no click on Add: the list compared below
    // holds it second.
    Click(form, kChoose);
    QCOMPARE(asked, QStringList{"PortSettingsForm"});
    // A port listed already is not listed twice.
    QTest::keyClicks(Find(form, kPath), "/dev/rfcomm0");
    Click(form, kAdd);
    QCOMPARE(form.options().extraPorts, (std::vector<std::string>{"/dev/rfcomm0", "/dev/serial/by-id/usb-board-if00"}));

    Find(form, kExtraPorts)->setCurrentRow(0);
    Click(form, kRemove);
    QCOMPARE(form.options().extraPorts, std::vector<std::string>{"/dev/serial/by-id/usb-board-if00"});
    QVERIFY(Find(form, kPathProblem)->isHidden());
}

void PortSettingsFormTest::aRefusedPathIsSaidAndNotAdded()
{
    TPortSettingsForm form(PortOptions{}, nullptr, [](QWidget *) { return QString(); });
    QVERIFY(Shown(form));
    Click(form, kChoose);
    QVERIFY(Find(form, kPathProblem)->isHidden());
    QTest::keyClicks(Find(form, kPath), "ttyUSB0");
    Click(form, kAdd);
    QVERIFY(Find(form, kPathProblem)->isVisible());
    QCOMPARE(Find(form, kPathProblem)->text(),
             QStringLiteral("Путь к устройству должен начинаться с «/», например /dev/ttyUSB0."));
    QCOMPARE(Find(form, kPath)->text(), QStringLiteral("ttyUSB0"));
    QVERIFY(form.options().extraPorts.empty());
    // Editing the path takes the message away.
    QTest::keyClick(Find(form, kPath), Qt::Key_Home);
    QTest::keyClick(Find(form, kPath), '/');
    QVERIFY(Find(form, kPathProblem)->isHidden());
}

void PortSettingsFormTest::enterTakesAPathLeftInTheField()
{
    TPortSettingsForm refused(PortOptions{});
    QVERIFY(Shown(refused));
    // The escape ends before S, which is no hex digit, so the path starts with a slash as required
    // but holds the one control character U+0001.
    Find(refused, kPath)->setText(QStringLiteral("/dev/tty\x01S0"));
    Find(refused, kPath)->setFocus();
    QTest::keyClick(Find(refused, kPath), Qt::Key_Return);
    QVERIFY(refused.isVisible());
    QCOMPARE(Find(refused, kPathProblem)->text(),
             QStringLiteral("Путь к устройству не может содержать управляющие символы."));

    TPortSettingsForm taken(PortOptions{});
    QVERIFY(Shown(taken));
    QTest::keyClicks(Find(taken, kPath), "/dev/pts/9");
    QTest::keyClick(Find(taken, kPath), Qt::Key_Return);
    // Enter did two things here: it moved the typed path into the list without Add, and it
    // confirmed the window.
    QVERIFY(!taken.isVisible());
    QCOMPARE(taken.result(), int(QDialog::Accepted));
    QCOMPARE(taken.options().extraPorts, std::vector<std::string>{"/dev/pts/9"});
}

QTEST_MAIN(PortSettingsFormTest)
#include "PortSettingsFormTest.moc"
