/*
 * Builds and runs the address card: the window, its per-field key filters, the checks made on OK
 * and the saving of one address-book entry. The constructor creates the controls and connects the
 * destination options to DestinationOption_Click, which moves the fields' values between
 * destination types through StoreTypeValues, SetUpForType and ShowTypeValues, with PrevDest as the
 * shared record of the type shown last. Typed keys reach the fields only through eventFilter,
 * which asks each field's filter. OK runs ValidateAddrCardForm, then the book and duplicate-name
 * checks, then SaveToBook, brings the address-book dialog's lists up to date, saves the file and
 * unloads the card; Tag, FormerName and FormerValue must be set before OK.
 */
#include "messages/ui/AddressCard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/CodePageText.h"
#include "foundation/ui/Captions.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/OptionGroup.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/Validators.h"
#include "foundation/ui/WindowPlacement.h"
#include "messages/AddressBookFile.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/AddressBookTable.h"
#include "messages/AddressCardRules.h"
#include "messages/AddressSearch.h"
#include "messages/Messages.h"
#include "messages/ui/IMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// Destination type ids, which are also the button ids of DestinationOption and the indices of the
// tables below: 0 E-Mail, 2 Fax, 3 Inm-C Mobile, 4 PSTN Modem, 6 DNID.
constexpr int kEmailType = 0;
constexpr int kFaxType = 2;
constexpr int kInmcType = 3;
constexpr int kPstnType = 4;
constexpr int kDnidType = 6;

// Captions of the destination options 0..8 and the format options 0..2.
constexpr int kDestinationCaptions[AddressCard::kTypeCount] = {2158, 2149, 2150, 2153, 2160, 2152, 2159, 2151, 2928};
// English texts shown until ApplyCaptions replaces them, in the same order as
// kDestinationCaptions, so entry i belongs to the button with id i.
const char* const kDestinationEnglish[AddressCard::kTypeCount] = {
    "E-Mail", "Telex", "Fax", "Inm-C Mobile", "PSTN Modem", "Special Access Code", "DNID", "X.25", "SMS"};
constexpr int kFormatCaptions[AddressCard::kFormatCount] = {2155, 2156, 2157};
const char* const kFormatEnglish[AddressCard::kFormatCount] = {"5 bit", "7 bit", "8 bit"};

QLineEdit* MakeField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// The buddy makes the label's shortcut key move the focus into its field.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

