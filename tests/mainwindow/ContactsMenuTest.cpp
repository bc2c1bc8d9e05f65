/*
 * Tests the Contacts entry of the Messaging menu. It opens the address book dialog for the TO
 * field over the main window. The book is read through the foundation's write queue, so the list
 * is empty until the writes settle and then holds the two entries of address.dat.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>

#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/MainForm.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressNameList.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "support/TestPlatform.h"
#include "support/SettleWrites.h"

using namespace tidepost;

TEST(ContactsMenu, OpensTheAddressBookDialogForTheToField) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    f.gConfiguration.DataPath = platform.DataFolder();
    // The INI entries are set directly rather than read from a file, with only the address book
    // folder given.
    f.gIniEntries.Items = {{"[addressbook]", platform.DataFolder() + "/addressbook/"}};
    f.gIniEntries.Loaded = true;
    QDir().mkpath(platform.DataFolder() + "/addressbook");
    // Two CRLF-ended entries, Agent and Ops, so the settled list holds 2.
    platform.WriteDataFile("addressbook/address.dat", "Agent:Telex:5:123456:12\r\nOps:Email:7:ops@ship.example\r\n");
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MessagesUi messagesUi{m};
    MainForm form{f, linkUi, &m};

    auto* send = form.findChild<QMenu*>("SendMenu");
    auto* contacts = form.findChild<QAction*>("mnuContacts");
    ASSERT_NE(send, nullptr);
    ASSERT_NE(contacts, nullptr);
    EXPECT_EQ(send->title(), "&Messaging");
    EXPECT_EQ(contacts->text(), "&Contacts/Address book");
    EXPECT_TRUE(send->actions().contains(contacts));

    contacts->trigger();
    AddressBookForm* dialog = messagesUi.AddressBookForms.AddressBookForm.loaded();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Tag, "TO");
    // The start has not read the book here: the dialog asks for it and lists it when it comes,
    // without waiting for the disk.
    EXPECT_EQ(dialog->List1->count(), 0);
    test::SettleWrites(f.Writes);
    EXPECT_EQ(dialog->List1->count(), 2);
    EXPECT_EQ(dialog->parentWidget(), &form);  // it stays over the main window
    EXPECT_TRUE(dialog->isVisible());
    // Unloading schedules the dialog's deletion. The posted deletes then run before the form is
    // destroyed.
    messagesUi.AddressBookForms.AddressBookForm.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
