/*
 * Puts the Qt message boxes behind the MessageBox-style calls with InstallQtMessageBox and watches
 * them from outside. One test opens an error box through ShowError, reads its properties from the
 * AnswerWhatOpens callback while it is open and closes it with OK; the other leaves a box to its
 * time limit. Each test installs the boxes itself, so either can run alone.
 */
#include "app/widgets/QtMessageBox.h"
#include "errors/RusErrorStr.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class QtMessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void theErrorBoxIsModalForTheProgramAndTimersGoOn();
    void aBoxWithATimeLimitClosesByItself();
};

void QtMessageBoxTest::theErrorBoxIsModalForTheProgramAndTimersGoOn()
{
    InstallQtMessageBox();
    QTimer ticking;
    int ticks = 0;
    connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(5);

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    int buttons = 0;
    int ticksWhileOpen = 0;
    const auto showError = [] { ShowError(87); };
    AnswerWhatOpens(Opens::ModalBox, showError, [&](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        // 50 ms holds about ten periods of the 5 ms timer, while the check asks for a single tick,
        // so a loaded machine still passes.
        QTest::qWait(50);
        ticksWhileOpen = ticks;
        // Only copied here and compared after the box has closed: a failing QCOMPARE would return
        // from the lambda before the click and leave the box open.
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modality = box->windowModality();
        buttons = int(box->buttons().size());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });

    QCOMPARE(title, QStringLiteral("Ошибка!"));
    QCOMPARE(text, QStringLiteral("Параметр задан неверно!"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(buttons, 1);
    QVERIFY(ticksWhileOpen > 0);
}

// What ends the program must not wait for someone to close it.
void QtMessageBoxTest::aBoxWithATimeLimitClosesByItself()
{
    InstallQtMessageBox();
    // With nobody clicking, the call must return by itself after 10 ms and report the timeout, not
    // a button.
    QCOMPARE(MessageBoxTimeoutA(nullptr, "", "", MB_OK | MB_ICONERROR, 0, 10), MB_TIMEDOUT);
}

QTEST_MAIN(QtMessageBoxTest)
#include "QtMessageBoxTest.moc"