AddressCard::AddressCard(MessagesUiContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_m(context.M) {
    setObjectName("AddressCard");
    setWindowTitle("Address Card");
    setModal(false);

    // Created in the order the Tab key visits them.
    NameTextField = MakeField(this, "NameTextField");
    Label2 = MakeLabel(this, "Label2", "Name:", NameTextField);

    // The object name lets ApplyCaptions find this widget again to give it an accessible name.
    auto* destinations = new QWidget(this);
    destinations->setObjectName("DestinationOptions");
    DestinationOption = new QButtonGroup(this);
    DestinationOption->setObjectName("DestinationOption");
    // One column, so that the arrow keys go through the types in order.
    auto* destinationColumn = new QVBoxLayout(destinations);
    destinationColumn->setContentsMargins(0, 0, 0, 0);
    // Each button's id is its type, so checkedId() gives the type directly and
    // DestinationOptionButton(type) finds the button.
    for (int type = 0; type < kTypeCount; ++type) {
        auto* option = new QRadioButton(kDestinationEnglish[type], destinations);
        option->setObjectName(QStringLiteral("DestinationOption%1").arg(type));
        DestinationOption->addButton(option, type);
        destinationColumn->addWidget(option);
    }
    destinationColumn->addStretch();
    MakeOptionGroup(*DestinationOption);

    NumberTextField = MakeField(this, "NumberTextField");
    DestinationLabel = MakeLabel(this, "DestinationLabel", "Destination:", NumberTextField);

    Frame1 = new QGroupBox("Format", this);
    Frame1->setObjectName("Frame1");
    FormatOption = new QButtonGroup(this);
    FormatOption->setObjectName("FormatOption");
    auto* formatRow = new QHBoxLayout(Frame1);
    for (int format = 0; format < kFormatCount; ++format) {
        auto* option = new QRadioButton(kFormatEnglish[format], Frame1);
        option->setObjectName(QStringLiteral("FormatOption%1").arg(format));
        FormatOption->addButton(option, format);
        formatRow->addWidget(option);
    }
    MakeOptionGroup(*FormatOption);

    MemberNo = MakeField(this, "MemberNo");
    // Three characters bound the member number; its range 1..255 is checked by the key filter and
    // again on save.
    MemberNo->setMaxLength(3);
    MemberNo->setFixedWidth(Twips(495));
    MemLabel = MakeLabel(this, "MemLabel", "Member No.:", MemberNo);
    PrefixCheck = new QCheckBox("Two digit prefix:", this);
    PrefixCheck->setObjectName("PrefixCheck");
    TwoDigitPrefix = MakeField(this, "TwoDigitPrefix");
    TwoDigitPrefix->setMaxLength(2);
    // The prefix field starts disabled; PrefixCheck_Click enables it while the check box is
    // ticked.
    SetControlAllowed(TwoDigitPrefix, false);
    TwoDigitPrefix->setFixedWidth(Twips(495));

    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); }, OkCancelLook{.DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;

    // The name across the top; the types on the left, what the chosen type asks for on the right.
    auto* name = new QHBoxLayout;
    name->addWidget(Label2);
    name->addWidget(NameTextField, 1);
    auto* details = new QGridLayout;
    details->addWidget(DestinationLabel, 0, 0, 1, 2);
    details->addWidget(NumberTextField, 1, 0, 1, 2, Qt::AlignLeft);
    details->addWidget(Frame1, 2, 0, 1, 2);
    details->addWidget(MemLabel, 3, 0);
    details->addWidget(MemberNo, 3, 1, Qt::AlignLeft);
    details->addWidget(PrefixCheck, 4, 0);
    details->addWidget(TwoDigitPrefix, 4, 1, Qt::AlignLeft);
    details->setRowStretch(5, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(destinations);
    body->addLayout(details, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addLayout(body, 1);
    layout->addLayout(okCancel.Row);

    // Routes every key and focus event of these four fields through eventFilter, where the
    // per-field filters decide.
    for (QLineEdit* field : {NameTextField, NumberTextField, MemberNo, TwoDigitPrefix}) field->installEventFilter(this);
    connect(PrefixCheck, &QCheckBox::toggled, this, &AddressCard::PrefixCheck_Click);
    // Toggled, not clicked, so that the arrow keys in the options switch the type too.
    connect(DestinationOption, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) DestinationOption_Click(id);
    });

    ApplyCaptions();
    ApplyLanguageCharset(m_m.F.Strings, this);
    // The connection is kept so the destructor can drop it.
    ml_RuntimeSupport = connect(&m_m.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
                                &AddressCard::ml_RuntimeSupport_LanguageChanged);
    CentreOnMainWindow();
}

// Sizing first lets the centring use the card's size for the fields now shown; without a main
// form, a null window is passed on.
void AddressCard::CentreOnMainWindow() {
    adjustSize();
    IMainForm* main = m_m.F.Windows.MainForm;
    CentreOverMainWindow(*this, main ? main->Form() : nullptr);
}

AddressCard::~AddressCard() { disconnect(ml_RuntimeSupport); }

QRadioButton* AddressCard::DestinationOptionButton(int type) const {
    return qobject_cast<QRadioButton*>(DestinationOption->button(type));
}

QRadioButton* AddressCard::FormatOptionButton(int format) const {
    return qobject_cast<QRadioButton*>(FormatOption->button(format));
}

// checkedId() is -1 with no option checked, which qMax turns into 0, so the E-Mail rules then
// apply.
int AddressCard::SelectedType() const { return qMax(0, DestinationOption->checkedId()); }

void AddressCard::ApplyCaptions() {
    const MlStrings& s = m_m.F.Strings;
    SetWindowCaption(s, this, 2147);
    SetCaption(s, CancelButton, 9);
    SetCaption(s, OKButton, 1906);
    SetCaption(s, DestinationLabel, 2163);
    // Relies on kDestinationCaptions and kFormatCaptions being indexed by button id.
    for (int type = 0; type < kTypeCount; ++type) SetCaption(s, DestinationOptionButton(type), kDestinationCaptions[type]);
    for (int format = 0; format < kFormatCount; ++format)
        SetCaption(s, FormatOptionButton(format), kFormatCaptions[format]);
    SetCaption(s, Frame1, 2154);
    SetCaption(s, Label2, 2164);
    SetCaption(s, MemLabel, 2162);
    SetCaption(s, PrefixCheck, 2148);
    // The fields without a label of their own are named by the text that stands for them.
    TwoDigitPrefix->setAccessibleName(PrefixCheck->text());
    if (auto* destinations = findChild<QWidget*>("DestinationOptions"))
        destinations->setAccessibleName(MlText(m_m.F, 2163, "Destination:"));
}

