// Keys pressed on a real X server (XTest, under Xvfb) in the US and the Russian
// layouts, read back as the bytes the window sends over a pseudo-terminal: Ctrl
// with the key of a Latin letter sends its control character whatever the
// layout, and typing without Ctrl stays the layout's. Run on the xcb platform
// through with-xvfb.
#include "X11Keyboard.h"

#include "terminal/keys/KeyPosition.h"
#include "testing/PrivateHome.h"
#include "testing/PtyPair.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/WindowUnderTest.h"

#include <QLineEdit>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <vector>

class X11CtrlKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedPosixDevices> devices;
    std::unique_ptr<PtyPair> far;
    std::unique_ptr<TForm_Morvik> form;
    QLineEdit *field = nullptr;

    static bool setLayout(const QString &layout)
    {
        QProcess setxkbmap;
        setxkbmap.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), layout});
        return setxkbmap.waitForFinished(10000) && setxkbmap.exitStatus() == QProcess::NormalExit &&
               setxkbmap.exitCode() == 0;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void thePositionTableIsTheUsKeyboardMap();
    void keys_data();
    void keys();
};

void X11CtrlKeysTest::initTestCase()
{
    UsePrivateHome();
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: run it through tests/app/with-xvfb with QT_QPA_PLATFORM=xcb");
    devices = std::make_unique<ScopedPosixDevices>();
    far = std::make_unique<PtyPair>();
    form = ConnectedWindow(far->slavePath());
    field = Find(*form, Controls::kEntry);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    field->setFocus();
}

void X11CtrlKeysTest::cleanupTestCase()
{
    form.reset();
    far.reset();
    devices.reset();
}

// The main block's keys, with Shift and without, as the server's own US map
// has them: the printable ASCII character of each, and no character for the
// keys between them that give none (Backspace, Tab, Return, Ctrl, Shift).
void X11CtrlKeysTest::thePositionTableIsTheUsKeyboardMap()
{
    QVERIFY(setLayout(QStringLiteral("us")));
    for (unsigned keycode = 10; keycode <= 61; ++keycode) {
        for (const bool shift : {false, true}) {
            const unsigned long keysym = KeysymAt(keycode, shift);
            const char32_t character = keysym >= 0x20 && keysym <= 0x7E ? char32_t(keysym) : 0;
            QVERIFY2(UsKeyCharacter(keycode, shift) == character,
                     qPrintable(QStringLiteral("keycode %1%2: %3 in the map")
                                    .arg(keycode)
                                    .arg(shift ? QStringLiteral(" with Shift") : QString())
                                    .arg(keysym, 0, 16)));
        }
    }
}

