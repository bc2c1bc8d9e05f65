#pragma once

namespace tidepost {

struct Messages;
struct MessagesUiContext;

// The editor's Send command: with no recipient in To, Cc and Bcc a box says so; otherwise the
// send dialogue is preset and shown without blocking the main window. OK sends with
// SendEditorMessage (SendDialogue.h).
void ShowSendingForm(MessagesUiContext& context);

// True when To, Cc and Bcc are all empty, after a box has said so ("You have to select minimum one
// destination address!"); nothing else happens then.
bool TellNoRecipient(Messages& m);

}  // namespace tidepost
