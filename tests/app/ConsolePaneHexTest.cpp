// The console pane's hex view: the same bytes as rows of 16, switched to and
// from mid-stream without losing a byte, the view or the selection; selecting
// by mouse over either column; copy giving the rows as shown; UTF-8 glyphs
// read across rows and reads.
#include "ConsolePaneUnderTest.h"
#include "app/console/ConsolePane.h"
#include "app/console/HexRows.h"
#include "app/pacing/StreamFrame.h"
#include "terminal/text/Cp1251Text.h"
#include "terminal/text/EncodedText.h"
#include "terminal/text/HexRowText.h"
#include "testing/PrivateHome.h"
#include "testing/SteppedFrameClock.h"

#include <QClipboard>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>

namespace {

// The rows of a hex dump of the bytes, the first at offset, as the hex view
// shows them in the encoding.
QString Dump(const QByteArray &bytes, qsizetype offset = 0, TextEncoding encoding = TextEncoding::Cp1251)
{
    std::u32string glyphs(std::size_t(bytes.size()), U'#');
    ToByteGlyphs(encoding, bytes.constData(), glyphs.size(), 0, glyphs.size(), glyphs.data());
    QStringList rows;
    for (qsizetype at = 0; at < bytes.size(); at += 16)
        rows << QString::fromStdU16String(HexRowText(std::uint64_t(offset + at), bytes.constData() + at,
                                                     std::size_t(std::min<qsizetype>(16, bytes.size() - at)),
                                                     glyphs.data() + at));
    return rows.join('\n');
}

} // namespace

class ConsolePaneHexTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsolePane> pane;

