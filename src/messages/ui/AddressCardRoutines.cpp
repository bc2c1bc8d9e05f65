#include "messages/ui/AddressCardRoutines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/WindowPlacement.h"
#include "messages/AddressBookTable.h"
#include "messages/ui/AddressCard.h"
#include "messages/AddressCardRules.h"
#include "messages/AddressCodes.h"
#include "messages/Messages.h"
#include "messages/ui/IMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"

namespace tidepost {

namespace {

constexpr int kTelexType = 1;
constexpr int kInmcType = 3;
constexpr int kDnidType = 6;
constexpr int kFiveBit = 0;
constexpr int kSevenBit = 1;

constexpr CardTypeLayout kLayouts[AddressCard::kTypeCount] = {
    {2907, "E-Mail Address:", "", true, 2175, false, false},
    {2908, "Telex No.:", "", false, 2175, false, true},
    {2909, "Telefax No.:", "", true, 2175, false, true},
    {2910, "Inmarsat-C Mobile No.:", "580", true, 2175, false, true},
    {2911, "Telephone No.:", "", true, 2175, false, true},
    {2912, "Special Access Code Service:", "", true, 2175, false, false},
    {2913, "DNID No.:", "", true, 1095, true, false},
    {2914, "X.25 No.:", "", true, 2175, false, true},
    {2965, "SMS Mobile phone number:", "", false, 2175, false, false},
};

bool IsType(int type) { return type >= 0 && type < AddressCard::kTypeCount; }

AddressCard& Card(MessagesUiContext& c) { return c.Windows.AddressCardWindow().get(); }

// The member number or prefix the card holds for the type.
QString CardMemberOrPrefix(const AddressCard& card, int type) {
    if (type == kDnidType) return card.MemberNo->text();
    if (IsPrefixedNumberType(type) && card.PrefixCheck->isChecked()) return card.TwoDigitPrefix->text();
    return {};
}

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
    SetUpCardForType(c, type);
}

// The text without the characters `unwanted` holds.
QString Without(QString text, const QString& unwanted) {
    text.removeIf([&](QChar c) { return unwanted.contains(c); });
    return text;
}

}  // namespace

const CardTypeLayout* CardLayoutForType(int type) { return IsType(type) ? &kLayouts[type] : nullptr; }

void ResetCardTypeValues(Messages& m, int type) {
    if (!IsType(type)) return;
    AddressEntry& d = m.CardTypeValues[type];
    d = AddressEntry{};
    d.Type = static_cast<std::int16_t>(type);
    d.Format = type == kTelexType ? kFiveBit : kSevenBit;
    // The first two digits of every Inmarsat-C mobile number.
    if (type == kInmcType) d.Address = QStringLiteral("58");
}

void SetUpCardForType(MessagesUiContext& c, int type) {
    const CardTypeLayout* layout = CardLayoutForType(type);
    if (!layout) return;
    AddressCard& card = Card(c);
    card.DestinationLabel->setText(MlText(c.M.F, layout->LabelId, layout->Label));
    card.NumberTextField->setText(layout->Preset);
    SetControlShown(card.FormatOptionButton(2), layout->EightBit);
    card.NumberTextField->setFixedWidth(Twips(layout->NumberWidthTwips));
    SetControlShown(card.MemberNo, layout->Member);
    card.MemLabel->setVisible(layout->Member);
    SetControlShown(card.PrefixCheck, layout->Prefix);
    SetControlShown(card.TwoDigitPrefix, layout->Prefix);
}

void ShowCardTypeValues(MessagesUiContext& c, int type, bool setName) {
    if (!IsType(type)) return;
    const AddressEntry d = c.M.CardTypeValues[type];
    AddressCard& card = Card(c);
    {
        // Selected from here, the type changes nothing more: the caller shows this type already.
        const QSignalBlocker quiet(card.DestinationOption);
        if (QRadioButton* option = card.DestinationOptionButton(d.Type)) option->setChecked(true);
    }
    if (QRadioButton* option = card.FormatOptionButton(d.Format)) option->setChecked(true);
    if (setName) card.NameTextField->setText(d.Name);
    card.NumberTextField->setText(d.Address);
    card.PrefixCheck->setChecked(!d.MemberOrPrefix.isEmpty());
    SetControlAllowed(card.TwoDigitPrefix, card.PrefixCheck->isChecked());
    card.MemberNo->clear();
    card.TwoDigitPrefix->clear();
    if (IsPrefixedNumberType(type)) card.TwoDigitPrefix->setText(d.MemberOrPrefix);
    else if (type == kDnidType) card.MemberNo->setText(d.MemberOrPrefix);
}

void StoreCardTypeValues(MessagesUiContext& c, int type) {
    if (!IsType(type)) return;
    AddressEntry& d = c.M.CardTypeValues[type];
    const AddressCard& card = Card(c);
    d.Address = card.NumberTextField->text();
    d.Type = static_cast<std::int16_t>(type);
    if (card.FormatOption->checkedId() >= 0) d.Format = static_cast<std::int16_t>(card.FormatOption->checkedId());
    d.MemberOrPrefix = CardMemberOrPrefix(card, type);
}

int CardEntryIndex(MessagesUiContext& c) {
    const AddressCard* card = c.Windows.AddressCardWindow().loaded();
    if (!card) return -1;
    const QList<AddressEntry>& table = c.M.AddressBookEntries;
    const int at = card->FormerEntry;
    if (at >= 0 && at < table.size() && table.at(at) == card->FormerValue) return at;
    const qsizetype found = table.indexOf(card->FormerValue);
    return card->FormerEntry < 0 || found < 0 ? -1 : static_cast<int>(found);
}

int SaveCardToBook(MessagesUiContext& c, bool isNew) {
    const AddressCard& card = Card(c);
    const int type = card.SelectedType();
    const int format = qMax(0, card.FormatOption->checkedId());
    int i = isNew ? -1 : CardEntryIndex(c);
    // A new entry, or one that has gone from the table meanwhile, takes the first free slot.
    if (i < 0) i = FindAddressEntry(c.M, QString(), true);
    AddressEntry& e = c.M.AddressBookEntries[i];
    e.Address = card.NumberTextField->text();
    e.Name = card.NameTextField->text();
    e.Type = static_cast<std::int16_t>(type);
    e.Format = static_cast<std::int16_t>(format);
    e.MemberOrPrefix = CardMemberOrPrefix(card, type);
    c.M.AddressNames.Changed();
    return i;
}

void ShowNewAddressCard(MessagesUiContext& c) {
    PrepareCard(c, 0);
    AddressCard& card = Card(c);
    card.Tag = QStringLiteral("New");
    card.FormerName.clear();
    card.FormerEntry = -1;
    card.FormerValue = AddressEntry{};
    card.PrefilledText.clear();
    ShowCardTypeValues(c, 0, true);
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
    const int type = IsType(entry.Type) ? entry.Type : 0;
    PrepareCard(c, type);
    c.M.CardTypeValues[type] = entry;
    c.M.CardTypeValues[type].Type = static_cast<std::int16_t>(type);
    AddressCard& card = Card(c);
    card.PrevDest = QString::number(type);
    ShowCardTypeValues(c, type, true);
    card.Tag = QStringLiteral("Existing");
    card.FormerName = alias;
    card.FormerEntry = index;
    card.FormerValue = entry;
    card.PrefilledText.clear();
    ShowCard(card);
    card.NameTextField->setFocus();
}

}  // namespace tidepost
