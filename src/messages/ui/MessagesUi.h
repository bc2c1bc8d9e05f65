#pragma once

#include "messages/IAddressBookWindows.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/IMessagesDialogs.h"
#include "messages/ui/IMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"
#include "messages/ui/SendingFormHolder.h"
#include "messages/ui/TestForm.h"

namespace tidepost {

struct Messages;

// The message area's windows, each created on first use: the address card, the address-book
// dialog, the chooser, the send dialogue and the receive-error test window. Made where the area's
// state is made and after it; while it lives the area and the ones above it reach them through
// Messages::AddressBookWindows, and name resolution opens the chooser and the card. The main
// window's hidden Test menu opens the receive-error test through IMessagesDialogs. The windows are
// built with the context and reach one another through IMessagesUiWindows.
struct MessagesUi final : IAddressBookWindows, IMessagesDialogs, IMessagesUiWindows {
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
    void AddressBookRead() override;
    void ShowRxErrorTest() override;

    FormHolder<AddressCard>& AddressCardWindow() override { return AddressBookForms.AddressCard; }
    FormHolder<AddressBookForm>& AddressBookWindow() override { return AddressBookForms.AddressBookForm; }
    FormHolder<SendingForm>& SendingWindow() override { return SendingForms.SendingForm; }
    void ShowNewAddressCard() override;
    void ShowAddressCardForEntry(int index, const QString& alias) override;

    // What the windows are built with: the area's state and the foundation. First, so that it is
    // there before any window.
    MessagesUiContext Context;
    AddressBookWindowSet AddressBookForms;
    SendingFormHolder SendingForms;
    FormHolder<TestForm> RxErrorTestForm{[this] { return new TestForm(Context); }};
};

}  // namespace tidepost
