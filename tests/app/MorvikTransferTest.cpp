// X, Y and ZMODEM from the window: lrzsz's rz at the far end of a line takes
// what the window's sz sends; without lrzsz one box names the package and
// the port works on.
#include "app/window/Morvik.h"
#include "platform/CodePage1251.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/DelayedLine.h"
#include "testing/FarEndProgram.h"
#include "testing/PrivateHome.h"
#include "testing/PtyTerminal.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/WindowUnderTest.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <random>
#include <sstream>

class MorvikTransferTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aFileGoesByZmodemToTheFarEndsRz();
    void withoutLrzszOneBoxNamesThePackage();
    void theFarEndsSzIsOfferedAndTakenIntoTheChosenFolder();
};

namespace {

// The window connected to a line whose far end is a socket, as a device's lrzsz
// has a terminal of its own. On the master of the window's pty, the far end's
// lrzsz would set our port's modes as it ends and purge the "OO" it ends with,
// and our rz would wait 30 s for it.
struct LineTerminal {
    ScopedPosixDevices devices;
    DelayedLine line{std::chrono::microseconds(500)};
    TForm_Morvik form{RegisteringPorts({line.nearPath()})};

    LineTerminal()
    {
        form.show();
        form.activateWindow();
        Click(form, Controls::kConnect);
    }
    ~LineTerminal()
    {
        if (ConnectSpent(form))
            Click(form, Controls::kDisconnect);
    }
    bool isReady() { return ConnectSpent(form) && QTest::qWaitForWindowActive(&form); }
};

// Chooses the file and the way in "Отправить файл…".
bool SendFile(TForm_Morvik &form, const QString &path, SendMode mode)
{
    return AnswerWhatOpens(
        Opens::ModalBox, [&form] { form.findChild<QAction *>(QStringLiteral("sendFileAction"))->trigger(); },
        [&](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("FileEdit"))->setText(path);
            dialog->findChild<QComboBox *>(QStringLiteral("ModeList"))->setCurrentIndex(int(mode));
            dialog->findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        });
}

std::string Contents(const QString &path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

void MorvikTransferTest::initTestCase()
{
    UsePrivateHome();
}

void MorvikTransferTest::aFileGoesByZmodemToTheFarEndsRz()
{
    MessageBoxRecorder boxes;
    LineTerminal terminal;
    QVERIFY(terminal.isReady());
    QTemporaryDir ours;
    QTemporaryDir theirs;
    std::mt19937 random(3);
    std::string bytes(1024 * 1024, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(random());
    std::ofstream(ours.filePath(QStringLiteral("file.bin")).toStdString(), std::ios::binary) << bytes;
    FarEndProgram far({"rz", "-b"}, terminal.line.farEnd(), theirs.path().toStdString());
    QVERIFY(SendFile(terminal.form, ours.filePath(QStringLiteral("file.bin")), SendMode::Zmodem));
    // The window goes on while it runs; its end puts the reading back.
    QTRY_VERIFY_WITH_TIMEOUT(
        terminal.form.Timer1->isListening() && Contents(theirs.filePath(QStringLiteral("file.bin"))) == bytes, 60000);
    QCOMPARE(BoxTexts(boxes), QStringList());
}

void MorvikTransferTest::withoutLrzszOneBoxNamesThePackage()
{
    MessageBoxRecorder boxes;
    PtyTerminal terminal(PtyTerminal::Listening);
    QVERIFY(terminal.isReady());
    QTemporaryDir dir;
    std::ofstream(dir.filePath(QStringLiteral("file.bin")).toStdString()) << "x";
    // A PATH that was not set stays unset: an empty one would find no program
    // at all, where none finds them in the default places.
    const bool pathSet = qEnvironmentVariableIsSet("PATH");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8());
    const bool sent = SendFile(terminal.form, dir.filePath(QStringLiteral("file.bin")), SendMode::Ymodem);
    if (pathSet)
        qputenv("PATH", path);
    else
        qunsetenv("PATH");
    QVERIFY(sent);
    QTRY_COMPARE(BoxTexts(boxes),
                 OneBox(Utf8ToCp1251(
                     "Для передачи по XMODEM, YMODEM и ZMODEM нужен пакет lrzsz (sudo apt-get install lrzsz).")));
    QVERIFY(terminal.form.Timer1->isListening());
    QTest::keyClicks(terminal.field, QStringLiteral("k"));
    QCOMPARE(terminal.far.receive(1), std::string("k"));
}

void MorvikTransferTest::theFarEndsSzIsOfferedAndTakenIntoTheChosenFolder()
{
    LineTerminal terminal;
    QVERIFY(terminal.isReady());
    QTemporaryDir ours;
    QTemporaryDir theirs;
    const std::string bytes(300000, 'z');
    std::ofstream(theirs.filePath(QStringLiteral("their.bin")).toStdString(), std::ios::binary) << bytes;
    QStringList asked;
    // Answers what the window asks, as a user would: yes, and the folder.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        if (auto *files = qobject_cast<QFileDialog *>(box)) {
            asked << QStringLiteral("folder");
            files->selectFile(ours.path());
            static_cast<QDialog *>(files)->accept();
        } else if (auto *question = qobject_cast<QMessageBox *>(box)) {
            asked << question->text();
            question->button(QMessageBox::Yes)->click();
        }
    });
    answer.start(5);
    FarEndProgram far({"sz", "-b", "their.bin"}, terminal.line.farEnd(), theirs.path().toStdString());
    QTRY_VERIFY_WITH_TIMEOUT(
        terminal.form.Timer1->isListening() && Contents(ours.filePath(QStringLiteral("their.bin"))) == bytes, 60000);
    QCOMPARE(asked, (QStringList{QStringLiteral("Устройство передаёт файл по ZMODEM. Принять его?"),
                                 QStringLiteral("folder")}));
}

QTEST_MAIN(MorvikTransferTest)
#include "MorvikTransferTest.moc"
