#include "app/Morvik.h"
#include "serial/Comm.h"
#include "terminal/PortSettings.h"
#include "testing/RegisteredPorts.h"

#include <QComboBox>
#include <QtTest>

#include <functional>

// The four setting lists are text in the form and positions in PortSettings:
// each entry must name what the port is given when it is chosen.
class SettingListsTest : public QObject {
    Q_OBJECT
private slots:
    void eachEntryNamesWhatItsPositionSets();
};

namespace {

QString ParityName(BYTE parity)
{
    switch (parity) {
    case NOPARITY:
        return QStringLiteral("None");
    case ODDPARITY:
        return QStringLiteral("Odd");
    case EVENPARITY:
        return QStringLiteral("Even");
    case MARKPARITY:
        return QStringLiteral("Mark");
    case SPACEPARITY:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("parity %1").arg(parity);
    }
}

QString StopBitsName(BYTE stopBits)
{
    switch (stopBits) {
    case ONESTOPBIT:
        return QStringLiteral("1");
    case ONE5STOPBITS:
        return QStringLiteral("1,5");
    case TWOSTOPBITS:
        return QStringLiteral("2");
    default:
        return QStringLiteral("stop bits %1").arg(stopBits);
    }
}

} // namespace

void SettingListsTest::eachEntryNamesWhatItsPositionSets()
{
    TForm_Morvik form(RegisteringPorts({}));
    struct List {
        const char *name;
        std::function<QString(int)> nameOfPosition;
    } const lists[] = {
        {"ComboBox2", [](int i) { return QString::number(BaudRateForIndex(i)); }},
        {"ComboBox3", [](int i) { return QString::number(ByteSizeForIndex(i)); }},
        {"ComboBox4", [](int i) { return ParityName(ParityForIndex(i)); }},
        {"ComboBox5", [](int i) { return StopBitsName(StopBitsForIndex(i)); }},
    };
    for (const List &list : lists) {
        auto *box = form.findChild<QComboBox *>(list.name);
        QVERIFY2(box && box->count() > 0, list.name);
        // The list and position go into the compared text, to show in a failure.
        const auto entry = [&](int i, const QString &text) {
            return QStringLiteral("%1[%2] %3").arg(list.name).arg(i).arg(text);
        };
        for (int i = 0; i < box->count(); ++i)
            QCOMPARE(entry(i, box->itemText(i)), entry(i, list.nameOfPosition(i)));
    }
}

QTEST_MAIN(SettingListsTest)
#include "SettingListsTest.moc"
