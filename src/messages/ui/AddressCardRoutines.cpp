#include "messages/ui/AddressCardRoutines.h"

#include <QLineEdit>

#include "messages/Messages.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/IMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"

namespace tidepost {

namespace {

AddressCard& Card(MessagesUiContext& c) { return c.Windows.AddressCardWindow().get(); }

void ShowCard(AddressCard& card) {
    // Laid out for its type now, the card is centred as it will be seen.
    if (!card.isVisible()) card.CentreOnMainWindow();
    card.show();
    card.raise();
    card.activateWindow();
}

// Fresh remembered values for every type, the card set up and showing the first type's: the start
// of both openings. The name field takes input again.
void PrepareCard(MessagesUiContext& c, int type) {
    for (int t = 0; t < AddressCard::kTypeCount; ++t) ResetCardTypeValues(c.M, t);
    AddressCard& card = Card(c);
    card.NameTextField->setEnabled(true);
    card.SetUpForType(type);
}

// The text without the characters `unwanted` holds.
QString Without(QString text, const QString& unwanted) {
    text.removeIf([&](QChar c) { return unwanted.contains(c); });
    return text;
}

}  // namespace

void ShowNewAddressCard(MessagesUiContext& c) {
    PrepareCard(c, 0);
    AddressCard& card = Card(c);
    card.Tag = QStringLiteral("New");
    card.FormerName.clear();
    card.FormerEntry = -1;
    card.FormerValue = AddressEntry{};
    card.PrefilledText.clear();
    card.ShowTypeValues(0, true);
    card.PrevDest = QStringLiteral("0");
    ShowCard(card);
    card.NameTextField->setFocus();
}

bool PrefillNewAddressCard(MessagesUiContext& c, const QString& text) {
    ShowNewAddressCard(c);
    AddressCard& card = Card(c);
    card.PrefilledText = text;
    QLineEdit* field = nullptr;
    if (text.contains(u'@')) {
        // An e-mail address; type e-mail is selected already.
        field = card.NumberTextField;
        field->setText(Without(text, QStringLiteral(":\r\n")));
    } else {
        field = card.NameTextField;
        field->setText(Without(text, QStringLiteral(";/:\r\n")));
        // The name typed in the address field stays as typed; one it could not take is the
        // operator's to choose.
        card.NameTextField->setEnabled(field->text() != text);
        card.NumberTextField->setFocus();
    }
    ShowCard(card);
    return field->text() == text;
}

void ShowAddressCardForEntry(MessagesUiContext& c, int index, const QString& alias) {
    if (index < 0 || index >= c.M.AddressBookEntries.size()) return;
    const AddressEntry entry = c.M.AddressBookEntries.at(index);
    const int type = CardLayoutForType(entry.Type) ? entry.Type : 0;
    PrepareCard(c, type);
    c.M.CardTypeValues[type] = entry;
    c.M.CardTypeValues[type].Type = static_cast<std::int16_t>(type);
    AddressCard& card = Card(c);
    card.PrevDest = QString::number(type);
    card.ShowTypeValues(type, true);
    card.Tag = QStringLiteral("Existing");
    card.FormerName = alias;
    card.FormerEntry = index;
    card.FormerValue = entry;
    card.PrefilledText.clear();
    ShowCard(card);
    card.NameTextField->setFocus();
}

}  // namespace tidepost
