// The two file choosers, the log's "..." and the port settings' "Выбрать…",
// on a real X server with Qt's own Russian texts loaded as the program loads
// them: no English label, button, column, place or size is left. Run on the
// xcb platform under Xvfb (with-xvfb).
#include "app/widgets/QtTranslations.h"
#include "app/window/Morvik.h"
#include "testing/AnswerWhatOpens.h"
#include "testing/PrivateHome.h"
#include "testing/ProgramSettingsWindow.h"
#include "testing/TempTree.h"
#include "testing/WindowUnderTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What Qt shows in English when no translation is loaded. Not "Folder", the
// type of a folder, which Qt's Russian catalogue lacks, nor "KiB", which
// Qt's Russian sizes keep.
const QRegularExpression kEnglish(QStringLiteral(
    "\\b(Look in|File name|Files of type|Save|Cancel|Open|Choose|Name|Size|Type|Date Modified|Kind|Computer|"
    "bytes|Back|Forward|Parent Directory|Create New Folder|New Folder|List View|Detail View|All Files|Drive)\\b"));

// Runs open and answer on the file dialog it opens, inside the dialog's own loop.
bool AnswerFileDialog(const std::function<void()> &open, const std::function<void(QFileDialog &)> &answer)
{
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        answered = true;
        answer(*dialog);
    });
    poll.start(5);
    open();
    return answered;
}

// Every text the dialog shows: labels, buttons and their tips, the lists'
// entries, and each column's heading and cells for the folder shown.
QStringList ShownTexts(const QFileDialog &dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        if (label->isVisible())
            texts << label->text();
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        if (button->isVisible())
            texts << button->text() << button->toolTip();
    for (const QComboBox *box : dialog.findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    for (const QAbstractItemView *view : dialog.findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->model())
            continue;
        const QAbstractItemModel &model = *view->model();
        for (int column = 0; column < model.columnCount(view->rootIndex()); ++column) {
            texts << model.headerData(column, Qt::Horizontal).toString();
            for (int row = 0; row < model.rowCount(view->rootIndex()); ++row)
                texts << model.index(row, column, view->rootIndex()).data().toString();
        }
    }
    return texts;
}

// The folder the dialog shows, read whole.
bool FolderRead(const QFileDialog &dialog)
{
    const auto *model = dialog.findChild<QFileSystemModel *>();
    return model && model->rowCount(model->index(dialog.directory().absolutePath())) > 0;
}

QStringList EnglishIn(const QStringList &texts)
{
    QStringList english;
    for (const QString &text : texts)
        if (kEnglish.match(text).hasMatch())
            english << text;
    return english;
}

} // namespace

class X11FileChoosersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theLogFileChooserIsRussian();
    void thePortChooserIsRussian();

private:
    // Home, settings and cache of the test's own: the dialogs keep their state there.
};

void X11FileChoosersTest::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: run it through tests/app/with-xvfb with QT_QPA_PLATFORM=xcb");
    UsePrivateHome();
    InstallQtTranslations();
}

void X11FileChoosersTest::theLogFileChooserIsRussian()
{
    TempTree tree;
    tree.file("старый.log", std::string(2000, 'x'));
    TForm_Morvik form(RegisteringPorts({}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList texts;
    QString cancel;
    const bool opened = AnswerWhatOpens(
        Opens::ModalBox, [&] { Find(form, Controls::kProgramSettings)->trigger(); },
        [&](QWidget *settings) {
            Find(*settings, SettingsControls::kLogFile)->setText(QString::fromStdString(tree.path() + "/журнал.log"));
            AnswerFileDialog([&] { Find(*settings, SettingsControls::kLogFileChooser)->click(); },
                             [&](QFileDialog &dialog) {
                                 QTRY_VERIFY(FolderRead(dialog));
                                 texts = ShownTexts(dialog);
                                 cancel =
                                     dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text();
                                 dialog.reject();
                             });
            QTest::keyClick(settings, Qt::Key_Escape);
        });
    QVERIFY(opened);
    QVERIFY(!texts.isEmpty());
    QCOMPARE(cancel, QStringLiteral("Отмена"));
    const QStringList english = EnglishIn(texts);
    QVERIFY2(english.isEmpty(), qPrintable(english.mid(0, 12).join(QStringLiteral(" | "))));
}

void X11FileChoosersTest::thePortChooserIsRussian()
{
    TForm_Morvik form(RegisteringPorts({}));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList texts;
    const bool opened = AnswerWhatOpens(
        Opens::ModalBox, [&] { Find(form, Controls::kPortSettings)->trigger(); },
        [&](QWidget *settings) {
            AnswerFileDialog([&] { settings->findChild<QPushButton *>(QStringLiteral("ChooseButton"))->click(); },
                             [&](QFileDialog &dialog) {
                                 QTRY_VERIFY(FolderRead(dialog));
                                 texts = ShownTexts(dialog);
                                 dialog.reject();
                             });
            QTest::keyClick(settings, Qt::Key_Escape);
        });
    QVERIFY(opened);
    QVERIFY(!texts.isEmpty());
    const QStringList english = EnglishIn(texts);
    QVERIFY2(english.isEmpty(), qPrintable(english.mid(0, 12).join(QStringLiteral(" | "))));
}

QTEST_MAIN(X11FileChoosersTest)
#include "X11FileChoosersTest.moc"
