// The console pane's text and selection: what writes do to the text, the view
// and the selection, and selecting and copying by mouse, keys and menu.
#include "ConsolePaneUnderTest.h"
#include "app/console/ConsolePane.h"
#include "platform/CodePage1251.h"
#include "testing/PrivateHome.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

// Gives the bytes the pane stores, one for each Cyrillic letter, so that lengths can be compared
// with letter counts.
QByteArray Cp1251(const char *utf8)
{
    return QByteArray::fromStdString(Utf8ToCp1251(utf8));
}

} // namespace

class ConsolePaneTextTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsolePane> pane;

    // The left edge, at mid-height of a row counted from the top of the viewport; it points at a
    // line of that number only in an unscrolled, unwrapped text.
    QPoint rowStart(int row) const { return QPoint(0, row * RowHeight(*pane) + RowHeight(*pane) / 2); }
    QPoint rowEnd(int row) const
    {
        return QPoint(pane->viewport()->width() - 1, row * RowHeight(*pane) + RowHeight(*pane) / 2);
    }

    // Opens the pane's context menu, chooses the entry so named (none if
    // empty) and gives the entries as shown, a disabled one marked "(off)".
    QStringList openMenuAndChoose(const QString &entry)
    {
        QStringList entries;
        // Queued before the menu opens, since the list is returned as soon as sendEvent comes
        // back. The callback has to run while the menu is up, and until then entries, held by
        // reference, is still alive.
        QTimer::singleShot(0, this, [&entries, entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                entries << action->text() + (action->isEnabled() ? "" : " (off)");
                if (action->text() == entry)
                    chosen = action;
            }
            // The menu is closed whether or not an entry was found; a call that only lists the
            // entries ends here.
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane->viewport()->mapToGlobal(at));
        QApplication::sendEvent(pane->viewport(), &event);
        return entries;
    }

