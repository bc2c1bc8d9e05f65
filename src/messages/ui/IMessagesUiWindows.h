#pragma once
#include <QString>

#include "foundation/ui/FormHolder.h"

namespace tidepost {

class AddressBookForm;
class AddressCard;
class SendingForm;

// The message area's windows as its own windows and their routines reach one another. MessagesUi
// implements it for the windows it holds.
class IMessagesUiWindows {
public:
    virtual ~IMessagesUiWindows() = default;

    // The address card, the address-book dialog and the send dialogue, each loaded on first use
    // and let go on unload: the routines that fill and show them reach them here, and each lets
    // itself go here when it closes.
    virtual FormHolder<AddressCard>& AddressCardWindow() = 0;
    virtual FormHolder<AddressBookForm>& AddressBookWindow() = 0;
    virtual FormHolder<SendingForm>& SendingWindow() = 0;

    // The address card as the address-book dialog opens it (AddressCardRoutines.h): empty for a
    // new entry, or for the entry at `index` of the book under the name `alias`.
    virtual void ShowNewAddressCard() = 0;
    virtual void ShowAddressCardForEntry(int index, const QString& alias) = 0;
};

}  // namespace tidepost
