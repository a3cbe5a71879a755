/*
 * Checks the About window in two ways: built directly in a test, and opened by the main window's
 * kHelp command. The direct tests compare geometry, flags, palette and fonts, and ReadJpegHeader
 * takes the picture's resource apart to see how it is coded rather than how it looks. The command
 * tests pass AnswerWhatOpens a callback that works on the box while it is open, stores what it saw
 * in local variables and closes it. The checks on those variables follow once the box is gone.
 */
#include "app/About/About.h"
#include "app/window/Morvik.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/WindowUnderTest.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include <cstdlib>

namespace {

QPoint ScreenCentre()
{
    // The available geometry leaves out panels and task bars, so this can differ from the middle
    // of the whole screen.
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

// Up to the frame, whose size a window learns only once it is shown.
bool CloseToCentre(const QWidget *window)
{
    const QPoint offset = window->frameGeometry().center() - ScreenCentre();
    // Each axis is judged by itself: an offset of (4, -4) passes, (5, 0) does not.
    return std::abs(offset.x()) <= 4 && std::abs(offset.y()) <= 4;
}

// The parts of a JPEG file that say how it is coded.
struct JpegHeader {
    bool startsWithSoi = false;
    QByteArray app0Identifier;
    // Starts at -1 because 0 is a value the file itself can hold; a missing APP0 segment stays
    // distinct.
    int densityUnits = -1;
    int xDensity = 0;
    int yDensity = 0;
    // Stays 0 until a frame header is met, which is how ReadJpegHeader keeps the first one.
    int frameMarker = 0;
    int precision = 0;
    int width = 0;
    int height = 0;
    QList<int> sampling; // one byte per component: horizontal << 4 | vertical
};

// Reads two bytes, high byte first: 03 17 gives 3 * 256 + 23 = 791. The quint8 casts keep bytes
// from 80 up from turning negative where char is signed. The caller must make sure that at + 1 is
// inside the array.
int Word(const QByteArray &bytes, qsizetype at)
{
    return (quint8(bytes[at]) << 8) | quint8(bytes[at + 1]);
}

// Walks the marker segments up to the start of the scan.
JpegHeader ReadJpegHeader(const QByteArray &file)
{
    JpegHeader header;
    header.startsWithSoi = file.startsWith("\xFF\xD8");
    // The first segment follows the two bytes of the SOI marker, which has no length field.
    qsizetype at = 2;
    // Four bytes must remain, two for the marker and two for the length, before either is read.
    while (at + 4 <= file.size() && quint8(file[at]) == 0xFF) {
        const int marker = quint8(file[at + 1]);
        // The length counts its own two bytes but not the marker's. A length of 16 means 14 bytes
        // of content and a step of 18 to the next marker.
        const int length = Word(file, at + 2);
        const QByteArray segment = file.mid(at + 4, length - 2);
        // Twelve bytes reach to the low byte of the vertical density: identifier at 0 to 4, units
        // at 7, densities at 8 and 10. The empty identifier lets the first such segment win over
        // later ones.
        if (marker == 0xE0 && header.app0Identifier.isEmpty() && segment.size() >= 12) {
            header.app0Identifier = segment.left(5);
            header.densityUnits = quint8(segment[7]);
            header.xDensity = Word(segment, 8);
            header.yDensity = Word(segment, 10);
        }
        // C4, C8 and CC lie in the same range but are not frame headers: C4 and CC carry coding
        // tables and C8 is reserved.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Six bytes make the component count at index 5 readable.
        if (startOfFrame && header.frameMarker == 0 && segment.size() >= 6) {
            header.frameMarker = marker;
            header.precision = quint8(segment[0]);
            // In a frame header the height comes before the width.
            header.height = Word(segment, 1);
            header.width = Word(segment, 3);
            // Components take three bytes each from index 6, with the sampling in the middle one:
            // 7, 10 and 13 for three components. The second condition stops at a component cut
            // short by the end of the segment, whatever the count says.
            for (int component = 0; component < quint8(segment[5]) && 8 + 3 * component < segment.size(); ++component)
                header.sampling.append(quint8(segment[7 + 3 * component]));
        }
        // Coded image data follows the scan header, with no lengths to step by, so the walk has to
        // end here.
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return header;
}

} // namespace

using namespace Controls;

class AboutFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void labelsStandWhereDesigned_data();
    void labelsStandWhereDesigned();
    void windowIsAFixedToolWindow();
    void pictureFillsTheWindow();
    void pictureIsABaselineJfifJpeg();
    void escapeAndEnterDoNotClose_data();
    void escapeAndEnterDoNotClose();
    void eachCommandBuildsANewWindow();
    void dataReceivedMeanwhileIsInTheConsole();
};

void AboutFormTest::labelsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("onBlack");
    // The space that opens the first three captions is part of the text compared.
    QTest::newRow("Label1") << "Label1" << QPoint(64, 128) << QString::fromUtf8(" Основное окно") << true;
    QTest::newRow("Label2") << "Label2" << QPoint(72, 200) << QString::fromUtf8(" Настройки порта") << true;
    QTest::newRow("Label3") << "Label3" << QPoint(312, 184) << QString::fromUtf8(" Подключить порт") << true;
    QTest::newRow("Label4") << "Label4" << QPoint(456, 272) << QString::fromUtf8("Ввод команды") << false;
    QTest::newRow("Label5") << "Label5" << QPoint(536, 280) << QString::fromUtf8("Отправка команды") << false;
    QTest::newRow("Label6") << "Label6" << QPoint(648, 216) << QString::fromUtf8("Отключение порта") << false;
    QTest::newRow("Label7") << "Label7" << QPoint(632, 264) << QString::fromUtf8("Очистка чёрного экрана") << false;
}

