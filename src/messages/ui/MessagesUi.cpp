#include "messages/ui/MessagesUi.h"

#include <cassert>

#include "messages/Messages.h"

namespace tidepost {

MessagesUi::MessagesUi(Messages& m) : M(m), AddressBookForms(m), SendingForms(m) {
    M.Ui = this;
}

MessagesUi::~MessagesUi() {
    if (M.AddressBookWindows == &AddressBookForms) M.AddressBookWindows = nullptr;
    if (M.Ui == this) M.Ui = nullptr;
}

MessagesUi& UiOf(Messages& m) {
    assert(m.Ui && "the message area's windows are made with its state");
    return *m.Ui;
}

}  // namespace tidepost
