// The program settings window on a real X server: it opens from the menu bar
// with its Russian texts, what "ОК" sets applies at once, and it is there again
// in a window started anew on the same settings file. Run on the xcb platform
// under Xvfb (with-xvfb).
#include "app/window/Morvik.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/ProgramSettingsWindow.h"
#include "testing/PtyPair.h"
#include "testing/RegisteredPorts.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/TempTree.h"
#include "testing/WindowUnderTest.h"

#include <QFile>
#include <QMenuBar>
#include <QtTest>

#include <memory>

using namespace SettingsControls;

namespace {

// Clicks "Настройка программы" on the window's menu bar and hands over what opens.
bool OpenFromTheMenu(TForm_Morvik &form, const std::function<void(QWidget *)> &answer)
{
    QMenuBar *bar = form.menuBar();
    // The geometry holds only for a menu bar already laid out, so the form has to be shown before
    // this is called.
    const QPoint item = bar->actionGeometry(Find(form, Controls::kProgramSettings)).center();
    return AnswerWhatOpens(
        Opens::ModalBox, [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, item); }, answer);
}

QStringList Shown(const QWidget &settings)
{
    // The list below has the same order as the expected lists in the test, so a setting added here
    // needs its place in both of them.
    const auto onOff = [](const QCheckBox *box) { return QString::fromLatin1(box->isChecked() ? "on" : "off"); };
    return {Find(settings, kView)->currentText(),
            onOff(Find(settings, kTimestamps)),
            onOff(Find(settings, kLog)),
            Find(settings, kLogFile)->text(),
            Find(settings, kLogFormat)->currentText(),
            Find(settings, kEnterSends)->currentText(),
            Find(settings, kEncoding)->currentText()};
}

} // namespace

class X11ProgramSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opensFromTheMenuAppliesAtOnceAndSurvivesARestart();
};

void X11ProgramSettingsTest::initTestCase()
{
    UsePrivateHome();
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: run it through tests/app/with-xvfb with QT_QPA_PLATFORM=xcb");
}

void X11ProgramSettingsTest::opensFromTheMenuAppliesAtOnceAndSurvivesARestart()
{
    // devices, tree and far are declared before both windows and so are destroyed after them: the
    // port and the files remain for as long as a window may use them.
    ScopedPosixDevices devices;
    TempTree tree;
    const QString log = QString::fromStdString(tree.path() + "/журнал.log");
    PtyPair far;
    TForm_Morvik::Environment environment = RegisteringPorts({far.slavePath()});
    environment.configFile = QString::fromStdString(tree.path() + "/morvik.conf");
    // Held by pointer so that the window can be destroyed in the middle of the test.
    auto form = std::make_unique<TForm_Morvik>(environment);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Connected before the settings are opened, so the log has to start on a connection that is
    // already running.
    Click(*form, Controls::kConnect);
    QVERIFY(Connected(*form));

    // What Shown has to give after the restart. "Как принято" is the one value left as it was
    // found; the other six differ from those in before.
    const QStringList chosen = {"Шестнадцатеричный", "on", "on", log, "Как принято", "CR LF", "UTF-8"};
    QString title;
    QStringList before;
    QVERIFY(OpenFromTheMenu(*form, [&](QWidget *settings) {
        title = settings->windowTitle();
        // Read ahead of the setters below, so it holds what a window starts with when nothing has
        // been saved.
        before = Shown(*settings);
        // The entries are chosen by position: 1 is "Шестнадцатеричный" here, 2 is "CR LF" for
        // Enter and 1 is "UTF-8" for the encoding. A new order of entries would make the test
        // choose other values.
        Find(*settings, kView)->setCurrentIndex(1);
        Find(*settings, kTimestamps)->setChecked(true);
        Find(*settings, kLog)->setChecked(true);
        Find(*settings, kLogFile)->setText(log);
        Find(*settings, kEnterSends)->setCurrentIndex(2);
        Find(*settings, kEncoding)->setCurrentIndex(1);
        QTest::mouseClick(Find(*settings, kButtons)->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }));
    QCOMPARE(title, QStringLiteral("Настройка программы"));
    QCOMPARE(before, QStringList({"Текст", "off", "off", "", "Как принято", "CR", "Windows-1251"}));

    // At once: the console's options, and the log of the open connection.
    const ConsoleOptions applied = Find(*form, Controls::kConsole)->options();
    QCOMPARE(applied.view, ConsoleView::Hex);
    QVERIFY(applied.timestamps);
    QCOMPARE(applied.enterSends, EnterSends::CrLf);
    QCOMPARE(applied.encoding, TextEncoding::Utf8);
    far.send("logged at once");
    // Only the end is compared, which leaves room for anything the console puts in front, such as
    // a timestamp.
    QTRY_VERIFY(Find(*form, Controls::kConsole)->text().endsWith("logged at once"));
    Click(*form, Controls::kDisconnect);
    // "logged at once" is 14 bytes, so the file holds the received bytes alone, with neither
    // timestamps nor hex digits, though the console has both options on.
    QTRY_COMPARE(QFile(log).size(), qint64(14));

    // The first window goes before the second is made, so the second has only the settings file to
    // learn from.
    form.reset();
    TForm_Morvik again(environment);
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // Checked before the settings window is opened: the saved view must reach the console at
    // start, not just the window that edits it.
    QCOMPARE(Find(again, Controls::kConsole)->options().view, ConsoleView::Hex);
    QStringList after;
    QVERIFY(OpenFromTheMenu(again, [&](QWidget *settings) {
        after = Shown(*settings);
        QTest::keyClick(settings, Qt::Key_Escape);
    }));
    QCOMPARE(after, chosen);
}

QTEST_MAIN(X11ProgramSettingsTest)
#include "X11ProgramSettingsTest.moc"
