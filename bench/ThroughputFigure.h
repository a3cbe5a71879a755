#pragma once

// (1): the main window connected to a pty, 100 MB written as fast as the pty
// takes it, against a bare reader of the same pty: CR LF lines, printable
// bytes with no line break, the lines again with a raw log on, and with the
// hex view, its stamps and a raw log all on. With utf8,
// each of the first two runs again right after with the console reading
// UTF-8 (the same characters in UTF-8 for printable bytes).
void ThroughputFigures(bool utf8);

// (10a): the same with 20 MB of CR LF lines, the text view and then the terminal view.
void TerminalThroughputFigure();
