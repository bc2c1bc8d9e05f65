#pragma once
#include <QStringList>

#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressCardRoutines.h"
#include "messages/ui/IMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"
#include "messages/ui/SendingForm.h"

namespace tidepost::test {

// The message area's windows in place of MessagesUi: each built with the given context on first
// use and let go on unload, and the address card opened as the address-book dialog asks, noting
// each opening. The context names these windows in turn: it is made after them, and only its
// reference is kept here until a window is built.
class FakeMessagesUiWindows : public IMessagesUiWindows {
public:
    explicit FakeMessagesUiWindows(MessagesUiContext& context) : m_context(context) {}

    FormHolder<AddressCard>& AddressCardWindow() override { return Card; }
    FormHolder<AddressBookForm>& AddressBookWindow() override { return Book; }
    FormHolder<SendingForm>& SendingWindow() override { return Sending; }
    void ShowNewAddressCard() override {
        Opened << "new card";
        tidepost::ShowNewAddressCard(m_context);
    }
    void ShowAddressCardForEntry(int index, const QString& alias) override {
        Opened << "card of " + alias;
        tidepost::ShowAddressCardForEntry(m_context, index, alias);
    }

    FormHolder<AddressCard> Card{[this] { return new AddressCard(m_context); }};
    FormHolder<AddressBookForm> Book{[this] { return new AddressBookForm(m_context); }};
    FormHolder<SendingForm> Sending{[this] { return new SendingForm(m_context); }};
    QStringList Opened;

private:
    MessagesUiContext& m_context;
};

}  // namespace tidepost::test
