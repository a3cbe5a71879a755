// What the console draws for single bytes, read back as pixels: each byte
// between two brackets leaves a trace, so none can pass for a dropped byte.
#include "app/console/ConsolePane.h"
#include "testing/PrivateHome.h"

#include <QtTest>

#include <memory>

class ConsoleGlyphPixelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsolePane> pane;
    QImage blank;

    QImage shown(const QByteArray &text)
    {
        pane->setText(text);
        return pane->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Pixels that differ from the empty pane's.
    int ink(const QImage &image) const
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != blank.pixel(x, y);
        return count;
    }

    static QByteArray bracketed(int byte) { return QByteArray("[") + char(byte) + ']'; }
    static QString hex(int byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper(); }

private slots:
    void initTestCase() { UsePrivateHome(); }
    void init()
    {
        pane = std::make_unique<ConsolePane>();
        pane->setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        pane->resize(200, 60);
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
        blank = shown(QByteArray());
    }
    void cleanup() { pane.reset(); }

    // The soft hyphen is drawn, not only given room: "[", AD, "]" has more ink
    // than "[]". Copied, it stays the soft hyphen.
    void softHyphenIsDrawn()
    {
        const QImage brackets = shown("[]");
        const QImage softHyphen = shown(bracketed(0xAD));
        QVERIFY(softHyphen != brackets);
        QVERIFY2(ink(softHyphen) > ink(brackets),
                 qPrintable(QStringLiteral("ink %1 against %2").arg(ink(softHyphen)).arg(ink(brackets))));
        pane->selectAll();
        QCOMPARE(pane->selectedText(), QStringLiteral("[\u00AD]"));
    }

    // Every byte from 01 to FF shows apart from "[]"; all but the line breaks
    // (CR, LF: a new row) and the blanks (TAB, space, no-break space: a gap)
    // add ink of their own.
    void everyByteLeavesATrace()
    {
        const QImage brackets = shown("[]");
        const int bracketsInk = ink(brackets);
        QStringList lookLikeNothing;
        QStringList addNoInk;
        for (int byte = 0x01; byte <= 0xFF; ++byte) {
            const QImage image = shown(bracketed(byte));
            if (image == brackets)
                lookLikeNothing << hex(byte);
            if (byte != '\r' && byte != '\n' && ink(image) <= bracketsInk)
                addNoInk << hex(byte);
        }
        QCOMPARE(lookLikeNothing.join(' '), QString());
        QCOMPARE(addNoInk.join(' '), QStringLiteral("09 20 A0"));
    }
};

QTEST_MAIN(ConsoleGlyphPixelsTest)
#include "ConsoleGlyphPixelsTest.moc"
