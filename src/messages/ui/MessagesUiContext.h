#pragma once

namespace tidepost {

struct Foundation;
struct Messages;
class IMessagesUiWindows;

// What the message area's windows are built with, so that one can be made without the holder of
// them all: the foundation they show through, the area whose address book, editor fields and
// procedures they use, and the sibling windows they open and reach.
struct MessagesUiContext {
    Foundation& F;
    Messages& M;
    IMessagesUiWindows& Windows;
};

}  // namespace tidepost
