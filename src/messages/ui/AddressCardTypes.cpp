// The address card for each destination type: its layout, the values it remembers for each type
// while it is open, and its saving into the address book.
#include "messages/ui/AddressCard.h"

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
#include "messages/AddressCodes.h"
#include "messages/Messages.h"

namespace tidepost {

namespace {

// Format holds the format option group's checked id (StoreTypeValues copies it in), so kFiveBit
// and kSevenBit are those ids. The three type constants index kLayouts and CardTypeValues.
constexpr int kTelexType = 1;
constexpr int kInmcType = 3;
constexpr int kDnidType = 6;
constexpr int kFiveBit = 0;
constexpr int kSevenBit = 1;

// Row i is the layout for type i, because CardLayoutForType hands out &kLayouts[type]. Moving a
// row changes which type it lays out.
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

// Valid types run from 0 to kTypeCount - 1. The layout, reset, show and store routines check this
// before indexing, and do nothing for any other type.
bool IsType(int type) { return type >= 0 && type < AddressCard::kTypeCount; }

// The member number or prefix the card holds for the type.
QString CardMemberOrPrefix(const AddressCard& card, int type) {
    // DNID keeps its member number in MemberOrPrefix. A prefixed number type keeps its two-digit
    // prefix only while the prefix box is ticked, so unticking it saves an empty value.
    // ShowTypeValues reads that back as an unticked box.
    if (type == kDnidType) return card.MemberNo->text();
    if (IsPrefixedNumberType(type) && card.PrefixCheck->isChecked()) return card.TwoDigitPrefix->text();
    return {};
}

}  // namespace

// Null for a type outside the table. ShowAddressCardForEntry uses this to open an entry of unknown
// type as type 0.
const CardTypeLayout* CardLayoutForType(int type) { return IsType(type) ? &kLayouts[type] : nullptr; }

// Resets one type's remembered values to a blank entry tagged with that type. Telex starts at
// five-bit format and every other type at seven-bit.
void ResetCardTypeValues(Messages& m, int type) {
    if (!IsType(type)) return;
    AddressEntry& d = m.CardTypeValues[type];
    d = AddressEntry{};
    d.Type = static_cast<std::int16_t>(type);
    d.Format = type == kTelexType ? kFiveBit : kSevenBit;
    // The first two digits of every Inmarsat-C mobile number.
    if (type == kInmcType) d.Address = QStringLiteral("58");
}

// Shows only the controls the type uses, with the type's label. The layout's preset text put in
// the number field lasts only until ShowTypeValues writes the remembered Address over it.
void AddressCard::SetUpForType(int type) {
    const CardTypeLayout* layout = CardLayoutForType(type);
    if (!layout) return;
    DestinationLabel->setText(MlText(m_m.F, layout->LabelId, layout->Label));
    NumberTextField->setText(layout->Preset);
    SetControlShown(FormatOptionButton(2), layout->EightBit);
    // The width comes from twips, so DNID's 1095 gives a field about half as wide as the 2175 of
    // the other types.
    NumberTextField->setFixedWidth(Twips(layout->NumberWidthTwips));
    SetControlShown(MemberNo, layout->Member);
    MemLabel->setVisible(layout->Member);
    SetControlShown(PrefixCheck, layout->Prefix);
    SetControlShown(TwoDigitPrefix, layout->Prefix);
}

// Loads the remembered values for `type` into the controls. With setName false the name field
// keeps whatever it already holds.
void AddressCard::ShowTypeValues(int type, bool setName) {
    if (!IsType(type)) return;
    const AddressEntry d = m_m.CardTypeValues[type];
    {
        // Selected from here, the type changes nothing more: the caller shows this type already.
        const QSignalBlocker quiet(DestinationOption);
        if (QRadioButton* option = DestinationOptionButton(d.Type)) option->setChecked(true);
    }
    if (QRadioButton* option = FormatOptionButton(d.Format)) option->setChecked(true);
    if (setName) NameTextField->setText(d.Name);
    NumberTextField->setText(d.Address);
    // The box is ticked exactly when a prefix or member number was remembered, and the prefix
    // field is enabled to match.
    PrefixCheck->setChecked(!d.MemberOrPrefix.isEmpty());
    SetControlAllowed(TwoDigitPrefix, PrefixCheck->isChecked());
    // Both fields are cleared first so a value from the type shown before does not linger. Only
    // the field this type uses is refilled.
    MemberNo->clear();
    TwoDigitPrefix->clear();
    if (IsPrefixedNumberType(type)) TwoDigitPrefix->setText(d.MemberOrPrefix);
    else if (type == kDnidType) MemberNo->setText(d.MemberOrPrefix);
}

// The reverse of ShowTypeValues, except that the name is not stored per type.
void AddressCard::StoreTypeValues(int type) {
    if (!IsType(type)) return;
    AddressEntry& d = m_m.CardTypeValues[type];
    d.Address = NumberTextField->text();
    d.Type = static_cast<std::int16_t>(type);
    // checkedId is -1 when no format button is checked; the remembered format then stays as it
    // was.
    if (FormatOption->checkedId() >= 0) d.Format = static_cast<std::int16_t>(FormatOption->checkedId());
    d.MemberOrPrefix = CardMemberOrPrefix(*this, type);
}

// Finds the row of the entry the card was opened for. The remembered slot wins while it still
// holds an equal entry; otherwise the first equal entry anywhere in the table counts, e.g. one
// moved from slot 5 to 4 by a deletion. The result is -1 for a new card (FormerEntry -1) or when
// no equal entry is left.
int AddressCard::EntryIndex() const {
    const QList<AddressEntry>& table = m_m.AddressBookEntries;
    const int at = FormerEntry;
    if (at >= 0 && at < table.size() && table.at(at) == FormerValue) return at;
    const qsizetype found = table.indexOf(FormerValue);
    return FormerEntry < 0 || found < 0 ? -1 : static_cast<int>(found);
}

// Writes the card's fields into the book and returns the row written.
int AddressCard::SaveToBook(bool isNew) {
    const int type = SelectedType();
    // With no format button checked, checkedId's -1 is saved as format 0.
    const int format = qMax(0, FormatOption->checkedId());
    int i = isNew ? -1 : EntryIndex();
    // A new entry, or one that has gone from the table meanwhile, takes the first free slot.
    if (i < 0) i = FindAddressEntry(m_m, QString(), true);
    AddressEntry& e = m_m.AddressBookEntries[i];
    e.Address = NumberTextField->text();
    e.Name = NameTextField->text();
    e.Type = static_cast<std::int16_t>(type);
    e.Format = static_cast<std::int16_t>(format);
    e.MemberOrPrefix = CardMemberOrPrefix(*this, type);
    // Raised only after every field is written, so whatever it notifies sees the finished entry.
    m_m.AddressNames.Changed();
    return i;
}

}  // namespace tidepost
