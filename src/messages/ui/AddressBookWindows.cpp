#include "messages/ui/AddressBookWindows.h"

#include <QListWidget>
#include <QPushButton>

#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/ui/cShowModal.h"
#include "foundation/ui/WindowOwner.h"
#include "messages/AddressBookFile.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressCardRoutines.h"
#include "messages/ui/AddressListForm.h"
#include "messages/AddressSearch.h"
#include "messages/IMessageEditor.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"

namespace tidepost {

namespace {

// The main window, which the address-book windows belong to and are centred over.
QWidget* MainWindow(Messages& m) { return MainWindowOf(m.F); }

template <typename Form>
bool IsShown(const FormHolder<Form>& holder) {
    const Form* form = holder.loaded();
    return form && form->isVisible();
}

}  // namespace

AddressBookWindowSet::AddressBookWindowSet(Messages& m)
    : AddressCard([&m] { return new tidepost::AddressCard(m, MainWindow(m)); }),
      AddressBookForm([&m] { return new tidepost::AddressBookForm(m, MainWindow(m)); }),
      AddressListForm([&m] { return new tidepost::AddressListForm(m, MainWindow(m)); }),
      m_m(m) {}

AddressBookWindowSet::~AddressBookWindowSet() = default;

bool AddressBookWindowSet::AddressListFormVisible() const { return IsShown(AddressListForm); }

QString AddressBookWindowSet::ChooseAddress(int nameIndex) {
    tidepost::AddressListForm& chooser = AddressListForm.get();
    chooser.Fill(nameIndex);
    cShowModal().ShowModal(&chooser, MainWindow(m_m));
    // The window may have gone with the main window meanwhile.
    const tidepost::AddressListForm* shown = AddressListForm.loaded();
    const QString chosen = shown ? shown->ChosenName() : QString();
    AddressListForm.unload();
    return chosen;
}

bool AddressBookWindowSet::AddressCardVisible() const { return IsShown(AddressCard); }

bool AddressBookWindowSet::PrefillNewAddressCard(const QString& text) { return tidepost::PrefillNewAddressCard(m_m, text); }

void ShowAddressBookDialog(Messages& m, const QString& field) {
    if (m.Editor) m.Editor->ChangeToEditor();
    AddressBookForm& dialog = UiOf(m).AddressBookForms.AddressBookForm.get();
    dialog.List1->clear();
    dialog.Tag = field;
    // The start has read the book: it is read again only when the file has changed since.
    ReadAddressBookFileIfChanged(m);
    const QList<AddressEntry>& table = m.AddressBookEntries;
    // Every row of the book has the height of one line of text: the list lays out 30,000 names
    // without measuring each, and draws once when they are all in.
    dialog.List1->setUniformItemSizes(true);
    dialog.List1->setUpdatesEnabled(false);
    QStringList names;
    std::vector<int> indices;
    names.reserve(table.size());
    indices.reserve(static_cast<size_t>(table.size()));
    for (qsizetype i = 0; i < table.size(); ++i)
        if (!table.at(i).Name.isEmpty()) {
            names.append(table.at(i).Name);
            indices.push_back(static_cast<int>(i));
        }
    dialog.AddEntryNames(names, indices);
    dialog.List1->setUpdatesEnabled(true);
    // The name the list opens on is selected too, so To, Cc and Bcc take it at once.
    if (dialog.List1->count() > 0) dialog.List1->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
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
