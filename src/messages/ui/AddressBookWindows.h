#pragma once
#include <QString>

#include "foundation/ui/FormHolder.h"

namespace tidepost {

struct MessagesUiContext;
class AddressBookForm;
class AddressCard;
class AddressListForm;

// The address-book windows, each created on first use and let go when it unloads: the address
// card, the address-book dialog and the chooser.
class AddressBookWindowSet {
public:
    explicit AddressBookWindowSet(MessagesUiContext& context);
    ~AddressBookWindowSet();

    FormHolder<tidepost::AddressCard> AddressCard;
    FormHolder<tidepost::AddressBookForm> AddressBookForm;
    FormHolder<tidepost::AddressListForm> AddressListForm;
};

// Fills the address-book dialog and shows it, not modal, for the editor field "TO", "CC" or
// "BCC": the editor is shown, the book's table is listed in table order (a book whose read failed
// is read again, and listed when it comes),
// and the recipient lists take the names of the editor's To, Cc and Bcc fields.
void ShowAddressBookDialog(MessagesUiContext& context, const QString& field);
// The dialog's list of names from the address-book table, the first one selected.
void ListAddressBookNames(MessagesUiContext& context, AddressBookForm& dialog);

}  // namespace tidepost
