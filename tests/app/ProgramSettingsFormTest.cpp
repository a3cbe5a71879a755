// The program settings window: its Russian texts, the options it shows and
// gives back, its keys, and what "ОК" and "Отмена" leave in the main window.
#include "app/ProgramSettings/ProgramSettings.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/ProgramSettingsWindow.h"
#include "testing/WindowUnderTest.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace SettingsControls;

namespace {

QStringList Entries(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

QPushButton *Button(const QWidget &settings, QDialogButtonBox::StandardButton which)
{
    return Find(settings, kButtons)->button(which);
}

} // namespace

Q_DECLARE_METATYPE(ConsoleOptions)
Q_DECLARE_METATYPE(LogOptions)

class ProgramSettingsFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void itsTextsAreRussian();
    void givesBackTheOptionsItShows_data();
    void givesBackTheOptionsItShows();
    void givesBackTheTypingItShows();
    void tabGoesTopToBottom();
    void okWaitsForAFileWhileTheLogIsOn();
    void theChooserFillsInTheFile();
    void escapeCancelsAndEnterConfirms();
};

void ProgramSettingsFormTest::itsTextsAreRussian()
{
    const TProgramSettingsForm settings({}, {});
    QCOMPARE(settings.windowTitle(), QStringLiteral("Настройка программы"));
    QStringList labels;
    // findChildren walks the child tree in order, so the comparison below pins the order of the
    // labels as well as their wording. A label added to the window has to be added to that list.
    for (const QLabel *label : settings.findChildren<QLabel *>())
        labels << label->text();
    QCOMPARE(labels, QStringList({"Вид консоли:", "Файл:", "Формат записи:", "Клавиша Enter передаёт:", "Кодировка:",
                                  "Набранное уходит:", "Строк в истории:"}));
    QCOMPARE(settings.findChild<QGroupBox *>()->title(), QStringLiteral("Передача"));
    QCOMPARE(Find(settings, kEscapes)->text(), QStringLiteral("\\r \\n \\t \\\\ \\xHH и строка «$ 1B 5B 41» — байты"));
    // The order matters beyond the texts: escapeCancelsAndEnterConfirms picks the hex view by its
    // index, 1.
    QCOMPARE(Entries(Find(settings, kView)), QStringList({"Текст", "Шестнадцатеричный", "Терминал"}));
    QCOMPARE(Find(settings, kTimestamps)->text(), QStringLiteral("Время приёма"));
    QCOMPARE(Find(settings, kLog)->text(), QStringLiteral("Запись в файл"));
    QCOMPARE(Entries(Find(settings, kLogFormat)), QStringList({"Как принято", "Текст со временем"}));
    QCOMPARE(Entries(Find(settings, kEnterSends)), QStringList({"CR", "LF", "CR LF"}));
    QCOMPARE(Entries(Find(settings, kEncoding)), QStringList({"Windows-1251", "UTF-8", "KOI8-R", "CP866"}));
    QCOMPARE(Button(settings, QDialogButtonBox::Ok)->text(), QStringLiteral("ОК"));
    QCOMPARE(Button(settings, QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
}

void ProgramSettingsFormTest::givesBackTheOptionsItShows_data()
{
    QTest::addColumn<ConsoleOptions>("console");
    QTest::addColumn<LogOptions>("log");
    // The seven texts stand in the order view, timestamps, log, log file, log format, Enter,
    // encoding. givesBackTheOptionsItShows builds its list in the same order, so a change to one
    // needs the other.
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("defaults") << ConsoleOptions{} << LogOptions{}
                              << QStringList{"Текст", "off", "off", "", "Как принято", "CR", "Windows-1251"};
    // Each field differs from its default, so a setting the window drops or resets cannot pass
    // unnoticed. The file name also shows that Cyrillic letters and "%Y" go through the window
    // unchanged.
    QTest::newRow("every other value") << ConsoleOptions{ConsoleView::Hex, true, EnterSends::CrLf, TextEncoding::Utf8}
                                       << LogOptions{true, "/tmp/журнал %Y.log", LogFormat::Text}
                                       << QStringList{"Шестнадцатеричный", "on",    "on",   "/tmp/журнал %Y.log",
                                                      "Текст со временем", "CR LF", "UTF-8"};
    // The log is off but has a file name: the window must show "x" and give it back, not clear it
    // because logging is off.
    QTest::newRow("the last entries") << ConsoleOptions{ConsoleView::Text, false, EnterSends::Lf, TextEncoding::Cp866}
                                      << LogOptions{false, "x", LogFormat::Raw}
                                      << QStringList{"Текст", "off", "off", "x", "Как принято", "LF", "CP866"};
    // With this row all four encodings in the list have been set and read back.
    QTest::newRow("KOI8-R") << ConsoleOptions{ConsoleView::Text, false, EnterSends::Cr, TextEncoding::Koi8r}
                            << LogOptions{} << QStringList{"Текст", "off", "off", "", "Как принято", "CR", "KOI8-R"};
}

void ProgramSettingsFormTest::givesBackTheOptionsItShows()
{
    QFETCH(ConsoleOptions, console);
    QFETCH(LogOptions, log);
    QFETCH(QStringList, shown);
    // Constant and not shown: the window has to fill its controls in the constructor, and reading
    // the options back changes nothing in it.
    const TProgramSettingsForm settings(console, log);
    const auto onOff = [](const QCheckBox *box) { return QString::fromLatin1(box->isChecked() ? "on" : "off"); };
    QCOMPARE(QStringList({Find(settings, kView)->currentText(), onOff(Find(settings, kTimestamps)),
                          onOff(Find(settings, kLog)), Find(settings, kLogFile)->text(),
                          Find(settings, kLogFormat)->currentText(), Find(settings, kEnterSends)->currentText(),
                          Find(settings, kEncoding)->currentText()}),
             shown);
    // The shown texts alone would not prove the way back from list entry to enum value, so the
    // fields are read back and compared one by one.
    const ConsoleOptions consoleBack = settings.consoleOptions();
    QCOMPARE(consoleBack.view, console.view);
    QCOMPARE(consoleBack.timestamps, console.timestamps);
    QCOMPARE(consoleBack.enterSends, console.enterSends);
    QCOMPARE(consoleBack.encoding, console.encoding);
    const LogOptions logBack = settings.logOptions();
    QCOMPARE(logBack.enabled, log.enabled);
    QCOMPARE(logBack.file, log.file);
    QCOMPARE(logBack.format, log.format);
}

void ProgramSettingsFormTest::givesBackTheTypingItShows()
{
    const TProgramSettingsForm defaults({}, {});
    QCOMPARE(Entries(Find(defaults, kTypingMode)), QStringList({"По символу", "По строке"}));
    QCOMPARE(Find(defaults, kTypingMode)->currentIndex(), 0);
    QCOMPARE(Find(defaults, kHistorySize)->value(), 100);
    QVERIFY(!Find(defaults, kEscapes)->isChecked());
    // The two sets differ in each field, so a value stuck at one setting fails in one of them.
    // Sizes 1000 and 0 also show that the history field accepts both without pulling them into a
    // narrower range, and that 0 is not replaced by the default 100.
    for (const TypingOptions typing :
         {TypingOptions{TypingMode::Line, 1000, true}, TypingOptions{TypingMode::Key, 0, false}}) {
        const TProgramSettingsForm settings({}, {}, typing);
        const TypingOptions back = settings.typingOptions();
        QCOMPARE(back.mode, typing.mode);
        QCOMPARE(back.historySize, typing.historySize);
        QCOMPARE(back.escapes, typing.escapes);
    }
}

void ProgramSettingsFormTest::tabGoesTopToBottom()
{
    TProgramSettingsForm settings({}, {});
    settings.show();
    QVERIFY(QTest::qWaitForWindowActive(&settings));
    // The first control is repeated at the end to check that Tab wraps round from Cancel. The log
    // is off by default, so the file field, its chooser and the format list must stay enabled
    // then, or Tab would pass over them.
    const QList<QWidget *> order = {Find(settings, kView),
                                    Find(settings, kTimestamps),
                                    Find(settings, kLog),
                                    Find(settings, kLogFile),
                                    Find(settings, kLogFileChooser),
                                    Find(settings, kLogFormat),
                                    Find(settings, kEnterSends),
                                    Find(settings, kEncoding),
                                    Find(settings, kTypingMode),
                                    Find(settings, kHistorySize),
                                    Find(settings, kEscapes),
                                    Button(settings, QDialogButtonBox::Ok),
                                    Button(settings, QDialogButtonBox::Cancel),
                                    Find(settings, kView)};
    // No setFocus comes before this: the window itself has to open with the focus on the view
    // list. The loop can then start at 1.
    QCOMPARE(QApplication::focusWidget(), order.first());
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
}

// OK is disabled in just one of the four cases: log on with no file. The steps go through off and
// empty, on and empty, on and named, and back to off and empty, so the button must follow both the
// check box and the text field.
void ProgramSettingsFormTest::okWaitsForAFileWhileTheLogIsOn()
{
    TProgramSettingsForm settings({}, {});
    QPushButton *ok = Button(settings, QDialogButtonBox::Ok);
    QVERIFY(ok->isEnabled());
    Find(settings, kLog)->setChecked(true);
    QVERIFY(!ok->isEnabled());
    // A bare relative name is enough, and text set from code must count as well as typed text.
    Find(settings, kLogFile)->setText(QStringLiteral("a.log"));
    QVERIFY(ok->isEnabled());
    Find(settings, kLog)->setChecked(false);
    Find(settings, kLogFile)->clear();
    QVERIFY(ok->isEnabled());
}

void ProgramSettingsFormTest::theChooserFillsInTheFile()
{
    const QString chosen = QDir(QDir::tempPath()).filePath(QStringLiteral("morvik-chosen.log"));
    TProgramSettingsForm settings({}, {});
    settings.show();
    // The click does not return until the modal chooser is closed, so it is handed over as a
    // function, to be run while something else answers the box.
    const auto choose = [&] { QTest::mouseClick(Find(settings, kLogFileChooser), Qt::LeftButton); };
    QString title;
    QVERIFY(AnswerWhatOpens(Opens::ModalBox, choose, [&](QWidget *box) {
        auto *files = qobject_cast<QFileDialog *>(box);
        title = box->windowTitle();
        // Some other kind of window is closed at once so that the click can return; the
        // comparisons after it then fail instead of the test hanging.
        if (!files) {
            box->close();
            return;
        }
        files->selectFile(chosen);
        // QFileDialog declares accept() protected, while in QDialog it is a public slot. The cast
        // gets past that, and as accept() is virtual, the file dialog's own version still runs.
        static_cast<QDialog *>(files)->accept();
    }));
    QCOMPARE(title, QStringLiteral("Файл для записи"));
    QCOMPARE(Find(settings, kLogFile)->text(), chosen);
}

void ProgramSettingsFormTest::escapeCancelsAndEnterConfirms()
{
    FakePortWindow window;
    window.form.show();
    ConsolePane *console = Find(window.form, Controls::kConsole);
    // Opens the settings through the main window's own command, so the test covers the way from
    // the dialog's answer to the console's options.
    const auto open = [&] { Find(window.form, Controls::kProgramSettings)->trigger(); };
    const auto pickHex = [](QWidget *settings) { Find(*settings, kView)->setCurrentIndex(1); };

    QVERIFY(AnswerWhatOpens(Opens::ModalBox, open, [&](QWidget *settings) {
        pickHex(settings);
        QTest::keyClick(settings, Qt::Key_Escape);
    }));
    // Hex had been picked in the window before Escape, so Text here means that the choice was
    // dropped and had not reached the console while the window was open.
    QCOMPARE(console->options().view, ConsoleView::Text);

    QVERIFY(AnswerWhatOpens(Opens::ModalBox, open, [&](QWidget *settings) {
        pickHex(settings);
        // Enter goes to the focused widget, which a loaded machine gives a moment later.
        QVERIFY(QTest::qWaitForWindowActive(settings));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    QCOMPARE(console->options().view, ConsoleView::Hex);
    // Shown again as it was set.
    QVERIFY(AnswerWhatOpens(Opens::ModalBox, open, [](QWidget *settings) {
        // The window is filled from the settings now in force, so it shows entry 1 and not the
        // default 0.
        QCOMPARE(Find(*settings, kView)->currentIndex(), 1);
        // The settings window is modal, so it has to be closed for the command that opened it to
        // return.
        QTest::keyClick(settings, Qt::Key_Escape);
    }));
}

QTEST_MAIN(ProgramSettingsFormTest)
#include "ProgramSettingsFormTest.moc"
