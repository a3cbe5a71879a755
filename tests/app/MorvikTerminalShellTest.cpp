// The whole window against a real shell: bash on the far end of a pty that
// socat makes, the terminal view chosen in the settings, typed into through
// the console's own key events as the user types.
#include "app/console/ConsolePane.h"
#include "app/window/Morvik.h"
#include "testing/PrivateHome.h"
#include "testing/ScopedPosixDevices.h"
#include "testing/SettingsFile.h"
#include "testing/SocatShell.h"
#include "testing/WindowUnderTest.h"

#include <QtTest>

using namespace Controls;

namespace {

// A guard for the shell's answers, never a pace.
constexpr int kGuardMs = 60000;

// The visible rows come as one text with line breaks between them, so a pattern such as "\n42\n"
// matches a row holding just that.
QString ScreenText(ConsolePane &console)
{
    return QString::fromStdString(console.visibleTerminalText().text);
}

// Colour index 1 is red in the ANSI palette, the one that escape code 31 selects. With no terminal
// screen the loop does not start and the answer is false.
bool RedCharacterShown(const ConsolePane &console, char32_t character)
{
    const TerminalScreen *screen = console.terminalScreen();
    for (int row = 0; screen && row < screen->rows(); ++row)
        for (const ScreenCell &cell : screen->screenRow(row).cells)
            if (cell.character == character && cell.pen.foreground.kind == CellColour::Indexed &&
                cell.pen.foreground.index == 1)
                return true;
    return false;
}

void TypeLine(ConsolePane &console, const QString &line)
{
    QTest::keyClicks(&console, line);
    QTest::keyClick(&console, Qt::Key_Return);
}

} // namespace

class MorvikTerminalShellTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UsePrivateHome(); }
    void bashAnswersTypedCommandsInColourWithHistory();
};

void MorvikTerminalShellTest::bashAnswersTypedCommandsInColourWithHistory()
{
    // Locals are destroyed in reverse order, so the form goes before the settings file, the
    // devices and the shell whose port it has open.
    const SocatShell shell;
    QVERIFY(shell.ready());
    const ScopedPosixDevices devices;
    const SettingsFile settings("[console]\nview=terminal\nencoding=utf-8\nenterSends=cr\n");
    TForm_Morvik::Environment environment = RegisteringPorts({shell.port()});
    environment.configFile = settings.path;
    TForm_Morvik form(std::move(environment));
    ConsolePane &console = *Find(form, kConsole);
    form.show();
    form.activateWindow();
    Click(form, kConnect);
    QVERIFY(Connected(form));
    console.setFocus();
    QVERIFY(console.terminalScreen());

    TypeLine(console, QStringLiteral("echo $((6*7))"));
    // The typed command holds 6*7 and not 42, so a row reading 42 has to be the shell's answer and
    // not the echo of the keys.
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(console).contains(QStringLiteral("\n42\n")), kGuardMs);

    QTest::keyClick(&console, Qt::Key_Up);
    // The first match is the command as typed, the second the one that the Up key recalled at the
    // new prompt. The shell must have redrawn it before Return is pressed.
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(console).count(QStringLiteral("$ echo $((6*7))")) == 2, kGuardMs);
    QTest::keyClick(&console, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(ScreenText(console).count(QStringLiteral("\n42\n")) == 2, kGuardMs);

    // The doubled backslash leaves \e for bash's printf to turn into an escape. The R in the
    // echoed command is not red, so the check waits for the printed one.
    TypeLine(console, QStringLiteral("printf '\\e[31mR\\e[0m'"));
    QTRY_VERIFY_WITH_TIMEOUT(RedCharacterShown(console, U'R'), kGuardMs);

    Click(form, kDisconnect);
    QVERIFY(Disconnected(form));
}

QTEST_MAIN(MorvikTerminalShellTest)
#include "MorvikTerminalShellTest.moc"
