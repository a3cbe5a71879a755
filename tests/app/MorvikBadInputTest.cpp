// Odd input at the window's two doors that take text: port names from the
// registry as any bytes, and any text typed into the settings lists.
#include "app/window/Morvik.h"
#include "errors/RusErrorStr.h"
#include "testing/FakeDeviceProvider.h"
#include "testing/MessageBoxRecorder.h"
#include "testing/PrivateHome.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/WindowUnderTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

// Key by key, as a user types, Cyrillic included.
void TypeInto(QLineEdit *field, const QString &text)
{
    // Each QChar is one UTF-16 unit and goes out as its own click, with Key_unknown, so the text
    // alone carries the character. A character beyond 16 bits would arrive as two halves; the rows
    // here hold none. Empty text sends no event.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

} // namespace

using namespace Controls;

// The port name tests register names, click Connect and look at which device opened, so they check
// the bytes that reached the device layer and not the text in the list. typedSettings goes the
// other way, from text in the four lists to the numbers the open port holds.
class MorvikBadInputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void aPortNameOpensAsTheBytesRegistered_data();
    void aPortNameOpensAsTheBytesRegistered();
    void twoNamesShownAlikeOpenEachItsOwn();
    void aNameTooLongForTheSystemIsReported();
    void typedSettings_data();
    void typedSettings();
};

void MorvikBadInputTest::aPortNameOpensAsTheBytesRegistered_data()
{
    // Raw bytes, not QString: several of these names are not valid UTF-8 and would not survive the
    // conversion.
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("ASCII") << QByteArray("COM3");
    QTest::newRow("Cyrillic in UTF-8") << QByteArray("/dev/порт1");
    QTest::newRow("Cyrillic in code page 1251") << QByteArray("/dev/\xEF\xEE\xF0\xF2");
    QTest::newRow("byte FF") << QByteArray("COM\xFF");
    // The literal is in two pieces because a \x escape takes every hex digit after it, and "\x801"
    // would be read as one number.
    QTest::newRow("lone continuation byte") << QByteArray("COM\x80"
                                                          "1");
    // C0 80 is the two-byte spelling of U+0000 that UTF-8 forbids. The name itself holds no zero
    // byte, so it is not cut short as a C string.
    QTest::newRow("overlong zero") << QByteArray("COM\xC0\x80");
    // These three bytes would decode to U+D800, half of a surrogate pair and no character by
    // itself.
    QTest::newRow("surrogate half") << QByteArray("COM\xED\xA0\x80");
    QTest::newRow("sequence cut at the end") << QByteArray("COM\xD0");
    QTest::newRow("control bytes") << QByteArray("COM\x01\x1B\x7F");
    QTest::newRow("4000 bytes") << QByteArray(4000, 'A');
}

void MorvikBadInputTest::aPortNameOpensAsTheBytesRegistered()
{
    QFETCH(QByteArray, name);
    FakeDeviceProvider fake;
    ScopedDeviceProvider use(fake);
    // Looked up by the very bytes registered below, so isOpen() at the end tells whether the
    // window passed them on unchanged.
    FakeDevice &port = fake.device(name.toStdString());
    TForm_Morvik form(RegisteringPorts({name.toStdString()}));
    // Malformed bytes show as replacement characters, so the text in the list cannot be turned
    // back into the name.
    QCOMPARE(Find(form, kPort)->currentText(), QString::fromUtf8(name));

    MessageBoxRecorder boxes;
    Click(form, kConnect);
    QCOMPARE(boxes.calls.size(), size_t(0));
    QVERIFY(port.isOpen());
    QVERIFY(form.Timer1->isActive());
}

void MorvikBadInputTest::twoNamesShownAlikeOpenEachItsOwn()
{
    FakeDeviceProvider fake;
    ScopedDeviceProvider use(fake);
    // FF and FE are both malformed in UTF-8, so each name shows as "COM" and one U+FFFD, and only
    // the position in the list tells them apart.
    FakeDevice &first = fake.device("COM\xFF");
    FakeDevice &second = fake.device("COM\xFE");
    TForm_Morvik form(RegisteringPorts({"COM\xFF", "COM\xFE"}));
    auto *ports = Find(form, kPort);
    // Guards the premise: if the two texts ever differed, the rest would no longer test anything
    // special.
    QCOMPARE(ports->itemText(0), ports->itemText(1));
    ports->setFocus();
    QTest::keyClick(ports, Qt::Key_Down);
    QCOMPARE(ports->currentIndex(), 1);

    Click(form, kConnect);
    // A lookup by the shown text would find the first entry and open the wrong port.
    QVERIFY(!first.isOpen());
    QVERIFY(second.isOpen());
}