void AboutFormTest::labelsStandWhereDesigned()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, caption);
    QFETCH(bool, onBlack);
    TAboutForm about;
    const auto *label = Find<QLabel>(about, qPrintable(name));
    // Stops the test before a missing label is dereferenced.
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), place);
    // Sized to its caption.
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
    // The palette's background is compared although it is not painted, as the fill is switched off
    // below.
    QCOMPARE(label->palette().color(QPalette::Window),
             onBlack ? QColor(Qt::black) : about.palette().color(QPalette::Window));
    // Drawn transparent: the picture shows behind the text.
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(label->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(label->font().pointSize(), 8);
    // Above the picture.
    const QObjectList stack = about.children();
    // Qt keeps sibling widgets in stacking order, so a higher index means drawn later and on top.
    QVERIFY(stack.indexOf(label) > stack.indexOf(Find<QLabel>(about, "Image1")));
}

void AboutFormTest::windowIsAFixedToolWindow()
{
    TAboutForm about;
    QCOMPARE(about.objectName(), QStringLiteral("AboutForm"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About..."));
    QCOMPARE(about.size(), QSize(800, 400));
    QCOMPARE(about.minimumSize(), QSize(800, 400));
    QCOMPARE(about.maximumSize(), QSize(800, 400));
    QCOMPARE(about.windowType(), Qt::Tool);
    const Qt::WindowFlags flags = about.windowFlags();
    // CustomizeWindowHint turns off the default title bar hints, so the title and close button
    // have to be asked for by name.
    QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    QVERIFY(CloseToCentre(&about));

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // With equal minimum and maximum sizes, neither a resize nor maximizing may change the window.
    about.resize(1000, 600);
    about.showMaximized();
    QCOMPARE(about.size(), QSize(800, 400));
}

void AboutFormTest::pictureFillsTheWindow()
{
    TAboutForm about;
    const auto *image = Find<QLabel>(about, "Image1");
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(0, 0, 800, 400));
    QVERIFY(image->hasScaledContents());
    // The pixmap keeps the file's own size; scaled contents stretch it by about one percent, from
    // 791 by 396 to 800 by 400.
    QCOMPARE(image->pixmap().size(), QSize(791, 396));
}

void AboutFormTest::pictureIsABaselineJfifJpeg()
{
    const TAboutForm about; // registers the picture
    QFile file(QStringLiteral(":/About/About.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const JpegHeader header = ReadJpegHeader(file.readAll());
    QVERIFY(header.startsWithSoi);
    // The length is given because the identifier ends in a zero byte, at which a plain C string
    // would stop after four.
    QCOMPARE(header.app0Identifier, QByteArray("JFIF\0", 5));
    QCOMPARE(header.densityUnits, 1); // dots per inch
    QCOMPARE(header.xDensity, 96);
    QCOMPARE(header.yDensity, 96);
    QCOMPARE(header.frameMarker, 0xC0); // baseline
    QCOMPARE(header.precision, 8);
    QCOMPARE(header.width, 791);
    QCOMPARE(header.height, 396);
    // 0x22 is two by two for the first component and 0x11 one by one for the others, so colour is
    // stored at half the resolution both ways.
    QCOMPARE(header.sampling, QList<int>({0x22, 0x11, 0x11}));
}

void AboutFormTest::escapeAndEnterDoNotClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void AboutFormTest::escapeAndEnterDoNotClose()
{
    QFETCH(int, key);
    TAboutForm about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key(key));
    QVERIFY(about.isVisible());
    // Accepting would give 1. Rejecting gives 0 as well, so it is the visibility check above that
    // rules it out.
    QCOMPARE(about.result(), 0);
    // The title bar's close button still closes it.
    QVERIFY(about.close());
    QVERIFY(!about.isVisible());
}

void AboutFormTest::eachCommandBuildsANewWindow()
{
    TForm_Morvik form(RegisteringPorts({"COM3"}));
    auto *command = Find(form, kHelp);
    QVERIFY(command);
    const auto help = [command] { command->trigger(); };
    // Counts over both rounds, so it must be 1 after the first and 2 after the second.
    int destroyed = 0;
    for (int showing = 1; showing <= 2; ++showing) {
        // Turns null by itself when the window is destroyed, which is what the check after closing
        // relies on.
        QPointer<QWidget> shown;
        bool markedBefore = true;
        bool centred = false;
        bool modal = false;
        bool survivesEscape = false;
        // Results go into variables because a failing QVERIFY would return from the callback
        // alone, leaving the box open.
        AnswerWhatOpens(Opens::ModalBox, help, [&](QWidget *box) {
            shown = qobject_cast<TAboutForm *>(box);
            if (!shown) {
                // A box of another kind is closed so that its loop can end; destroyed then lags
                // behind showing and the test fails.
                box->close();
                return;
            }
            connect(box, &QObject::destroyed, [&destroyed] { ++destroyed; });
            // The mark lives on the window object. If the second command showed the first window
            // again, the mark would still be there.
            markedBefore = box->property("shownBefore").isValid();
            box->setProperty("shownBefore", true);
            centred = CloseToCentre(box);
            modal = box->windowModality() == Qt::ApplicationModal && box->parent() == nullptr;
            QTest::keyClick(box, Qt::Key_Escape);
            survivesEscape = box->isVisible();
            box->close();
        });
        QVERIFY(shown.isNull()); // destroyed once closed
        QCOMPARE(destroyed, showing);
        QVERIFY(!markedBefore);
        QVERIFY(centred);
        QVERIFY(modal);
        QVERIFY(survivesEscape);
    }
}

void AboutFormTest::dataReceivedMeanwhileIsInTheConsole()
{
    FakePortWindow window;
    FakeDevice &port = window.port;
    TForm_Morvik &form = window.form;
    Click(form, kConnect);
    QVERIFY(port.isOpen());
    QVERIFY(form.Timer1->isActive());

    bool receivedWhileOpen = false;
    bool linesPolledWhileOpen = false;
    const auto help = [&form] { Find(form, kHelp)->trigger(); };
    // Waited for inside the About window's own loop, as the user would, while timers run.
    AnswerWhatOpens(Opens::ModalBox, help, [&](QWidget *box) {
        port.queueInput("ping\r\n");
        port.setModemStatus(MS_CTS_ON);
        // A wait that times out returns false and goes on, so box->close() is reached either way
        // and the command can return.
        receivedWhileOpen = QTest::qWaitFor([&] { return port.pendingArrivals() == 0; }, 5000);
        linesPolledWhileOpen = QTest::qWaitFor([&] { return Find(form, kCts)->isChecked(); }, 5000);
        box->close();
    });

    QVERIFY(receivedWhileOpen);
    QVERIFY(linesPolledWhileOpen);
    QVERIFY(Find(form, kConsole)->text().endsWith("ping\r\n"));
    // The port stays open and polled.
    QVERIFY(port.isOpen());
    QVERIFY(form.Timer1->isActive());
}

QTEST_MAIN(AboutFormTest)
#include "AboutFormTest.moc"
