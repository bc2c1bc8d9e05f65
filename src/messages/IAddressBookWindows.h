#pragma once
#include <QString>

namespace tidepost {

// The message area's windows as the area and the ones above it reach them: the chooser of one
// among several matching entries and the address card for a new entry, which name resolution
// opens; the address-book dialog; and the send dialogue. Implemented by MessagesUi, which sets
// itself in Messages::AddressBookWindows while it lives; while none is set, resolution opens
// neither window and leaves such names as typed, and nothing is shown.
class IAddressBookWindows {
public:
    virtual ~IAddressBookWindows() = default;

    // The chooser is shown.
    virtual bool AddressListFormVisible() const = 0;
    // Shows the chooser over the main window, modal, for the text ResolveNames[nameIndex] with the
    // matches of LastSearchResult, waits until it is hidden or closed, and unloads it. Returns the
    // selected name, "" when none was selected.
    virtual QString ChooseAddress(int nameIndex) = 0;

    // The address card is shown.
    virtual bool AddressCardVisible() const = 0;
    // Opens the card for a new entry pre-filled with `text` and returns without waiting for it;
    // true when the field that received the text still holds exactly that text.
    virtual bool PrefillNewAddressCard(const QString& text) = 0;

    // Fills the address-book dialog for the editor field "TO", "CC" or "BCC" and shows it, not
    // modal (ShowAddressBookDialog, AddressBookWindows.h).
    virtual void ShowAddressBookDialog(const QString& field) = 0;
    // The editor's Send command past its checks: the send dialogue, preset and shown without
    // blocking, or the box that no destination is given (ShowSendingForm, SendDialogueWindow.h).
    virtual void ShowSendingForm() = 0;
    // The open address-book dialog's Cc and Bcc buttons and lists; none is loaded for it (a dialog
    // opened later takes them from the editor's rows).
    virtual void EnableAddressBookCopies(bool cc, bool bcc) = 0;
    // The book has been read from the disk (AddressBookFile::Load): a dialog shown meanwhile lists
    // its names now.
    virtual void AddressBookRead() {}
};

}  // namespace tidepost
