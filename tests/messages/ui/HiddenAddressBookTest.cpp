#include <QAccessible>
#include <QListView>
#include <optional>

#include "messages/ui/AddressWindowsFixture.h"
#include "messages/ui/AddressNameList.h"
#include "support/AccessibilityEvents.h"

namespace tidepost::test {
namespace {

// Whether a screen reader finds the keyboard's place somewhere in `window`: an accessible object
// of it that reports the focus (a list's current name does, whether or not the list has it).
bool ReportsFocus(QAccessibleInterface* object, int depth = 0) {
    if (object == nullptr || depth > 6) return false;
    if (object->state().focused) return true;
    for (int i = 0; i < object->childCount(); ++i)
        if (ReportsFocus(object->child(i), depth + 1)) return true;
    return false;
}

using HiddenAddressBook = AddressWindowsTest;

// The provider's Cc and Bcc rows, told at every layout of the main window, reach an open address
// book only: none is made for them, to lie hidden with its first name current, where a screen
// reader took it for the keyboard's place ("Address Book dialog. Address book entries: ... Ops")
// while only a notice was up. The book read later lists its names in no hidden dialog either.
// No widget of a window off the screen was told to take the keyboard.
void ExpectNoFocusToldInHiddenWindows(const AccessibilityEvents& heard) {
    for (const HeardEvent& e : heard.events) {
        auto* widget = qobject_cast<QWidget*>(e.object);
        if (e.type == QAccessible::Focus && widget) {
            EXPECT_TRUE(widget->window()->isVisible()) << widget->objectName().toStdString();
        }
    }
}

// No window off the screen reports the keyboard's place.
void ExpectNoHiddenWindowReportsFocus() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->isVisible()) {
            EXPECT_FALSE(ReportsFocus(QAccessible::queryAccessibleInterface(window)))
                << window->objectName().toStdString();
        }
}

TEST_F(HiddenAddressBook, NoneIsMadeToLieHiddenAndNoHiddenOneReportsFocus) {
    std::optional<AccessibilityEvents> heard(std::in_place);
    ui.EnableAddressBookCopies(true, false);
    EXPECT_FALSE(ui.AddressBookForms.AddressBookForm.isLoaded());
    WriteBook("Ops:Email:7:ops@owner.example\r\nCrew:Email:7:crew@owner.example\r\n");
    ReadBook();
    ui.AddressBookRead();
    EXPECT_FALSE(ui.AddressBookForms.AddressBookForm.isLoaded());
    ExpectNoHiddenWindowReportsFocus();
    ExpectNoFocusToldInHiddenWindows(*heard);
    heard.reset();

    // Open, it takes the rows as they are.
    editor.Shown[1] = true;
    editor.Shown[2] = false;
    ui.ShowAddressBookDialog("TO");
    AddressBookForm* book = ui.AddressBookForms.AddressBookForm.loaded();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->CCButton->isEnabled());
    EXPECT_FALSE(book->BccButton->isEnabled());
    ui.EnableAddressBookCopies(false, true);
    EXPECT_FALSE(book->CCButton->isEnabled());
    EXPECT_TRUE(book->BccButton->isEnabled());
    EXPECT_EQ(book->List1->count(), 2);

    // Closed, nothing of it is left to report the focus, and no widget of a hidden window was
    // told to have it.
    book->CancelButton->click();
    DeleteUnloaded();
    heard.emplace();
    ui.EnableAddressBookCopies(true, true);
    ui.AddressBookRead();
    EXPECT_FALSE(ui.AddressBookForms.AddressBookForm.isLoaded());
    ExpectNoHiddenWindowReportsFocus();
    ExpectNoFocusToldInHiddenWindows(*heard);
}

}  // namespace
}  // namespace tidepost::test