void X11CtrlKeysTest::keys_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArrayList>("modifiers");
    QTest::addColumn<QByteArray>("sent");
    const QByteArrayList none;
    const QByteArrayList ctrl{"Control_L"};
    const QByteArrayList ctrlShift{"Control_L", "Shift_L"};
    const QByteArrayList shift{"Shift_L"};
    const auto row = [](const char *name, const char *layout, const char *key, const QByteArrayList &modifiers,
                        const QByteArray &sent) {
        QTest::newRow(name) << QString::fromLatin1(layout) << QByteArray(key) << modifiers << sent;
    };

    row("ru: Ctrl with the key of С", "ru", "Cyrillic_es", ctrl, "\x03");
    row("ru: Ctrl with the key of Ф", "ru", "Cyrillic_ef", ctrl, "\x01");
    row("ru: Ctrl with the key of Я", "ru", "Cyrillic_ya", ctrl, "\x1a");
    // М sits on the key of V, Ь on that of M.
    row("ru: Ctrl with the key of М", "ru", "Cyrillic_em", ctrl, "\x16");
    row("ru: Ctrl with the key of Ь", "ru", "Cyrillic_softsign", ctrl, "\x0d");
    row("ru: Ctrl+Shift with the key of С", "ru", "Cyrillic_es", ctrlShift, "\x03");
    row("ru: Ctrl with the key of [ (Х)", "ru", "Cyrillic_ha", ctrl, "\x1b");
    row("ru: Ctrl+\\", "ru", "backslash", ctrl, "\x1c");
    row("ru: Ctrl with the key of ] (Ъ)", "ru", "Cyrillic_hardsign", ctrl, "\x1d");
    row("ru: Ctrl+Shift+2", "ru", "2", ctrlShift, QByteArray(1, '\0'));
    row("ru: Ctrl+Shift+6", "ru", "6", ctrlShift, "\x1e");
    row("ru: Ctrl+Shift+minus", "ru", "minus", ctrlShift, "\x1f");
    row("ru: Ctrl+1 sends nothing", "ru", "1", ctrl, "");
    row("ru: Ctrl+2 sends nothing", "ru", "2", ctrl, "");
    row("ru: Ctrl with the key of Ж sends nothing", "ru", "Cyrillic_zhe", ctrl, "");
    row("ru: с typed", "ru", "Cyrillic_es", none, "\xf1");
    row("ru: С typed", "ru", "Cyrillic_es", shift, "\xd1");
    row("ru: х typed", "ru", "Cyrillic_ha", none, "\xf5");

    // With a Latin layout beside it the toolkit finds the Latin letter itself:
    // the same keys send the same.
    row("ru,us: Ctrl with the key of С", "ru,us", "Cyrillic_es", ctrl, "\x03");
    row("ru,us: Ctrl with the key of М", "ru,us", "Cyrillic_em", ctrl, "\x16");
    row("ru,us: Ctrl with the key of Ь", "ru,us", "Cyrillic_softsign", ctrl, "\x0d");

    row("us: Ctrl+C", "us", "c", ctrl, "\x03");
    row("us: Ctrl+A", "us", "a", ctrl, "\x01");
    row("us: Ctrl+Z", "us", "z", ctrl, "\x1a");
    row("us: Ctrl+M", "us", "m", ctrl, "\x0d");
    row("us: Ctrl+Shift+C", "us", "c", ctrlShift, "\x03");
    row("us: Ctrl+[", "us", "bracketleft", ctrl, "\x1b");
    row("us: Ctrl+\\", "us", "backslash", ctrl, "\x1c");
    row("us: Ctrl+]", "us", "bracketright", ctrl, "\x1d");
    row("us: Ctrl+Shift+2", "us", "2", ctrlShift, QByteArray(1, '\0'));
    row("us: Ctrl+Shift+6", "us", "6", ctrlShift, "\x1e");
    row("us: Ctrl+Shift+minus", "us", "minus", ctrlShift, "\x1f");
    row("us: Ctrl+1 sends nothing", "us", "1", ctrl, "");
    row("us: Ctrl+2 sends nothing", "us", "2", ctrl, "");
    row("us: Ctrl+; sends nothing", "us", "semicolon", ctrl, "");
    row("us: c typed", "us", "c", none, "c");
    row("us: C typed", "us", "c", shift, "C");
    row("us: [ typed", "us", "bracketleft", none, "[");
}

void X11CtrlKeysTest::keys()
{
    QFETCH(QString, layout);
    QFETCH(QByteArray, key);
    QFETCH(QByteArrayList, modifiers);
    QFETCH(QByteArray, sent);
    QVERIFY(setLayout(layout));

    std::vector<unsigned> chord;
    for (const QByteArray &name : modifiers + QByteArrayList{key}) {
        chord.push_back(KeycodeOf(name.constData()));
        QVERIFY2(chord.back() != 0, name.constData());
    }
    // A digit after the chord: once the field shows it, the window has handled
    // every key before it and sent what they send.
    const unsigned five = KeycodeOf("5");
    QVERIFY(five != 0);
    field->clear();
    QVERIFY(PressChord(chord.data(), int(chord.size())));
    QVERIFY(PressChord(&five, 1));
    QTRY_VERIFY(field->text().contains(QLatin1Char('5')));
    QCOMPARE(QByteArray::fromStdString(far->receiveThrough('5')), sent + "5");
}

QTEST_MAIN(X11CtrlKeysTest)
#include "X11CtrlKeysTest.moc"
