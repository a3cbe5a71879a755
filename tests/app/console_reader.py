#!/usr/bin/python3
"""A screen reader's side of the console's test: reads the console through
AT-SPI, as Orca does, while the test program on the other end of stdin and
stdout runs the window. Each request to the program is one line out, each
answer one line in. Exits non-zero with the reason on stderr at the first
check that fails."""
import sys
import time

import pyatspi
from gi.repository import GLib

GUARD_SECONDS = 30  # only against a hang; no check depends on the time taken
events = []


def ask(request):
    print(request, flush=True)
    answer = sys.stdin.readline().rstrip("\n")
    if not answer:
        fail("the test program stopped answering")
    return answer


def fail(reason):
    print(reason, file=sys.stderr, flush=True)
    sys.exit(1)


def check(condition, what, seen):
    if not condition:
        fail(f"{what}: {seen!r}")


def wait_for(kind, wanted):
    """The first event of that kind so far or to come for which wanted holds."""
    deadline = time.monotonic() + GUARD_SECONDS
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        for event in events:
            if event.type == kind and wanted(event):
                return event
        context.iteration(False) or time.sleep(0.01)
    fail(f"no {kind} event; seen: {[(e.type, e.any_data) for e in events]}")


def find_terminal():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        found = pyatspi.findDescendant(app, lambda a: a is not None and a.getRole() == pyatspi.ROLE_TERMINAL)
        if found is not None:
            return found
    fail("no terminal on the desktop")


def main():
    pyatspi.Registry.registerEventListener(events.append, "object:text-changed:insert",
                                           "object:text-selection-changed")
    ask("listening")

    console = find_terminal()
    check(console.name == "Окно вывода", "the console's name", console.name)
    text = console.queryText()
    everything = text.getText(0, -1)
    check(everything.startswith("Окно для вывода данных.\n"), "the console's text", everything)
    line, start, end = text.getTextAtOffset(3, pyatspi.TEXT_BOUNDARY_LINE_START)
    check((line, start, end) == ("Окно для вывода данных.\n", 0, 24), "the line at offset 3", (line, start, end))

    ask("send hello from the pty")
    inserted = wait_for("object:text-changed:insert", lambda e: "hello from the pty" in str(e.any_data))
    check(inserted.detail1 == 24, "where the line went in", inserted.detail1)
    line, start, end = text.getTextAtOffset(30, pyatspi.TEXT_BOUNDARY_LINE_START)
    check(line == "hello from the pty\n", "the new line", line)

    # The program selects "from"; the reader sees it.
    ask("select from")
    wait_for("object:text-selection-changed", lambda e: True)
    start, end = text.getSelection(0)
    check(text.getText(start, end) == "from", "the selection", text.getText(start, end))

    # The reader selects "pty"; the program holds it.
    text.setSelection(0, 24 + 15, 24 + 18)
    answer = ask("selected")
    check(answer == "pty", "what the program holds selected", answer)


main()
