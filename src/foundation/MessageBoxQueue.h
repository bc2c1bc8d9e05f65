#pragma once
#include <QString>

namespace tidepost {

struct Foundation;
class cErrorQueue;

// The message-box queue, created on first use.
cErrorQueue& ErrorQueue(Foundation& f);

// Queues a text for the main window to show and returns at once. A text that is already waiting
// is dropped. The title and style are accepted but never shown: every queued box has the main
// window's own title and an OK button.
void QueueMessageBox(Foundation& f, const QString& text, const QString& title = {}, int style = 0);
// Brings a queued text that still waits up to date: `text` takes its place in the queue. False
// when `waiting` no longer waits (it has been shown, or is being shown); nothing is queued then.
// Where `text` waits already, `waiting` merely goes.
bool UpdateQueuedMessageBox(Foundation& f, const QString& waiting, const QString& text);
// Takes back a queued text that still waits, unshown: false when it no longer waits (it has been
// shown, or is being shown).
bool WithdrawQueuedMessageBox(Foundation& f, const QString& waiting);
// Whether a queued text still waits to be shown.
bool MessageBoxWaits(Foundation& f, const QString& text);

}  // namespace tidepost
