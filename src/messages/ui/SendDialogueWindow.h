#pragma once

namespace tidepost {

struct MessagesUi;

// The editor's Send command: with no recipient in To, Cc and Bcc a box says so; otherwise the
// send dialogue is preset and shown without blocking the main window. OK sends with
// SendEditorMessage (SendDialogue.h).
void ShowSendingForm(MessagesUi& ui);

// Closes the send dialogue, if it is open, and lets it go.
void UnloadSendingForm(MessagesUi& ui);

}  // namespace tidepost
