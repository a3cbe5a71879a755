// The console pane reading its bytes in an encoding: UTF-8 drawn as the same
// characters in code page 1251 are, however its bytes arrive; offsets under
// the mouse and selections that take whole characters; and a change of
// encoding that draws the whole history anew and leaves the bytes as they are.
#include "ConsolePaneUnderTest.h"
#include "app/console/ConsolePane.h"
#include "app/pacing/StreamFrame.h"
#include "platform/CodePage1251.h"
#include "platform/Utf8.h"
#include "testing/PrivateHome.h"
#include "testing/SteppedFrameClock.h"

#include <QBackingStore>
#include <QtTest>

namespace {

ConsoleOptions WithEncoding(TextEncoding encoding)
{
    ConsoleOptions options;
    options.encoding = encoding;
    return options;
}

QString Copied(ConsolePane &pane)
{
    pane.selectAll();
    const QString text = pane.selectedText();
    pane.setSelection(0, 0);
    return text;
}

// Ten lines of "Ж" around the width of a row, and a word.
QString RowsOfLetters()
{
    QString text;
    for (int length = 44; length < 54; ++length)
        text += QString(length, QChar(u'Ж')) + QStringLiteral("\r\n");
    return text + QStringLiteral("ёж");
}

} // namespace

class ConsolePaneEncodingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsolePane> pane;

    QPoint rowPoint(int row, int x) const { return QPoint(x, row * RowHeight(*pane) + RowHeight(*pane) / 2); }

