/*
 * Builds the message area's windows from a MessagesUiContext alone, with FakeMessagesUiWindows
 * standing for the sibling windows. It checks that each window comes up and that the address-book
 * dialog and card reach each other. The fixture points the model at a fake editor and fake views.
 * The fake windows hold only a reference to the context until a window is built through one of
 * their holders. Unloaded windows are deleted only when deferred deletes are flushed, as the
 * destructor does.
 */
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "messages/AddressBookFixture.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressListForm.h"
#include "messages/ui/AddressNameList.h"
#include "messages/ui/FakeMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"
#include "messages/ui/SendingForm.h"
#include "messages/ui/TestForm.h"
#include "support/FakeMessageEditor.h"
#include "support/FakeMessagesWindow.h"

using namespace tidepost;

namespace {

// The message area's windows built from a context alone: no MessagesUi is made; a fake stands for
// the sibling windows.
class MessagesUiContextTest : public test::AddressBookTest {
protected:
    MessagesUiContextTest() {
        m.Editor = &editor;
        m.Window = &views;
    }
    ~MessagesUiContextTest() override {
        windows.Card.unload();
        windows.Book.unload();
        windows.Sending.unload();
        // Unload leaves deletion deferred; with no event loop running, the posted deletes are
        // delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    test::FakeMessageEditor editor;
    test::FakeMessagesWindow views;
    // Declared before context, so it is constructed first and receives a reference to a context
    // not yet built; it only stores that reference.
    test::FakeMessagesUiWindows windows{context};
    MessagesUiContext context{f, m, windows};
};

TEST_F(MessagesUiContextTest, EachWindowComesUpFromTheContext) {
    struct Case {
        const char* name;
        std::function<QWidget*(MessagesUiContext&)> make;
        const char* keyControl;
    };
    const Case cases[] = {
        {"AddressBookForm", [](MessagesUiContext& c) { return new AddressBookForm(c); }, "List1"},
        {"AddressCard", [](MessagesUiContext& c) { return new AddressCard(c); }, "NameTextField"},
        {"AddressListForm", [](MessagesUiContext& c) { return new AddressListForm(c); }, "AddressList"},
        {"SendingForm", [](MessagesUiContext& c) { return new SendingForm(c); }, "OKButton"},
        {"TestForm", [](MessagesUiContext& c) { return new TestForm(c); }, "InputField"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Owned here and deleted at the end of each pass, without going through the holders.
        const std::unique_ptr<QWidget> window(c.make(context));
        window->show();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->objectName(), c.name);
        EXPECT_NE(window->findChild<QWidget*>(c.keyControl), nullptr);
    }
}

// The dialog's New opens the card through the sibling windows; the card's OK stores the entry,
// lists it in the dialog and lets the card go; the dialog's Cancel lets the dialog go.
TEST_F(MessagesUiContextTest, TheAddressBookDialogAndTheCardReachEachOtherThroughTheSiblingWindows) {
    WriteBook("");
    ReadBook();
    AddressBookForm& dialog = windows.Book.get();
    dialog.show();
    dialog.NewEntryButton->click();
    // The fake notes each opening, showing that New went through the sibling windows.
    EXPECT_EQ(windows.Opened, QStringList{"new card"});
    AddressCard* card = windows.Card.loaded();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    card->NameTextField->setText("Harbour");
    card->NumberTextField->setText("office@harbour.example");
    card->OKButton->click();
    EXPECT_FALSE(windows.Card.isLoaded());
    // value(0) yields a default entry on an empty list, so this check fails rather than reading
    // past the end.
    EXPECT_EQ(m.AddressBookEntries.value(0).Name, "Harbour");
    ASSERT_EQ(dialog.List1->Names().rowCount(), 1);
    EXPECT_EQ(dialog.List1->Names().Name(0), "Harbour");
    EXPECT_TRUE(BookBytes().startsWith("Harbour:Email:"));
    dialog.CancelButton->click();
    EXPECT_FALSE(windows.Book.isLoaded());
}

}  // namespace
