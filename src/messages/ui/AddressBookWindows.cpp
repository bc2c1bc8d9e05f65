#include "messages/ui/AddressBookWindows.h"

#include <QListWidget>
#include <QPushButton>

#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/ui/WindowOwner.h"
#include "messages/AddressBookFile.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressListForm.h"
#include "messages/ui/AddressNameList.h"
#include "messages/AddressSearch.h"
#include "messages/IMessageEditor.h"
#include "messages/Messages.h"
#include "messages/ui/IMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"

namespace tidepost {

namespace {

// The main window, which the address-book windows belong to and are centred over.
QWidget* MainWindow(const MessagesUiContext& c) { return MainWindowOf(c.F); }

}  // namespace

AddressBookWindowSet::AddressBookWindowSet(MessagesUiContext& c)
    : AddressCard([&c] { return new tidepost::AddressCard(c, MainWindow(c)); }),
      AddressBookForm([&c] { return new tidepost::AddressBookForm(c, MainWindow(c)); }),
      AddressListForm([&c] { return new tidepost::AddressListForm(c, MainWindow(c)); }) {}

AddressBookWindowSet::~AddressBookWindowSet() = default;

void ListAddressBookNames(MessagesUiContext& c, AddressBookForm& dialog) {
    const QList<AddressEntry>& table = c.M.AddressBookEntries;
    QStringList names;
    std::vector<int> indices;
    names.reserve(table.size());
    indices.reserve(static_cast<size_t>(table.size()));
    for (qsizetype i = 0; i < table.size(); ++i)
        if (!table.at(i).Name.isEmpty()) {
            names.append(table.at(i).Name);
            indices.push_back(static_cast<int>(i));
        }
    dialog.SetEntryNames(std::move(names), std::move(indices));
    // The name the list opens on is selected too, so To, Cc and Bcc take it at once.
    if (dialog.List1->count() > 0) dialog.List1->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

void ShowAddressBookDialog(MessagesUiContext& c, const QString& field) {
    Messages& m = c.M;
    if (m.Editor) m.Editor->ChangeToEditor();
    AddressBookForm& dialog = c.Windows.AddressBookWindow().get();
    dialog.Tag = field;
    // The start has read the book; one whose read failed is read again, and the dialog lists its
    // names when it comes (AddressBookRead).
    if (!m.AddressBook.Loaded()) m.AddressBook.Load();
    ListAddressBookNames(c, dialog);
    QListWidget* recipients[] = {dialog.List2, dialog.List3, dialog.List4};
    QPushButton* copyButtons[] = {dialog.ToButton, dialog.CCButton, dialog.BccButton};
    for (int list = 0; list < 3; ++list) {
        recipients[list]->clear();
        // Cc and Bcc take part only while the editor shows their rows.
        const bool shown = dialog.FieldShown(list);
        recipients[list]->setEnabled(shown);
        copyButtons[list]->setEnabled(shown);
        if (!shown) continue;
        const QString text = m.Editor ? m.Editor->AddressFieldText(list) : QString();
        for (const QString& name : SplitAddressField(text, QStringLiteral(";"))) {
            const QString trimmed = TrimBlanks(name).toString();
            if (!trimmed.isEmpty()) recipients[list]->addItem(trimmed);
        }
    }
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

}  // namespace tidepost