// The new language is stored before recaptioning so ApplyCaptions reads the new strings.
// ApplyCaptions resets DestinationLabel to the generic text, so the checked type's own label is
// put back; with no option checked, CardLayoutForType(-1) gives null and the generic label stays.
void AddressCard::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_m.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
    // The number field's label names what the shown type asks for, not "Destination:".
    if (const CardTypeLayout* layout = CardLayoutForType(DestinationOption->checkedId()))
        SetCaption(m_m.F.Strings, DestinationLabel, layout->LabelId);
    ApplyLanguageCharset(m_m.F.Strings, this);
}

// The order matters: the old type's values are stored before SetUpForType changes the fields, then
// the new type's are shown, leaving the name as typed. From Fax (2) to DNID (6): the number goes
// into the values of 2, the DNID layout is applied, the remembered values of 6 are shown and
// PrevDest becomes "6". Choosing the type already shown returns at once.
void AddressCard::DestinationOption_Click(int index) {
    if (index == PrevDest.toInt()) return;
    StoreTypeValues(PrevDest.toInt());
    SetUpForType(index);
    ShowTypeValues(index, false);
    PrevDest = QString::number(index);
}

void AddressCard::PrefixCheck_Click() { SetControlAllowed(TwoDigitPrefix, PrefixCheck->isChecked()); }

// Without a message-box service nothing is shown, and the caller still goes on as if it had been.
void AddressCard::ShowBox(const QString& text, const QString& title) {
    MessageBoxRequest box;
    box.text = text;
    box.title = title;
    box.buttons = MsgButtons::Ok;
    if (m_m.F.Os.Boxes) m_m.F.Os.Boxes->Show(box, this);
}

void AddressCard::ShowKeyBox(int stringId, const QString& english) {
    ShowBox(MlText(m_m.F, stringId, english), m_m.F.gProductName);
}

namespace {
// English fallbacks for the boxes the key filters can ask for; any other id gets an empty
// fallback.
QString KeyBoxEnglish(int stringId) {
    switch (stringId) {
    case 2586: return QStringLiteral("Member No. has to be within [1..255]!");
    case 2587: return QStringLiteral("DNID numbers can be max. 5 digits long!");
    case 2588: return QStringLiteral("Inmarsat-C mobile numbers consist of a 3 digit sat. code + 9 digits.");
    default: return {};
    }
}

// The caret as the key filters count it: the start of the selection when there is one.
int SelStart(const QLineEdit* field) {
    return field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
}
// Zero without a selection; with "123" and "23" selected, SelStart is 1 and SelLength 2.
int SelLength(const QLineEdit* field) { return field->hasSelectedText() ? int(field->selectedText().size()) : 0; }
}  // namespace

bool AddressCard::NameTextField_KeyPress(QChar key) { return NameKey(key).Pass; }

bool AddressCard::TwoDigitPrefix_KeyPress(QChar key) { return PrefixKey(key).Pass; }

// The verdict's box is shown before the verdict is returned, so a refused key is explained at
// once.
bool AddressCard::MemberNo_KeyPress(QChar key) {
    const CardKeyVerdict v = MemberKey(MemberNo->text(), SelStart(MemberNo), SelLength(MemberNo), key);
    if (v.BoxStringId) ShowKeyBox(v.BoxStringId, KeyBoxEnglish(v.BoxStringId));
    return v.Pass;
}

bool AddressCard::NumberTextField_KeyPress(QChar key) {
    const CardKeyVerdict v = NumberKey(SelectedType(), NumberTextField->text(), SelStart(NumberTextField),
                                       SelLength(NumberTextField), key);
    if (v.BoxStringId) ShowKeyBox(v.BoxStringId, KeyBoxEnglish(v.BoxStringId));
    return v.Pass;
}

