// The window without a mouse: Ctrl+Tab turns its pages, the menu bar from the
// keyboard opens both settings windows, and a screen reader hears each of
// their fields, and the main window's lists, by the label beside it. Tab's
// order within each window is the window's own test's.
#include "app/console/ConsolePane.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/WindowUnderTest.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QtTest>

namespace {

// What labels the fields that the window's labels name, as a screen reader
// finds it: the labels related to each field as its labels.
QStringList LabelledFields(const QWidget &window)
{
    QStringList names;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->buddy())
            continue;
        const auto labels = QAccessible::queryAccessibleInterface(label->buddy())->relations(QAccessible::Label);
        for (const auto &[labelling, relation] : labels)
            names << labelling->text(QAccessible::Name);
    }
    names.sort();
    names.removeDuplicates();
    return names;
}

// Alt, then Right `steps` times along the menu bar, then Enter, as the keys
// would go to the window; what opens is answered.
bool AnswerFromMenu(TForm_Morvik &form, int steps, const std::function<void(QWidget *)> &answer)
{
    QMenuBar *menu = form.menuBar();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return false;
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &form, Qt::Key_Alt, Qt::AltModifier);
    if (!menu->hasFocus())
        return qWarning("the menu bar did not take the keys"), false;
    for (int step = 0; step < steps; ++step)
        QTest::keyClick(menu, Qt::Key_Right);
    return AnswerWhatOpens(
        Opens::ModalBox, [&] { QTest::keyClick(menu, Qt::Key_Return); }, answer);
}

} // namespace

class MorvikKeyboardReachTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void ctrlTabReachesThePortSettingsPage();
    void theMenuOpensBothSettingsWindows();
    void labelsNameTheirFields();
};

void MorvikKeyboardReachTest::ctrlTabReachesThePortSettingsPage()
{
    FakePortWindow window;
    window.form.show();
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    ConsolePane *console = Find(window.form, Controls::kConsole);
    console->setFocus();
    QTest::keyClick(console, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(Find(window.form, Controls::kPages)->currentIndex(), 1);
    QVERIFY(Find(window.form, Controls::kPort)->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(Find(window.form, Controls::kPages)->currentIndex(), 0);
}

void MorvikKeyboardReachTest::theMenuOpensBothSettingsWindows()
{
    FakePortWindow window;
    window.form.show();
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    const QStringList expected = {"Настройка программы", "Настройка порта"};
    for (int steps = 0; steps < expected.size(); ++steps) {
        QString title;
        QVERIFY(AnswerFromMenu(window.form, steps, [&](QWidget *settings) {
            title = settings->windowTitle();
            QTest::keyClick(settings, Qt::Key_Escape);
        }));
        QCOMPARE(title, expected[steps]);
    }
}

void MorvikKeyboardReachTest::labelsNameTheirFields()
{
    FakePortWindow window;
    window.form.show();
    // The lists' group box labels them too.
    QCOMPARE(LabelledFields(window.form),
             QStringList({"Порт", "Порт:", "Разрядность:", "Скорость:", "Стоп биты:", "Четность:"}));
    QStringList names;
    QVERIFY(AnswerFromMenu(window.form, 0, [&](QWidget *settings) {
        names = LabelledFields(*settings);
        QTest::keyClick(settings, Qt::Key_Escape);
    }));
    QCOMPARE(names, QStringList({"Вид консоли:", "Клавиша Enter передаёт:", "Кодировка:", "Набранное уходит:",
                                 "Передача", "Строк в истории:", "Файл:", "Формат записи:"}));
}

QTEST_MAIN(MorvikKeyboardReachTest)
#include "MorvikKeyboardReachTest.moc"
