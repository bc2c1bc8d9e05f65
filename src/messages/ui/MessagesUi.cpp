#include "messages/ui/MessagesUi.h"

#include <QListWidget>
#include <QPushButton>

#include "foundation/Foundation.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/cShowModal.h"
#include "messages/Messages.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressCardRoutines.h"
#include "messages/ui/AddressListForm.h"
#include "messages/ui/SendDialogueWindow.h"

namespace tidepost {

MessagesUi::MessagesUi(Messages& m) : Context{m.F, m, *this}, AddressBookForms(Context), SendingForms(Context) {
    m.AddressBookWindows = this;
}

MessagesUi::~MessagesUi() {
    if (Context.M.AddressBookWindows == this) Context.M.AddressBookWindows = nullptr;
}

bool MessagesUi::AddressListFormVisible() const { return AddressBookForms.AddressListForm.isShown(); }

QString MessagesUi::ChooseAddress(int nameIndex) {
    FormHolder<AddressListForm>& holder = AddressBookForms.AddressListForm;
    AddressListForm& chooser = holder.get();
    chooser.Fill(nameIndex);
    cShowModal().ShowModal(&chooser, MainWindowOf(Context.F));
    // The window may have gone with the main window meanwhile.
    const AddressListForm* shown = holder.loaded();
    const QString chosen = shown ? shown->ChosenName() : QString();
    holder.unload();
    return chosen;
}

bool MessagesUi::AddressCardVisible() const { return AddressBookForms.AddressCard.isShown(); }

bool MessagesUi::PrefillNewAddressCard(const QString& text) { return tidepost::PrefillNewAddressCard(Context, text); }

void MessagesUi::ShowAddressBookDialog(const QString& field) { tidepost::ShowAddressBookDialog(Context, field); }

void MessagesUi::ShowSendingForm() { tidepost::ShowSendingForm(Context); }

void MessagesUi::EnableAddressBookCopies(bool cc, bool bcc) {
    // An open book only: one opened later takes the rows the editor shows as it opens. A book made
    // for this alone would lie hidden with a name current in its list, which a screen reader takes
    // for the keyboard's place.
    AddressBookForm* book = AddressBookForms.AddressBookForm.loaded();
    if (book == nullptr) return;
    book->BccButton->setEnabled(bcc);
    book->List4->setEnabled(bcc);
    book->CCButton->setEnabled(cc);
    book->List3->setEnabled(cc);
}

void MessagesUi::AddressBookRead() {
    // A dialog opened before the book was read lists nothing yet.
    if (AddressBookForm* dialog = AddressBookForms.AddressBookForm.loaded()) ListAddressBookNames(Context, *dialog);
}

void MessagesUi::ShowNewAddressCard() { tidepost::ShowNewAddressCard(Context); }

void MessagesUi::ShowAddressCardForEntry(int index, const QString& alias) {
    tidepost::ShowAddressCardForEntry(Context, index, alias);
}

void MessagesUi::ShowRxErrorTest() {
    TestForm& window = RxErrorTestForm.get();
    window.show();
    window.raise();
}

}  // namespace tidepost
