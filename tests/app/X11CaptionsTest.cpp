// What a window manager reads on a real X server: each window's _NET_WM_NAME,
// read by xprop, not by Qt. Run on the xcb platform under Xvfb (with-xvfb).
#include "app/Morvik.h"
#include "app/QtMessageBox.h"
#include "testing/ModalAnswer.h"
#include "testing/RegisteredPorts.h"

#include <QAction>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

QString NetWmName(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return QStringLiteral("<not shown>");
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(environment);
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return QStringLiteral("<xprop failed: %1>").arg(QString::fromUtf8(xprop.readAllStandardError()));
    // _NET_WM_NAME = "text"
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const QString prefix = QStringLiteral("_NET_WM_NAME = \"");
    if (!line.startsWith(prefix) || !line.endsWith(QLatin1Char('"')))
        return QStringLiteral("<%1>").arg(line);
    const QString name = line.mid(prefix.size()).chopped(1);
    qInfo("%s: _NET_WM_NAME \"%s\"", qPrintable(window->objectName()), qUtf8Printable(name));
    return name;
}

// Reads the next modal window's name, then closes it with `close`.
void ReadNextModal(QString &name, std::function<void(QWidget *)> close)
{
    AnswerNextModal([&name, close = std::move(close)](QWidget *box) {
        name = NetWmName(box);
        close(box);
    });
}

} // namespace

class X11CaptionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachCaptionIsExactlyItsText();
};

void X11CaptionsTest::initTestCase()
{
    // CTest runs it through with-xvfb on the xcb platform; anywhere else there is no window manager's view to read.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: run it through tests/app/with-xvfb with QT_QPA_PLATFORM=xcb");
    InstallQtMessageBox();
}

void X11CaptionsTest::eachCaptionIsExactlyItsText()
{
    // A port that is not there: Connect fails and shows the error box.
    const QString missing = QDir(QDir::tempPath()).filePath(QStringLiteral("morvik-no-such-port"));
    QVERIFY(!QFile::exists(missing));
    TForm_Morvik form(RegisteringPorts({missing.toStdString()}));
    form.show();
    QCOMPARE(NetWmName(&form), QStringLiteral("Morvik v1.0"));

    QString error;
    ReadNextModal(error, [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::mouseClick(form.findChild<QPushButton *>("Button1"), Qt::LeftButton);
    QCOMPARE(error, QStringLiteral("Ошибка!"));

    QString about;
    ReadNextModal(about, [](QWidget *window) { window->close(); });
    form.findChild<QAction *>("N3")->trigger();
    QCOMPARE(about, QStringLiteral("About..."));

    QString confirmation;
    ReadNextModal(confirmation,
                  [](QWidget *box) { QTest::mouseClick(box->findChild<QPushButton *>("No"), Qt::LeftButton); });
    form.close();
    QCOMPARE(confirmation, QStringLiteral("Confirm"));
    QVERIFY(form.isVisible());

    // Still exactly its text after the round of boxes.
    QCOMPARE(NetWmName(&form), QStringLiteral("Morvik v1.0"));
}

QTEST_MAIN(X11CaptionsTest)
#include "X11CaptionsTest.moc"
