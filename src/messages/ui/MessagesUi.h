#pragma once

#include "messages/IAddressBookWindows.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/IMessagesDialogs.h"
#include "messages/ui/SendingFormHolder.h"
#include "messages/ui/TestForm.h"

namespace tidepost {

struct Messages;

// The message area's windows, each created on first use: the address card, the address-book
// dialog, the chooser, the send dialogue and the receive-error test window. Made where the area's
// state is made and after it; while it lives the area and the ones above it reach them through
// Messages::AddressBookWindows, and name resolution opens the chooser and the card. The main
// window's hidden Test menu opens the receive-error test through IMessagesDialogs.
struct MessagesUi final : IAddressBookWindows, IMessagesDialogs {
    explicit MessagesUi(Messages& m);
    ~MessagesUi() override;
    MessagesUi(const MessagesUi&) = delete;
    MessagesUi& operator=(const MessagesUi&) = delete;

    bool AddressListFormVisible() const override;
    QString ChooseAddress(int nameIndex) override;
    bool AddressCardVisible() const override;
    bool PrefillNewAddressCard(const QString& text) override;
    void ShowAddressBookDialog(const QString& field) override;
    void ShowSendingForm() override;
    void EnableAddressBookCopies(bool cc, bool bcc) override;
    void ShowRxErrorTest() override;

    Messages& M;
    AddressBookWindowSet AddressBookForms;
    SendingFormHolder SendingForms;
    FormHolder<TestForm> RxErrorTestForm{[this] { return new TestForm(*this); }};
};

}  // namespace tidepost