// On the machine's own device layer, over an empty sysfs tree.
void MorvikBadInputTest::aNameTooLongForTheSystemIsReported()
{
    ScopedPosixDevices devices;
    // 5 + 5000 bytes is over the 4096 that Linux allows a path, so the open fails on length before
    // it matters whether such a device exists.
    TForm_Morvik form(RegisteringPorts({"/dev/" + std::string(5000, 'A')}));

    MessageBoxRecorder boxes;
    Click(form, kConnect);
    QCOMPARE(BoxTexts(boxes), OneBox(ErrorText(ERROR_FILENAME_EXCED_RANGE)));
    // A failed open must leave the window as it was: no timer running and Connect still there to
    // try again.
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(!ConnectSpent(form));
}

void MorvikBadInputTest::typedSettings_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<int>("byteSize");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("stopBits");
    const int defaults[] = {9600, 8, NOPARITY, ONESTOPBIT};
    // The reference to an array of four lets a row pass either `defaults` or a braced list, and
    // rejects more than four numbers at compile time.
    const auto row = [](const char *name, const QStringList &typed, const int(&settings)[4]) {
        QTest::newRow(name) << typed << settings[0] << settings[1] << settings[2] << settings[3];
    };
    row("no entry", {"abc", "x", "Q", "z"}, defaults);
    row("empty", {"", "", "", ""}, defaults);
    // Each text is a real entry, but of a different list: "115200" goes to parity and "8" to stop
    // bits, so each list must look only among its own.
    row("an entry of another list", {"None", "Even", "115200", "8"}, defaults);
    // The match is exact: "57600 " is not "57600", and the speed falls back to 9600.
    row("an entry with a space", {"57600 ", " 5", "Even ", "2 "}, defaults);
    row("Cyrillic and the euro sign", {"Скорость", "ж€", "Чёт", "Ю"}, defaults);
    const QString longText(1000, 'z');
    row("1000 characters", {longText, longText, longText, longText}, defaults);
    row("another entry", {"57600", "5", "Even", "1,5"}, {57600, 5, EVENPARITY, ONE5STOPBITS});
}

// Typed over other entries than the defaults, so a stale choice would show.
void MorvikBadInputTest::typedSettings()
{
    QFETCH(QStringList, typed);
    QFETCH(int, baudRate);
    QFETCH(int, byteSize);
    QFETCH(int, parity);
    QFETCH(int, stopBits);
    FakePortWindow window;
    FakeDevice &port = window.port;
    TForm_Morvik &form = window.form;
    const Control<QComboBox> lists[] = {kSpeed, kDataBits, kParity, kStopBits};
    const int before[] = {3, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
        auto *list = Find(form, lists[i]);
        list->setCurrentIndex(before[i]);
        list->lineEdit()->selectAll();
        // Backspace over the whole selection empties the field. The "empty" row types nothing, so
        // this key alone makes its text.
        QTest::keyClick(list->lineEdit(), Qt::Key_Backspace);
        TypeInto(list->lineEdit(), typed[i]);
        // Shows that no completion or trimming changed the text on the way, so the settings below
        // come from exactly what was typed.
        QCOMPARE(list->currentText(), typed[i]);
    }

    MessageBoxRecorder boxes;
    Click(form, kConnect);
    // Text that names no entry is replaced by the default without a message.
    QCOMPARE(boxes.calls.size(), size_t(0));
    QVERIFY(port.isOpen());
    QCOMPARE(port.state().BaudRate, DWORD(baudRate));
    QCOMPARE(port.state().ByteSize, BYTE(byteSize));
    QCOMPARE(port.state().Parity, BYTE(parity));
    QCOMPARE(port.state().StopBits, BYTE(stopBits));
}

QTEST_MAIN(MorvikBadInputTest)
#include "MorvikBadInputTest.moc"