private slots:
    void initTestCase() { UsePrivateHome(); }
    void init()
    {
        pane = ShownConsolePane();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
    }
    void cleanup() { pane.reset(); }

    // The same characters look the same in UTF-8 as in code page 1251, at the
    // top and at the end, whether the bytes come whole or in reads that cut
    // characters in two, long lines cut into pieces included; they copy alike.
    void utf8LooksLikeCodePage1251OfTheSameCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("read");
        const QString words = QStringLiteral("Привет, мир! Ёлка, ёж\r\nстрока два\r\n").repeated(30);
        const QString longLine = QStringLiteral("x") + QStringLiteral("слово, ").repeated(1500) + "\r\nконец\r\n";
        QTest::newRow("words, whole") << words << 0;
        QTest::newRow("words, a byte a read") << words << 1;
        QTest::newRow("words, reads of 3") << words << 3;
        QTest::newRow("a long line, whole") << longLine << 0;
        QTest::newRow("a long line, reads of 4,093") << longLine << 4093;
        QTest::newRow("rows of letters, reads of 7") << RowsOfLetters() << 7;
    }
    void utf8LooksLikeCodePage1251OfTheSameCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, read);
        auto cp1251 = ShownConsolePane();
        QVERIFY(QTest::qWaitForWindowExposed(cp1251.get()));
        cp1251->setText(QByteArray::fromStdString(Utf8ToCp1251(text.toStdString())));
        pane->setOptions(WithEncoding(TextEncoding::Utf8));
        const QByteArray utf8 = text.toUtf8();
        if (read == 0) {
            pane->setText(utf8);
        } else {
            for (qsizetype at = 0; at < utf8.size(); at += read)
                pane->appendReceived(utf8.mid(at, read));
            pane->showTop();
        }
        QCOMPARE(pane->text(), utf8);
        QCOMPARE(Shown(*pane->viewport()), Shown(*cp1251->viewport()));
        QTest::keyClick(pane.get(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(cp1251.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Shown(*pane->viewport()), Shown(*cp1251->viewport()));
        QCOMPARE(Copied(*pane), Copied(*cp1251));
    }

    // While the view follows the end, a frame's paint moves the rows drawn and
    // draws from the last one down. A letter's first byte alone is a mark, too
    // wide for the room left in a row; completed by the next read, the letter
    // moves back up a row, and each frame still shows what a whole paint does.
    void framePaintsOfLettersCutByReadsMatchAWholePaint()
    {
        auto *onScreen = dynamic_cast<QImage *>(pane->backingStore()->paintDevice());
        if (!onScreen)
            QSKIP("the platform's backing store is not an image");
        pane->resize(354, 3 * RowHeight(*pane) + 4);
        QCoreApplication::processEvents();
        const QRect area(pane->viewport()->mapTo(pane.get(), QPoint(0, 0)), pane->viewport()->size());
        const auto clock = std::make_shared<SteppedFrameClock>();
        pane->useFrameClock(clock);
        pane->setOptions(WithEncoding(TextEncoding::Utf8));
        // Narrow letters before the wide ones leave a different room at the first row's end.
        for (int narrow = 0; narrow < 20; ++narrow) {
            pane->clear();
            const QByteArray line = (QString(narrow, QLatin1Char('i')) + QString(36, QChar(u'Ж'))).toUtf8();
            for (qsizetype at = 0; at < line.size(); ++at) {
                pane->appendReceived(line.mid(at, 1));
                clock->step(kStreamFrameMs);
                QCoreApplication::processEvents();
                QCOMPARE(onScreen->copy(area).convertToFormat(QImage::Format_RGB32), Shown(*pane->viewport()));
            }
        }
    }

    // Offsets stay offsets of bytes, but the mouse only ever finds a
    // character's first byte, and what is copied is whole characters.
    void selectionsTakeWholeCharacters()
    {
        pane->setOptions(WithEncoding(TextEncoding::Utf8));
        const QByteArray text = QStringLiteral("Привет мир\r\nвторая строка\r\n").toUtf8();
        pane->setText(text);
        QWidget *viewport = pane->viewport();
        qsizetype last = 0;
        for (int x = 0; x < viewport->width(); x += 2) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, rowPoint(0, x));
            const qsizetype caret = pane->caretPosition();
            QCOMPARE(Utf8CharacterStart(text.constData(), std::size_t(text.size()), std::size_t(caret)),
                     std::size_t(caret));
            QVERIFY(caret >= last);
            last = caret;
        }
        QCOMPARE(last, qsizetype(QByteArray("Привет мир").size()));

        QTest::mousePress(viewport, Qt::LeftButton, {}, rowPoint(1, 0));
        QTest::mouseMove(viewport, rowPoint(1, viewport->width() - 1));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowPoint(1, viewport->width() - 1));
        QCOMPARE(pane->selectedText(), QStringLiteral("вторая строка"));

        // Double click on "мир": bytes 13 to 19.
        const int onWord = QFontMetrics(pane->font()).horizontalAdvance(QStringLiteral("Привет м"));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowPoint(0, onWord));
        QCOMPARE(pane->selectionStart(), qsizetype(13));
        QCOMPARE(pane->selectionLength(), qsizetype(6));
        QCOMPARE(pane->selectedText(), QStringLiteral("мир"));

        pane->setSelection(1, 1);
        QCOMPARE(pane->selectionStart(), qsizetype(1));
        QCOMPARE(pane->selectionLength(), qsizetype(1));
        QCOMPARE(pane->selectedText(), QStringLiteral("П"));
        pane->setSelection(3, 10);
        QCOMPARE(pane->selectedText(), QStringLiteral("ривет "));
    }

    // A new encoding draws the whole history as a pane set to it from the
    // start draws it, keeps following the end, and changes no byte.
    void switchingTheEncodingRedrawsTheWholeHistory()
    {
        QByteArray koi8r;
        for (int line = 0; line < 200; ++line)
            koi8r += "\xF0\xD2\xC9\xD7\xC5\xD4 " + QByteArray::number(line) + "\r\n";
        pane->setText(koi8r);
        const QString asCp1251 = Copied(*pane);
        auto fresh = ShownConsolePane();
        QVERIFY(QTest::qWaitForWindowExposed(fresh.get()));
        fresh->setOptions(WithEncoding(TextEncoding::Koi8r));
        fresh->setText(koi8r);
        QVERIFY(Shown(*pane->viewport()) != Shown(*fresh->viewport()));

        pane->setOptions(WithEncoding(TextEncoding::Koi8r));
        QCOMPARE(Shown(*pane->viewport()), Shown(*fresh->viewport()));
        QCOMPARE(pane->text(), koi8r);
        QVERIFY(Copied(*pane).startsWith(QStringLiteral("Привет 0\nПривет 1\n")));

        pane->appendReceived("\xF0\xD2\xC9");
        fresh->appendReceived("\xF0\xD2\xC9");
        for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Cp866, TextEncoding::Cp1251}) {
            pane->setOptions(WithEncoding(encoding));
            fresh->setOptions(WithEncoding(encoding));
            QVERIFY(pane->isEndVisible());
            QCOMPARE(pane->text(), koi8r + "\xF0\xD2\xC9");
        }
        QCOMPARE(Shown(*pane->viewport()), Shown(*fresh->viewport()));
        QCOMPARE(Copied(*pane), asCp1251 + QStringLiteral("рТЙ"));
    }
};

QTEST_MAIN(ConsolePaneEncodingTest)
#include "ConsolePaneEncodingTest.moc"
