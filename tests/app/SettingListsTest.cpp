/*
 * Walks the window's four setting lists and compares each entry's text with the name of the value
 * that the matching ...ForIndex function gives for the same position. Baud rate and byte size are
 * named by their digits, parity and stop bits through the two tables here. Inserting or reordering
 * entries on one side alone makes the texts differ from that position on.
 */
#include "app/window/Morvik.h"
#include "serial/Comm.h"
#include "terminal/port/ListPositionValues.h"
#include "testing/PrivateHome.h"
#include "testing/RegisteredPorts.h"

#include <QComboBox>
#include <QtTest>

#include <cstddef>
#include <functional>

// The four setting lists are text in the form and positions in ListPositionValues:
// each entry must name what the port is given when it is chosen.
class SettingListsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void eachEntryNamesWhatItsPositionSets();
};

namespace {

struct ValueName {
    BYTE value;
    const char *name;
};

constexpr ValueName kParityNames[] = {
    {NOPARITY, "None"}, {ODDPARITY, "Odd"}, {EVENPARITY, "Even"}, {MARKPARITY, "Mark"}, {SPACEPARITY, "Space"},
};
constexpr ValueName kStopBitsNames[] = {{ONESTOPBIT, "1"}, {ONE5STOPBITS, "1,5"}, {TWOSTOPBITS, "2"}};

// A value missing from the table yields a text that no list entry has, so the comparison fails and
// shows the value instead of passing unnoticed.
template <std::size_t N> QString NameIn(const ValueName (&names)[N], BYTE value)
{
    for (const ValueName &entry : names)
        if (entry.value == value)
            return QString::fromUtf8(entry.name);
    return QStringLiteral("unnamed value %1").arg(value);
}

} // namespace

void SettingListsTest::eachEntryNamesWhatItsPositionSets()
{
    // No ports are registered, as these lists come with the form and do not depend on a device.
    TForm_Morvik form(RegisteringPorts({}));
    struct List {
        const char *name;
        std::function<QString(int)> nameOfPosition;
    } const lists[] = {
        {"ComboBox2", [](int i) { return QString::number(BaudRateForIndex(i)); }},
        {"ComboBox3", [](int i) { return QString::number(ByteSizeForIndex(i)); }},
        {"ComboBox4", [](int i) { return NameIn(kParityNames, ParityForIndex(i)); }},
        {"ComboBox5", [](int i) { return NameIn(kStopBitsNames, StopBitsForIndex(i)); }},
    };
    for (const List &list : lists) {
        auto *box = form.findChild<QComboBox *>(list.name);
        // The count check matters: an empty list would skip the loop below and pass without a
        // single comparison.
        QVERIFY2(box && box->count() > 0, list.name);
        // The list and position go into the compared text, to show in a failure.
        const auto entry = [&](int i, const QString &text) {
            return QStringLiteral("%1[%2] %3").arg(list.name).arg(i).arg(text);
        };
        // The list's own count bounds the loop, so positions the functions know beyond its end are
        // not looked at.
        for (int i = 0; i < box->count(); ++i)
            QCOMPARE(entry(i, box->itemText(i)), entry(i, list.nameOfPosition(i)));
    }
}

QTEST_MAIN(SettingListsTest)
#include "SettingListsTest.moc"