// Only Delete is judged, by the type and the caret position; every other key passes.
bool AddressCard::NumberTextField_KeyDown(int key) {
    return key != Qt::Key_Delete || NumberDeleteKeyPasses(SelectedType(), SelStart(NumberTextField));
}

// The timer of 0 runs after the field's own select-all on focus, so moving to the end (clearing
// the selection) is not undone; a mouse click keeps the caret where it landed.
bool AddressCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == NumberTextField && SelectedType() == kInmcType &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        // Tabbing in selects the whole field, where the "58" takes no key: start behind it instead,
        // once the field has made its selection.
        QTimer::singleShot(0, NumberTextField, [field = NumberTextField] { field->end(false); });
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Returning true swallows the Delete key when the number field's filter refuses it.
    if (watched == NumberTextField && keyEvent->key() == Qt::Key_Delete) return !NumberTextField_KeyDown(Qt::Key_Delete);

    // Typed characters and backspace go through the field's filter; other keys (Tab, Enter, the
    // arrows, shortcuts such as paste) pass. Whatever reaches a field another way is checked
    // when the card is saved.
    QString typed = keyEvent->text();
    // Backspace becomes the character kBackspaceKey so the filters can judge it like a typed one;
    // keys with no printable text pass unfiltered.
    if (keyEvent->key() == Qt::Key_Backspace) typed = QString(QChar(kBackspaceKey));
    else if (typed.isEmpty() || !std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isPrint(); }))
        return false;
    // Every character of the event is checked; one refused character swallows the whole event, so
    // a multi-character input goes in whole or not at all.
    for (QChar key : typed) {
        bool passes = true;
        if (watched == NameTextField) passes = NameTextField_KeyPress(key);
        else if (watched == NumberTextField) passes = NumberTextField_KeyPress(key);
        else if (watched == MemberNo) passes = MemberNo_KeyPress(key);
        else if (watched == TwoDigitPrefix) passes = TwoDigitPrefix_KeyPress(key);
        if (!passes) return true;
    }
    return false;
}

// Returns false so a validation step can return its result directly; a disabled field is not given
// the focus.
bool AddressCard::RefuseName(const QString& text) {
    ShowBox(text, MlText(m_m.F, 2838, "Name failure"));
    if (NameTextField->isEnabled()) NameTextField->setFocus();
    return false;
}

bool AddressCard::RefuseNumber(const QString& text) {
    ShowBox(text, MlText(m_m.F, 2841, "Address failure"));
    NumberTextField->setFocus();
    return false;
}

// The trimmed name is written back first, so what is checked and saved is the trimmed text, e.g. "
// Ship " becomes "Ship". Name checks stop at the first failure; the number, prefix and member
// checks each run, so more than one box can show; the code page is checked only when all else
// passed.
bool AddressCard::ValidateAddrCardForm() {
    Foundation& f = m_m.F;
    NameTextField->setText(TrimBlanks(NameTextField->text()).toString());
    const QString name = NameTextField->text();
    QString message;
    if (!ValidateName(f, name, true, message, this)) return false;
    if (!IsAcceptableCardName(name))
        return RefuseName(
            MlText(f, 3980, "A name can not hold ';', '/', ':', a line break or another control character."));
    if (name.size() > kMaxCardNameLength)
        return RefuseName(
            FormatMlString(MlText(f, 3981, "A name can be at most %0 characters long."), {kMaxCardNameLength}));

    const int type = SelectedType();
    const QString number = NumberTextField->text();
    if (number.size() > kMaxCardNumberLength)
        return RefuseNumber(
            FormatMlString(MlText(f, 3982, "An address can be at most %0 characters long."), {kMaxCardNumberLength}));
    bool result = true;
    // Types without a case here (1, 5, 7, 8) skip these validators but still face
    // IsAcceptableCardNumber below.
    switch (type) {
    case kEmailType: result = ValidateEmail(f, number, true, message, this); break;
    case kFaxType:
    case kPstnType: result = ValidateNumber(f, number, true, message); break;
    case kInmcType: result = ValidateInmcNumber(f, number, true, message); break;
    case kDnidType: result = ValidateDnid(f, number, true, message); break;
    default: break;
    }
    // A number that fails even the E-Mail rule holds a forbidden character; otherwise the message
    // names what the chosen type allows.
    if (result && !IsAcceptableCardNumber(type, number)) {
        if (!IsAcceptableCardNumber(kEmailType, number))
            result = RefuseNumber(
                MlText(f, 3983, "An address can not hold ':', a line break or another control character."));
        else if (type == kInmcType)
            result = RefuseNumber(MlText(f, 2843,
                                         "Inm-C addresses needs to be a 12 digits No., 3 digit for Ocean Region & 9 "
                                         "digit for the Mobile No."));
        else if (type == kFaxType || type == kPstnType)
            result = RefuseNumber(QStringLiteral("This number can hold digits only, with one '+' in front."));
        else
            result = RefuseNumber(QStringLiteral("This number can hold digits only."));
    }

    const QString prefix = TwoDigitPrefix->text();
    // The prefix is checked only while ticked, shown and non-empty; an empty prefix passes.
    if (PrefixCheck->isChecked() && !PrefixCheck->isHidden() && !TwoDigitPrefix->isHidden() && !prefix.isEmpty() &&
        !IsAcceptablePrefix(prefix)) {
        result = false;
        ShowBox(MlText(f, 2585, "Two digit prefix must have exactly two digits"), f.gProductName);
    }
    // The member number is checked for every DNID card, whatever the number check found.
    if (type == kDnidType && !IsAcceptableMemberNo(MemberNo->text())) {
        result = false;
        ShowKeyBox(2586, KeyBoxEnglish(2586));
        MemberNo->setFocus();
    }
    // address.dat would keep a character its code page lacks as "?".
    if (result && !FitsCodePage(f, name + number, CodePageUse::Save, this)) result = false;
    return result;
}