private slots:
    void initTestCase() { UsePrivateHome(); }
    // Wide enough for rows of 16 with their stamps; narrower panes have
    // narrower rows (see ConsolePaneAcrossTest).
    void init()
    {
        pane = ShownConsolePane();
        pane->resize(800, pane->height());
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    }
    void cleanup() { pane.reset(); }

    // Random reads of every byte value, the view switched now and then: the
    // bytes held stay exact, the end stays in view, and select all copies
    // what the view shows.
    void switchingMidStreamKeepsEveryByte()
    {
        QRandomGenerator random(21);
        QByteArray sent;
        for (int read = 0; read < 300; ++read) {
            QByteArray bytes(random.bounded(1, 400), Qt::Uninitialized);
            for (char &byte : bytes)
                byte = char(random.bounded(256));
            sent += bytes;
            pane->appendReceived(bytes);
            if (read % 37 == 0)
                pane->setOptions(Showing(read % 74 == 0 ? ConsoleView::Hex : ConsoleView::Text));
            QVERIFY(pane->isEndVisible());
        }
        pane->setOptions(Showing(ConsoleView::Hex));
        QCOMPARE(pane->text(), sent);
        QVERIFY(pane->isEndVisible());
        pane->selectAll();
        QCOMPARE(pane->selectedText(), Dump(sent));

        pane->setOptions(Showing(ConsoleView::Text));
        QCOMPARE(pane->text(), sent);
        QVERIFY(pane->isEndVisible());
        QCOMPARE(pane->selectionLength(), sent.size());
        QString copied(sent.size(), Qt::Uninitialized);
        copied.truncate(qsizetype(
            ToCopiedText(sent.constData(), std::size_t(sent.size()), reinterpret_cast<char16_t *>(copied.data()))));
        QCOMPARE(pane->selectedText(), copied);
    }

    // A view scrolled away from the end shows the same bytes at its top after
    // a switch, and the selection stays.
    void switchingKeepsTheTopRowAndTheSelection()
    {
        pane->setText(NumberedLines(300));
        QCoreApplication::processEvents();
        pane->verticalScrollBar()->setValue(100);
        QCOMPARE(pane->firstVisibleOffset(), 100 * kLine);
        pane->setSelection(905, 31);

        pane->setOptions(Showing(ConsoleView::Hex));
        QCOMPARE(pane->firstVisibleOffset(), 100 * kLine / 16 * 16);
        QVERIFY(!pane->isEndVisible());
        QCOMPARE(pane->selectionStart(), 905);
        QCOMPARE(pane->selectionLength(), 31);
        QCOMPARE(pane->selectedText(), Dump(pane->text().mid(896, 48), 896));

        QTest::keyClick(pane.get(), Qt::Key_Down);
        QCOMPARE(pane->firstVisibleOffset(), 100 * kLine / 16 * 16 + 16);
        pane->setOptions(Showing(ConsoleView::Text));
        QCOMPARE(pane->firstVisibleOffset(), 101 * kLine);
        QCOMPARE(pane->selectedText(), QString::fromLatin1(pane->text().mid(905, 31)).replace("\r\n", "\n"));
    }

    // A press on a byte's hex digits or its glyph, dragged to another's,
    // selects the bytes between, with or without the margin of stamps.
    void mouseSelectsOverEitherColumn_data()
    {
        QTest::addColumn<bool>("timestamps");
        QTest::newRow("no stamps") << false;
        QTest::newRow("stamps") << true;
    }
    void mouseSelectsOverEitherColumn()
    {
        QFETCH(bool, timestamps);
        // Wide enough to show both columns: a drag past the edge would scroll across.
        pane->resize(800, pane->height());
        pane->setOptions(Showing(ConsoleView::Hex, timestamps));
        pane->setText(NumberedLines(20));
        const HexColumns columns = HexColumnsAt(0);
        const int margin = timestamps ? HexStampsWidth(*pane) : 0;
        QWidget *viewport = pane->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, HexPoint(*pane, 1, columns.hex(2), margin));
        QTest::mouseMove(viewport, HexPoint(*pane, 3, columns.glyph(9), margin));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, HexPoint(*pane, 3, columns.glyph(9), margin));
        QCOMPARE(pane->selectionStart(), 16 + 2);
        QCOMPARE(pane->selectionLength(), 48 + 9 - 18);

        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, HexPoint(*pane, 3, columns.hex(9) + 2, margin));
        QCOMPARE(pane->caretPosition(), 48 + 10);
    }

    // In UTF-8 a character shows on its first byte, kContinuedMark on the
    // rest, whichever row or read holds them; what takes no cell of its own
    // a mark. Rows drawn before their last character was whole are drawn
    // again, and copy gives the rows as shown.
    void utf8CharactersShowOnTheRowOfTheirFirstByte()
    {
        const auto clock = std::make_shared<SteppedFrameClock>();
        pane->useFrameClock(clock);
        ConsoleOptions options = Showing(ConsoleView::Hex);
        options.encoding = TextEncoding::Utf8;
        pane->setOptions(options);
        // "м" across the first row's end; an accent that combines, a face
        // beyond U+FFFF, a wide letter.
        const QByteArray text =
            QByteArray("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, !\xD0\xBC\xD0\xB8\xD1\x80\r\n") +
            "\xD0\xB5\xCC\x81 \xF0\x9F\x98\x80 \xE4\xB8\xAD";
        for (const char byte : text) {
            pane->appendReceived(QByteArray(1, byte));
            clock->step(kStreamFrameMs);
            QCoreApplication::processEvents();
        }
        pane->selectAll();
        pane->copy();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, Dump(text, 0, TextEncoding::Utf8));
        const QStringList rows = copied.split(QLatin1Char('\n'));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].mid(qsizetype(HexColumnsAt(0).glyph(0))), QStringLiteral("П·р·и·в·е·т·, !м"));
        QCOMPARE(rows[1].mid(qsizetype(HexColumnsAt(16).glyph(0))), QStringLiteral("·и·р·♪◙е·◇· ◇···"));
        QCOMPARE(rows[2].mid(qsizetype(HexColumnsAt(32).glyph(0))), QStringLiteral(" ◇··"));

        auto whole = ShownConsolePane();
        whole->resize(pane->size());
        whole->setOptions(options);
        whole->setText(text);
        QVERIFY(QTest::qWaitForWindowExposed(whole.get()));
        pane->setSelection(0, 0);
        for (ConsolePane *each : {pane.get(), whole.get()})
            each->horizontalScrollBar()->setValue(each->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(Shown(*pane->viewport()), Shown(*whole->viewport()));
    }

    // Reads of UTF-8 cut anywhere, stray bytes among them: every row's
    // glyphs are those the whole history gives its bytes.
    void utf8RowsReadAsTheWholeHistoryReadsThem()
    {
        ConsoleOptions options = Showing(ConsoleView::Hex);
        options.encoding = TextEncoding::Utf8;
        pane->setOptions(options);
        const QByteArray pieces[] = {"A", "\xD0\x96", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xF0\x9F", "\r\n"};
        QRandomGenerator random(26);
        QByteArray sent;
        for (int read = 0; read < 200; ++read) {
            QByteArray text;
            while (text.size() < 40)
                text += pieces[random.bounded(int(std::size(pieces)))];
            const QByteArray bytes = text.left(random.bounded(1, 40));
            sent += bytes;
            pane->appendReceived(bytes);
        }
        pane->selectAll();
        QCOMPARE(pane->selectedText(), Dump(sent, 0, TextEncoding::Utf8));
    }

    void clearEmptiesBothViews()
    {
        pane->setOptions(Showing(ConsoleView::Hex));
        pane->appendReceived(NumberedLines(100));
        pane->clear();
        QCOMPARE(pane->text(), QByteArray());
        QVERIFY(pane->isEndVisible());
        pane->selectAll();
        QCOMPARE(pane->selectedText(), QString());
        pane->appendReceived("ab");
        pane->selectAll();
        QCOMPARE(pane->selectedText(), Dump("ab"));
        pane->setOptions(Showing(ConsoleView::Text));
        QCOMPARE(pane->text(), QByteArray("ab"));
    }
};

QTEST_MAIN(ConsolePaneHexTest)
#include "ConsolePaneHexTest.moc"