private slots:
    // Qt Test runs this once, before the first init, so no pane exists until the private home is
    // set.
    void initTestCase() { UsePrivateHome(); }
    void init()
    {
        pane = ShownConsolePane();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    }
    void cleanup() { pane.reset(); }

    void startsEmptyAndReadOnly()
    {
        QCOMPARE(pane->text(), QByteArray());
        QTest::keyClicks(pane.get(), "abc1");
        QTest::keyClick(pane.get(), Qt::Key_Return);
        QCOMPARE(pane->text(), QByteArray());
        QVERIFY(pane->isEndVisible());
        QCOMPARE(pane->verticalScrollBar()->isVisible(), true);
        QCOMPARE(pane->horizontalScrollBar()->isVisible(), false);
    }

    void appendShowsTheEndAndDropsTheSelection()
    {
        const QByteArray lines = NumberedLines(200);
        pane->setText(lines);
        QCOMPARE(pane->firstVisibleOffset(), 0);
        QVERIFY(!pane->isEndVisible());
        pane->setSelection(3, 5);

        pane->appendReceived("tail");
        QCOMPARE(pane->text(), lines + "tail");
        QVERIFY(pane->isEndVisible());
        // Byte 900 is the middle of the 1,800 bytes of lines, so the view has clearly left the
        // top. The caret does not follow it: it goes to 0, as checked below.
        QVERIFY(pane->firstVisibleOffset() > 100 * kLine);
        QCOMPARE(pane->selectionLength(), 0);
        QCOMPARE(pane->caretPosition(), 0);
    }

    void tickEndsASelectionBeingMade()
    {
        pane->setText(NumberedLines(5));
        QTest::mousePress(pane->viewport(), Qt::LeftButton, {}, rowStart(1));
        // Data arriving while the button is held ends the drag, so the move and release that
        // follow must not select from row 1 to row 3.
        pane->appendReceived("x");
        QTest::mouseMove(pane->viewport(), rowEnd(3));
        QTest::mouseRelease(pane->viewport(), Qt::LeftButton, {}, rowEnd(3));
        QCOMPARE(pane->selectionLength(), 0);
        QCOMPARE(pane->caretPosition(), 0);
    }

    void tickWithoutDataChangesNothing()
    {
        pane->setText(NumberedLines(200));
        pane->setSelection(10, 20);
        // An append with bytes in it would jump to the end and drop the selection; an empty one
        // has to leave both alone.
        pane->appendReceived(QByteArray());
        QCOMPARE(pane->firstVisibleOffset(), 0);
        QCOMPARE(pane->selectionStart(), 10);
        QCOMPARE(pane->selectionLength(), 20);
    }

    void writesShowTheFirstLine_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray lines = NumberedLines(200);
        QTest::newRow("setText") << "setText" << QByteArray("other\r\ntext");
        QTest::newRow("setText with a zero byte") << "setText zero" << QByteArray("other");
        // The stored text stays the same, since the added zero byte is cut off, yet the call is
        // not taken for a repeat of the same text: view, caret and selection are reset.
        QTest::newRow("text plus a zero byte") << "send" << lines;
        QTest::newRow("appendShowingTop") << "append1" << lines + "1";
        QTest::newRow("showTop") << "showTop" << lines;
    }
    void writesShowTheFirstLine()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, expected);
        pane->setText(NumberedLines(200));
        pane->appendReceived("");
        // Starting from the end, with a selection made, gives every check after the operation
        // something that must have changed.
        QTest::keyClick(pane.get(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(pane->isEndVisible());
        pane->setSelection(50, 10);

        // The names are those of the operation column, not of the rows, and showTop is the branch
        // for whatever matches no other. The length of 10 takes in the zero byte and "more", which
        // a plain literal would lose.
        if (operation == "setText")
            pane->setText("other\r\ntext");
        else if (operation == "setText zero")
            pane->setText(QByteArray("other\0more", 10));
        else if (operation == "send")
            pane->setText(pane->text() + QByteArray(1, '\0'));
        else if (operation == "append1")
            pane->appendShowingTop("1");
        else
            pane->showTop();

        QCOMPARE(pane->text(), expected);
        QCOMPARE(pane->firstVisibleOffset(), 0);
        QCOMPARE(pane->caretPosition(), 0);
        QCOMPARE(pane->selectionLength(), 0);
    }

    void sameTextChangesNothing()
    {
        const QByteArray lines = NumberedLines(200);
        pane->setText(lines);
        QTest::keyClick(pane.get(), Qt::Key_PageDown);
        // Read after the page down and before the selection, so neither setSelection nor the
        // repeated setText may scroll, even though bytes 30 to 41 are above the view.
        const qsizetype top = pane->firstVisibleOffset();
        QVERIFY(top > 0);
        pane->setSelection(30, 12);

        pane->setText(lines);
        QCOMPARE(pane->firstVisibleOffset(), top);
        QCOMPARE(pane->selectionStart(), 30);
        QCOMPARE(pane->selectionLength(), 12);
    }

    void keypadOneThreeTimesAfterClear()
    {
        pane->setText("something\r\n");
        pane->clear();
        // Each append counts, even when it brings the same character as the one before; none is
        // dropped as a repeat.
        for (int i = 0; i < 3; ++i)
            pane->appendShowingTop("1");
        QCOMPARE(pane->text(), QByteArray("111"));
    }

    void clearEmptiesThePane()
    {
        pane->setText(NumberedLines(200));
        pane->appendReceived("x");
        pane->setSelection(5, 5);
        pane->clear();
        QCOMPARE(pane->text(), QByteArray());
        QCOMPARE(pane->caretPosition(), 0);
        QCOMPARE(pane->selectionLength(), 0);
        QCOMPARE(pane->firstVisibleOffset(), 0);
        QVERIFY(pane->isEndVisible());
        // After clearing, text starts from nothing again, and a line feed at its very start is
        // kept. The two clears below show that clearing an empty pane is allowed.
        pane->appendReceived("\nab");
        QCOMPARE(pane->text(), QByteArray("\nab"));
        pane->clear();
        pane->clear();
        QCOMPARE(pane->text(), QByteArray());
    }

    void mouseSelectionAndCopy()
    {
        pane->setText(Cp1251("Окно для вывода данных.\r\nвторая строка\rтретья\n"));
        QWidget *viewport = pane->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, rowStart(0));
        QTest::mouseMove(viewport, rowEnd(2));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowEnd(2));
        QCOMPARE(pane->selectionStart(), 0);
        // The drag ends right of the third row's text, so the caret stops at byte 45 of 46,
        // leaving out the closing line feed; the copied text below therefore ends without a break.
        QCOMPARE(pane->caretPosition(), pane->text().size() - 1);

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(pane.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Окно для вывода данных.\nвторая строка\nтретья"));

        // This click leaves an empty selection anchored at the start of the second row; the Shift
        // click then extends it to the row's end, excluding the "\r".
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowStart(1));
        QCOMPARE(pane->selectionLength(), 0);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, rowEnd(1));
        QCOMPARE(pane->selectedText(), QStringLiteral("вторая строка"));

        QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowStart(2));
        QCOMPARE(pane->selectedText(), QStringLiteral("третья"));
    }

    void contextMenu()
    {
        pane->setText(Cp1251("один\r\nдва"));
        // With nothing selected there is nothing to copy, so that entry is disabled; it is enabled
        // once everything is selected.
        QCOMPARE(openMenuAndChoose(QString()),
                 QStringList({QStringLiteral("Копировать (off)"), QStringLiteral("Выделить все")}));

        openMenuAndChoose(QStringLiteral("Выделить все"));
        QCOMPARE(pane->selectionStart(), 0);
        // All nine bytes are selected, the "\r\n" counting as two, while the copied text has a
        // single "\n" there.
        QCOMPARE(pane->selectionLength(), pane->text().size());

        QGuiApplication::clipboard()->clear();
        QCOMPARE(openMenuAndChoose(QStringLiteral("Копировать")),
                 QStringList({QStringLiteral("Копировать"), QStringLiteral("Выделить все")}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("один\nдва"));
    }
};

QTEST_MAIN(ConsolePaneTextTest)
#include "ConsolePaneTextTest.moc"
