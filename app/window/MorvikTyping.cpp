#include "app/window/Morvik.h"

#include "app/entry/LineEditField.h"
#include "app/entry/LineEntry.h"
#include "app/window/SessionNotices.h"
#include "terminal/keys/EntryField.h"
#include "terminal/keys/KeyBytes.h"

// The entry field's handlers: in key mode every key goes out to the port as it
// is typed, and only some are kept in the field; line mode sends whole lines.

// The key handler with key 0, then the console's whole-text write of its own
// text plus that zero, which leaves the text and shows its start. In line mode
// it sends the line, as Enter does.
void TForm_Morvik::Button3Click()
{
    if (lineEntry_->lineMode()) {
        lineEntry_->sendLine();
        return;
    }
    char Key = 0;
    Edit1KeyPress(Key);
    Memo1->showTop();
}

void TForm_Morvik::Edit1KeyPress(char &Key)
{
    SendTyped(std::string(1, Key));
    if (!PassesKeyFilter(static_cast<unsigned char>(Key)))
        Key = 0;
    ShowEntryField(*Edit1, ResetEntryField(EntryFieldOf(*Edit1)));
}

// Each character goes through the key handler; one that passes is then taken
// by the field as typed text.
void TForm_Morvik::Edit1Characters(const std::string &bytes)
{
    for (const char byte : bytes) {
        char Key = byte;
        Edit1KeyPress(Key);
        if (Key != 0)
            ShowEntryField(
                *Edit1, TypeIntoEntryField(EntryFieldOf(*Edit1), static_cast<unsigned char>(Key), Edit1->isReadOnly()));
    }
}

// Behind a file or a paste on its way out, typed bytes wait for its end.
void TForm_Morvik::SendTyped(const std::string &bytes)
{
    std::size_t unsent = 0;
    for (const char byte : bytes) {
        if (SendingBusy())
            HoldTyped(byte);
        else
            unsent += typed_.send(PortHandle, byte);
    }
    ReportUnsent(unsent);
}

// The terminal view's keys, pastes and answers go out as typed bytes do,
// held with them while the device holds back.
void TForm_Morvik::Memo1TerminalSends(const QByteArray &bytes)
{
    SendTyped(bytes.toStdString());
}

void TForm_Morvik::ReportUnsent(std::size_t count)
{
    if (count > 0)
        ReportLater(UnsentText(count));
}
