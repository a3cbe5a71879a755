// The console's stamps: each line (text view) or row (hex view) carries the
// time of the receive tick that read its first byte, kept while the margin is
// off, copied while it is on, and started afresh by "Очистка экрана".
#include "ConsolePaneUnderTest.h"
#include "app/console/ConsolePane.h"
#include "testing/PrivateHome.h"
#include "testing/WindowUnderTest.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <ctime>

using namespace Controls;

namespace {

// A window on a fake port whose receive ticks run when the test says, at
// the time the test's clock shows.
struct StampedWindow {
    FakeDeviceProvider fake;
    ScopedDeviceProvider use{fake};
    FakeDevice &port = fake.device("COM3");
    // 2026-12-15 20:47:38.007 UTC.
    std::int64_t nowMs = 1797367658007;
    TForm_Morvik form{[this] {
        TForm_Morvik::Environment environment = RegisteringPorts({"COM3"});
        environment.receiveClockMs = [this] { return nowMs; };
        return environment;
    }()};
    ConsolePane *console = Find(form, kConsole);

    StampedWindow()
    {
        form.Button1Click();
        form.Timer1->stop();
    }
    void tick(const std::string &bytes)
    {
        port.queueInput(bytes);
        form.Timer1Timer();
    }
    QStringList copiedLines()
    {
        console->selectAll();
        return console->selectedText().split('\n');
    }
};

} // namespace

class MorvikReceiveStampsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        UsePrivateHome();
        setenv("TZ", "UTC0", 1);
        tzset();
    }

    // Lines that begin in one tick and end in the next carry the first one's
    // time; the margin turned on late shows what came while it was off; the
    // first line, written rather than received, has no stamp.
    void linesCarryTheTimeOfTheTickThatReadTheirFirstByte()
    {
        StampedWindow window;
        window.tick("one\r\ntw");
        window.nowMs += 33;
        window.tick("o\r\nthree");
        window.nowMs += 1000;
        window.tick("\r\n");
        QCOMPARE(window.copiedLines().mid(1), QStringList({"one", "two", "three", ""}));

        window.console->setOptions(Showing(ConsoleView::Text, true));
        QCOMPARE(window.copiedLines(), QStringList({QStringLiteral("Окно для вывода данных."), "20:47:38.007 one",
                                                    "20:47:38.007 two", "20:47:38.040 three", ""}));
        window.console->setSelection(kFirstLine.size() + 2, 5);
        QCOMPARE(window.console->selectedText(), QStringLiteral("20:47:38.007 e\n20:47:38.007 tw"));

        // 44 bytes: rows of the written line, then one that begins in the second tick.
        window.console->setOptions(Showing(ConsoleView::Hex, true));
        const QStringList rows = window.copiedLines();
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0].startsWith("00000000  CE EA"));
        QVERIFY(rows[1].startsWith("00000010  "));
        QVERIFY(rows[2].startsWith("20:47:38.040 00000020  6F 0D 0A 74 68 72 65 65"));
    }

    void stampsStartAfreshAfterClear()
    {
        StampedWindow window;
        window.console->setOptions(Showing(ConsoleView::Text, true));
        window.tick("before\r\n");
        Click(window.form, kClear);
        window.nowMs += 5000;
        window.tick("after");
        window.nowMs += 5000;
        window.tick(" and on\r\nnext");
        QCOMPARE(window.copiedLines(), QStringList({"20:47:43.007 after and on", "20:47:48.007 next"}));
        window.console->setOptions(Showing(ConsoleView::Hex, true));
        QCOMPARE(window.copiedLines(), QStringList({"20:47:43.007 00000000  61 66 74 65 72 20 61 6E  64 20 6F 6E 0D 0A "
                                                    "6E 65  after and on♪◙ne",
                                                    "20:47:48.007 00000010  78 74" + QString(45, ' ') + "xt"}));
    }

    // The margin shows a stamp beside a line's first row only, and moves the
    // text right by its width.
    void theMarginStandsBesideEachLinesFirstRow()
    {
        const auto pane = ShownConsolePane();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
        pane->appendReceived(QByteArray("word ").repeated(150) + "\r\nshort\r\n", 1797367658007);
        pane->setOptions(Showing(ConsoleView::Text, true));
        pane->showTop();
        const QImage shown = pane->viewport()->grab().toImage();
        const int rowHeight = RowHeight(*pane);
        const int margin = int(std::ceil(QFontMetricsF(pane->font()).horizontalAdvance("00:00:00.000 ")));
        const auto inked = [&](int row, int from, int to) {
            for (int y = row * rowHeight; y < (row + 1) * rowHeight; ++y)
                for (int x = from; x < to; ++x)
                    if (shown.pixelColor(x, y) != pane->palette().color(QPalette::Base))
                        return true;
            return false;
        };
        int rows = 0;
        while (inked(rows + 1, margin + 2, shown.width()))
            ++rows;
        QVERIFY(rows >= 2);
        QVERIFY(inked(0, 2, margin));
        for (int row = 1; row <= rows - 1; ++row)
            QVERIFY(!inked(row, 2, margin));
        QVERIFY(inked(rows, 2, margin));
        QVERIFY(!inked(0, 0, 2));
    }
};

QTEST_MAIN(MorvikReceiveStampsTest)
#include "MorvikReceiveStampsTest.moc"
