#pragma once
#include <QString>

namespace tidepost {

struct MessagesUiContext;

// The openings of the address card (AddressCard.h): each works on the one card, loading it when
// it is not loaded, starts every destination type afresh and lays the card out for the first one
// it shows.

// Opens the card empty for a new entry, without waiting for it (the dialog's New).
void ShowNewAddressCard(MessagesUiContext& context);
// Opens the card for a new entry with `text` as its e-mail address (when it holds "@") or as its
// name, which the operator then cannot change. True when that field holds exactly `text`; a text
// the field may not hold is left out, and a name is then left to the operator.
bool PrefillNewAddressCard(MessagesUiContext& context, const QString& text);
// Opens the card for the entry at `index` of the table, without waiting for it; `alias` is the
// name it is opened by.
void ShowAddressCardForEntry(MessagesUiContext& context, int index, const QString& alias);

}  // namespace tidepost
