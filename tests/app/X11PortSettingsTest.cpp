// The port settings window as a window manager and a user see it on a real X
// server: opened from the menu bar, modal for the main window, in Russian, and
// what it sets still there after a restart. Run on the xcb platform under Xvfb
// (with-xvfb).
#include "app/widgets/QtMessageBox.h"
#include "app/window/Morvik.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/WindowUnderTest.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Controls;

namespace {

// What xprop prints for the property of the window, on one line.
QString XProperty(QWidget *window, const QString &property)
{
    // A window manager may set properties only once the window is mapped, so an earlier read could
    // miss them. The text in angle brackets matches no expected value and shows up in the failed
    // comparison.
    if (!QTest::qWaitForWindowExposed(window))
        return QStringLiteral("<not shown>");
    QProcess xprop;
    // Starts from the test's own environment, because xprop needs its DISPLAY and PATH. LC_ALL is
    // set on top, since xprop prints letters outside ASCII as escapes in a locale that is not
    // UTF-8, and the Cyrillic title would not compare.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(environment);
    // -notype leaves out the type in brackets, which gives the plain form with " = " that the
    // title check expects.
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("-notype"), property});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return QStringLiteral("<xprop failed: %1>").arg(QString::fromUtf8(xprop.readAllStandardError()));
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

// The window a WM_TRANSIENT_FOR names, 0 when it names none.
WId TransientFor(QWidget *window)
{
    // The $ can match because XProperty trims the newline. A line ending in "window id #
    // 0x1400007" gives 20971527; the error texts end in ">" and so give 0.
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)$")).match(XProperty(window, "WM_TRANSIENT_FOR"));
    return id.hasMatch() ? id.captured(1).toULongLong(nullptr, 16) : 0;
}

// Every caption the window shows, in the order its design makes them.
QStringList Captions(const QWidget *window)
{
    // Title first, then the group boxes, then the buttons, wherever they stand in the window;
    // radio buttons and check boxes count as buttons. The expected list in the test has to keep
    // this order.
    QStringList captions{window->windowTitle()};
    for (const QGroupBox *group : window->findChildren<QGroupBox *>())
        captions << group->title();
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        captions << button->text();
    return captions;
}

// Opens the window by a click on its menu bar entry and answers it.
bool AnswerPortSettings(TForm_Morvik &form, const std::function<void(QWidget *)> &answer)
{
    // The click goes to where the entry is drawn, so the form must already be shown. The answer
    // has to close the window, as both tests do with a key.
    QMenuBar *menu = form.menuBar();
    const QPoint entry = menu->actionGeometry(Find(form, kPortSettings)).center();
    return AnswerWhatOpens(
        Opens::ModalBox, [&] { QTest::mouseClick(menu, Qt::LeftButton, {}, entry); }, answer);
}

template <typename Widget> Widget *Named(const QWidget *window, const char *name)
{
    // Null when no child has this type and object name, so the names passed in must match those
    // the window gives its widgets.
    return window->findChild<Widget *>(QLatin1String(name));
}

} // namespace

class X11PortSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensFromTheMenuModalAndInRussian();
    void itsValuesSurviveARestart();
};

void X11PortSettingsTest::initTestCase()
{
    UsePrivateHome();
    // CTest runs it through with-xvfb on the xcb platform; anywhere else there is no window manager's view to read.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: run it through tests/app/with-xvfb with QT_QPA_PLATFORM=xcb");
    // Reached on xcb only: the skip above returns from initTestCase, and Qt then skips the tests
    // of the class too.
    InstallQtMessageBox();
}

