/*
 * Gives the holder's SendingForm slot a factory that builds the send dialogue as a child of the
 * foundation's main window.
 */
#include "messages/ui/SendingFormHolder.h"

#include "foundation/ui/WindowOwner.h"
#include "messages/ui/MessagesUiContext.h"
#include "messages/ui/SendingForm.h"

namespace tidepost {

SendingFormHolder::SendingFormHolder(MessagesUiContext& c)
    : SendingForm([&c] { return new tidepost::SendingForm(c, MainWindowOf(c.F)); }) {}

SendingFormHolder::~SendingFormHolder() = default;

}  // namespace tidepost
