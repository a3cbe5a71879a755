// What a window manager reads on a real X server: each window's _NET_WM_NAME,
// read by xprop, not by Qt. Run on the xcb platform under Xvfb (with-xvfb).
#include "app/widgets/QtMessageBox.h"
#include "app/window/Morvik.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/WindowUnderTest.h"

#include <QProcess>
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

// The name of the modal window that open opens, read before close closes it.
QString NameOfModal(const std::function<void()> &open, const std::function<void(QWidget *)> &close)
{
    QString name;
    AnswerWhatOpens(Opens::ModalBox, open, [&](QWidget *box) {
        name = NetWmName(box);
        close(box);
    });
    return name;
}

} // namespace

using namespace Controls;

class X11CaptionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachCaptionIsExactlyItsText();
};

void X11CaptionsTest::initTestCase()
{
    UsePrivateHome();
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

    const auto clickConnect = [&form] { Click(form, kConnect); };
    const QString error = NameOfModal(clickConnect, [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    QCOMPARE(error, QStringLiteral("Ошибка!"));

    const auto help = [&form] { Find(form, kHelp)->trigger(); };
    const QString about = NameOfModal(help, [](QWidget *window) { window->close(); });
    QCOMPARE(about, QStringLiteral("About..."));

    const auto programSettings = [&form] { Find(form, kProgramSettings)->trigger(); };
    const QString settings = NameOfModal(programSettings, [](QWidget *window) { window->close(); });
    QCOMPARE(settings, QStringLiteral("Настройка программы"));

    const auto closeTheWindow = [&form] { form.close(); };
    const QString confirmation = NameOfModal(closeTheWindow, [](QWidget *box) { Click(*box, "No"); });
    QCOMPARE(confirmation, QStringLiteral("Confirm"));
    QVERIFY(form.isVisible());

    // Still exactly its text after the round of boxes.
    QCOMPARE(NetWmName(&form), QStringLiteral("Morvik v1.0"));
}

QTEST_MAIN(X11CaptionsTest)
#include "X11CaptionsTest.moc"