void X11PortSettingsTest::opensFromTheMenuModalAndInRussian()
{
    TForm_Morvik form(RegisteringPorts({"COM3"}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Filled while the window is open and checked after it has closed. A failed QVERIFY inside the
    // lambda would leave only the lambda, before the Escape that closes the window.
    QString name;
    QString state;
    WId owner = 0;
    QStringList captions;
    bool blocksTheMainWindow = false;
    const bool opened = AnswerPortSettings(form, [&](QWidget *window) {
        name = XProperty(window, "_NET_WM_NAME");
        state = XProperty(window, "_NET_WM_STATE");
        owner = TransientFor(window);
        captions = Captions(window);
        blocksTheMainWindow = window->windowModality() != Qt::NonModal && window->parentWidget() == &form;
        QTest::keyClick(window, Qt::Key_Escape);
    });
    QVERIFY(opened);
    QCOMPARE(name, QStringLiteral("_NET_WM_NAME = \"Настройка порта\""));
    // The property can list further states beside this one, so it is searched and not compared
    // whole.
    QVERIFY2(state.contains(QStringLiteral("_NET_WM_STATE_MODAL")), qPrintable(state));
    QCOMPARE(owner, form.winId());
    QVERIFY(blocksTheMainWindow);
    // One title, four groups, then thirteen buttons. "Как у порта" stands twice, once for flow
    // control and once for the DTR and RTS lines.
    const QStringList expected = {"Настройка порта",
                                  "Управление потоком",
                                  "Линии DTR и RTS при подключении",
                                  "Дополнительные порты",
                                  "Отправка файла и вставка",
                                  "Как у порта",
                                  "Нет",
                                  "RTS/CTS",
                                  "XON/XOFF",
                                  "Как у порта",
                                  "Как отмечено",
                                  "Удалить",
                                  "Добавить",
                                  "Выбрать…",
                                  "Переподключаться, когда устройство вернётся",
                                  "Запоминать порт и параметры",
                                  "ОК",
                                  "Отмена"};
    QCOMPARE(captions, expected);
}

void X11PortSettingsTest::itsValuesSurviveARestart()
{
    const QTemporaryDir dir;
    // One environment serves both windows, so they share the settings file; its directory is
    // declared before them and outlives them.
    TForm_Morvik::Environment environment = RegisteringPorts({"COM3"});
    environment.configFile = dir.filePath(QStringLiteral("morvik.conf"));
    const QString extra = QStringLiteral("/dev/serial/by-id/usb-morvik-test-if00");
    {
        // The block destroys this window before the next one is made, so the second cannot take
        // its values from the first.
        TForm_Morvik form(environment);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(AnswerPortSettings(form, [&](QWidget *window) {
            QTest::mouseClick(Named<QRadioButton>(window, "FlowRtsCts"), Qt::LeftButton);
            QTest::mouseClick(Named<QRadioButton>(window, "LinesFromBoxes"), Qt::LeftButton);
            QTest::mouseClick(Named<QCheckBox>(window, "ReconnectBox"), Qt::LeftButton);
            QTest::mouseClick(Named<QCheckBox>(window, "RememberBox"), Qt::LeftButton);
            QLineEdit *path = Named<QLineEdit>(window, "PathEdit");
            QTest::keyClicks(path, extra);
            // Neither "Добавить" nor "ОК" is clicked: Return in the path field alone has to add
            // the path and accept the window.
            QTest::keyClick(path, Qt::Key_Return);
        }));
        // The new port is listed at once.
        QCOMPARE(Find(form, kPort)->count(), 2);
        // The registered COM3 keeps row 0 and stays selected; the added path comes after it.
        QCOMPARE(Find(form, kPort)->itemText(1), extra);
        QCOMPARE(Find(form, kPort)->currentText(), QStringLiteral("COM3"));
    }

    TForm_Morvik restarted(environment);
    restarted.show();
    QVERIFY(QTest::qWaitForWindowExposed(&restarted));
    QCOMPARE(Find(restarted, kPort)->itemText(1), extra);
    QStringList checked;
    QStringList ports;
    QVERIFY(AnswerPortSettings(restarted, [&](QWidget *window) {
        // A button that cannot be checked reports false, so this gathers the chosen radio buttons
        // and the ticked boxes.
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
            if (button->isChecked())
                checked << button->objectName();
        const QListWidget *list = Named<QListWidget>(window, "ExtraPortsList");
        for (int row = 0; row < list->count(); ++row)
            ports << list->item(row)->text();
        QTest::keyClick(window, Qt::Key_Escape);
    }));
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments. As
    // the whole list is compared, it also fails if a "Как у порта" is still chosen.
    QCOMPARE(checked, (QStringList{"FlowRtsCts", "LinesFromBoxes", "ReconnectBox", "RememberBox"}));
    QCOMPARE(ports, QStringList{extra});
}

QTEST_MAIN(X11PortSettingsTest)
#include "X11PortSettingsTest.moc"
