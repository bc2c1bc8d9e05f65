#pragma once

#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/SendingFormHolder.h"

namespace tidepost {

struct Messages;

// The message area's windows, each created on first use: the address card, the address-book
// dialog, the chooser and the send dialogue. Made where the area's state is made and after it;
// while it lives the area's window routines find them through Messages::Ui, and name resolution
// opens the chooser and the card once the owner has set AddressBookForms as
// Messages::AddressBookWindows.
struct MessagesUi {
    explicit MessagesUi(Messages& m);
    ~MessagesUi();
    MessagesUi(const MessagesUi&) = delete;
    MessagesUi& operator=(const MessagesUi&) = delete;

    Messages& M;
    AddressBookWindowSet AddressBookForms;
    SendingFormHolder SendingForms;
};

// The windows of the area's state; the desktop side must have made them (MessagesUi).
MessagesUi& UiOf(Messages& m);

}  // namespace tidepost
