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

MessagesUi::MessagesUi(Messages& m) : M(m), AddressBookForms(*this), SendingForms(*this) {
    M.AddressBookWindows = this;
}

MessagesUi::~MessagesUi() {
    if (M.AddressBookWindows == this) M.AddressBookWindows = nullptr;
}

bool MessagesUi::AddressListFormVisible() const { return AddressBookForms.AddressListForm.isShown(); }

QString MessagesUi::ChooseAddress(int nameIndex) {
    FormHolder<AddressListForm>& holder = AddressBookForms.AddressListForm;
    AddressListForm& chooser = holder.get();
    chooser.Fill(nameIndex);
    cShowModal().ShowModal(&chooser, MainWindowOf(M.F));
    // The window may have gone with the main window meanwhile.
    const AddressListForm* shown = holder.loaded();
    const QString chosen = shown ? shown->ChosenName() : QString();
    holder.unload();
    return chosen;
}

bool MessagesUi::AddressCardVisible() const { return AddressBookForms.AddressCard.isShown(); }

bool MessagesUi::PrefillNewAddressCard(const QString& text) { return tidepost::PrefillNewAddressCard(*this, text); }

void MessagesUi::ShowAddressBookDialog(const QString& field) { tidepost::ShowAddressBookDialog(*this, field); }

void MessagesUi::ShowSendingForm() { tidepost::ShowSendingForm(*this); }

void MessagesUi::EnableAddressBookCopies(bool cc, bool bcc) {
    AddressBookForm& book = AddressBookForms.AddressBookForm.get();
    book.BccButton->setEnabled(bcc);
    book.List4->setEnabled(bcc);
    book.CCButton->setEnabled(cc);
    book.List3->setEnabled(cc);
}

void MessagesUi::ShowRxErrorTest() {
    TestForm& window = RxErrorTestForm.get();
    window.show();
    window.raise();
}

}  // namespace tidepost