void AddressCard::OKButton_Click() {
    if (!ValidateAddrCardForm()) return;
    // Nothing goes into a book that has not been read: its file would lose what it holds.
    if (!m_m.AddressBook.ReadyToChange(this)) return;
    const QString name = NameTextField->text();
    // Any Tag other than "New" is treated as a change of an existing entry.
    const bool isNew = Tag == QStringLiteral("New");

    // A name another entry holds would make lookups find whichever comes first. A change that
    // keeps the entry's own name, or changes only its letter case, takes nothing from another.
    int taken = -1;
    // For a change, the scan skips the card's own entry and compares without letter case: renaming
    // "ship" to "Ship" passes, renaming it to "Port" while another entry is "PORT" is refused.
    // When EntryIndex gives -1, no entry is skipped.
    if (isNew) {
        taken = FindAddressEntry(m_m, name, false);
    } else if (name != FormerValue.Name) {
        const int own = EntryIndex();
        const QList<AddressEntry>& table = m_m.AddressBookEntries;
        for (int i = 0; i < table.size() && taken < 0; ++i)
            if (i != own && table.at(i).Name.compare(name, Qt::CaseInsensitive) == 0) taken = i;
    }
    if (taken >= 0) {
        ShowBox(FormatMlString(MlText(m_m.F, 2589, "Name '%0' already exists. Try a different name."), {name}),
                MlText(m_m.F, 2590, "Name already exists"));
        if (NameTextField->isEnabled()) NameTextField->setFocus();
        return;
    }

    // Read before SaveToBook runs, as the name the card was opened for, which the dialog rename
    // below matches on.
    const QString formerName = FormerName;
    const int index = SaveToBook(isNew);
    // The dialog is touched only while loaded; a new entry gets its own selected row, a renamed
    // one changes only the List1 row at its index.
    if (AddressBookForm* dialog = m_context.Windows.AddressBookWindow().loaded()) {
        if (isNew) dialog->AddEntryName(name, index);
        else if (name != formerName) RenameInDialogLists(m_context, name, formerName, index);
    }
    // The text typed in an address field that this card was offered for names the entry now.
    if (isNew) NameTypedTextInFields(m_m, PrefilledText, name);
    // The file is written after the table and the lists are up to date; then the card unloads.
    m_m.AddressBook.Save();
    m_context.Windows.AddressCardWindow().unload();
}

// Cancel leaves the table and the file as they were.
void AddressCard::CancelButton_Click() {
    NameTextField->clear();
    m_context.Windows.AddressCardWindow().unload();
}

void AddressCard::reject() { CancelButton_Click(); }

}  // namespace tidepost
