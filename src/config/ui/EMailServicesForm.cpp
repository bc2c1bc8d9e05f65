/*
 * Builds and runs the service-provider editor: a toolbar (new, delete, load defaults), the
 * provider list, a name field and fifteen more fields per provider, all in a scrolling body
 * between the toolbar and OK/Cancel. At construction it reads isp.dat through m_f.Isp, keeps a
 * copy of m_f.gIspList in m_loaded, and fills the list from it. Choosing an entry first stores the
 * fields shown with SaveIsp, then shows the chosen provider. OK hands the fields to
 * SaveServiceProviders; every other way out copies m_loaded back into gIspList. m_filling marks
 * list changes made by the code itself, so the selection handler skips them.
 */
#include "config/ui/EMailServicesForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/ServiceProviders.h"
#include "config/ui/ConfigUiContext.h"
#include "config/ui/FileFieldValidator.h"
#include "foundation/AccessKeys.h"
#include "foundation/DataFileText.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IspFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/ui/ControlAccessKeys.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// One provider field: the object name of its control, its caption id and its built-in label.
struct FieldSpec {
    const char* control;
    int labelId;
    const char* label;
};

// Fields 2 to 16 in file order.
constexpr FieldSpec kFields[15] = {
    {"WestNo", 2176, "&West:"},           {"EastNo", 2177, "&East:"},
    {"PacificNo", 2178, "Paci&fic:"},     {"IndianNo", 2179, "&Indian:"},
    {"ToText", 2318, "&To:"},             {"CCText", 2317, "&Cc:"},
    {"BccText", 2316, "&Bcc:"},           {"SubjectText", 1948, "Sub&ject:"},
    {"StxText", 2314, "&Message Prefix:"}, {"AddressTypeCombo", 2315, "Address T&ype:"},
    {"AddressText", 2313, "A&ddress:"},   {"DelimiterText", 2312, "De&limiter:"},
    {"SmsPreText", 2927, "SMS p&refix:"}, {"SmsPostText", 2926, "Postfi&x:"},
    {"SmsSACText", 2925, "&SMS SAC:"},
};
// Field 11 is the one combo; in kFields it sits at index 9 (11 - 2).
constexpr int kAddressTypeField = 11;

// Field 10 (StxText) and field 13 (DelimiterText) are passed through EscapeCrLf before they are
// shown.
bool IsEscapedField(int number) { return number == 10 || number == 13; }

// Strips the access-key marker, so "&West:" becomes "West:" for an accessible name.
QString Plain(const QString& caption) { return QString(caption).remove('&'); }

}  // namespace

EMailServicesForm::EMailServicesForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "EMailServicesForm", kFixedDialog), m_unload(std::move(unload)) {
    setWindowTitle("Inmarsat Service Providers");
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        const char* key;
        const char* text;
    } tools[3] = {{"addprovider", "&New Provider"}, {"deleteprovider", "Delete &Provider"}, {"loaddefault", "Load Defa&ult"}};
    for (const auto& tool : tools) {
        QAction* action = Toolbar1->addAction(tool.text);
        action->setObjectName(tool.key);
        const QString key = QString::fromLatin1(tool.key);
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        if (QWidget* button = Toolbar1->widgetForAction(action)) {
            // Tool buttons take focus from Tab, so they join the tab chain built below.
            button->setFocusPolicy(Qt::TabFocus);
            button->setObjectName(QString(tool.key) + "Button");
        }
    }

    ListLabel = new QLabel("Service Pro&viders:", this);
    ListLabel->setObjectName("ListLabel");
    ISPListBox = new QListWidget(this);
    ISPListBox->setObjectName("ISPListBox");
    ISPListBox->setAccessibleName("Service Providers:");
    ISPListBox->setMinimumSize(Twips(3000), Twips(3600));
    ListLabel->setBuddy(ISPListBox);
    ProvNameLabel = new QLabel("Pr&ovider name:", this);
    ProvNameLabel->setObjectName("ProvNameLabel");
    ProvName = new QLineEdit(this);
    ProvName->setObjectName("ProvName");
    ProvName->setAccessibleName("Provider name:");
    ProvName->setValidator(new FileFieldValidator(ProvName));
    ProvNameLabel->setBuddy(ProvName);
    NameAddButton = new QPushButton("&Add", this);
    NameAddButton->setObjectName("NameAddButton");

    auto* fields = new QGridLayout;
    fields->addWidget(ProvNameLabel, 0, 0);
    fields->addWidget(ProvName, 0, 1);
    fields->addWidget(NameAddButton, 0, 2);
    // Where each created line edit is stored, indexed like kFields; index 9 is null because field
    // 11 is the combo.
    QLineEdit** edits[15] = {&WestNo,      &EastNo,   &PacificNo,   &IndianNo,      &ToText,
                             &CCText,      &BccText,  &SubjectText, &StxText,       nullptr,
                             &AddressText, &DelimiterText, &SmsPreText, &SmsPostText, &SmsSACText};
    QWidget* previous = NameAddButton;
    for (int i = 0; i < 15; ++i) {
        auto* label = new QLabel(kFields[i].label, this);
        label->setObjectName(QString(kFields[i].control) + "Label");
        m_labels.append(label);
        QWidget* control;
        // i + 2 is the field number, so this holds only for i == 9.
        if (i + 2 == kAddressTypeField) {
            AddressTypeCombo = new QComboBox(this);
            AddressTypeCombo->setObjectName(kFields[i].control);
            AddressTypeCombo->setEditable(true);
            // Text typed into the combo is not added to its list of types.
            AddressTypeCombo->setInsertPolicy(QComboBox::NoInsert);
            AddressTypeCombo->addItems({"SAC", "X.25"});
            AddressTypeCombo->setValidator(new FileFieldValidator(AddressTypeCombo));
            control = AddressTypeCombo;
        } else {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(kFields[i].control);
            edit->setValidator(new FileFieldValidator(edit));
            *edits[i] = edit;
            control = edit;
        }
        control->setAccessibleName(Plain(kFields[i].label));
        label->setBuddy(control);
        // Field rows start at 1 because row 0 holds the name and Add.
        fields->addWidget(label, i + 1, 0);
        fields->addWidget(control, i + 1, 1, 1, 2);
        // Tab goes from Add through each field in file order.
        setTabOrder(previous, control);
        previous = control;
    }

    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    setTabOrder(previous, OKButton);
    setTabOrder(OKButton, CancelButton);

    auto* left = new QVBoxLayout;
    left->addWidget(ListLabel);
    left->addWidget(ISPListBox);
    // The list and the fields scroll as one body on a screen too small for them; the toolbar
    // above and OK and Cancel below stay in sight.
    auto* body = new QWidget(this);
    body->setObjectName("ProvidersBody");
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left);
    columns->addLayout(fields);
    m_scroll = MakeScrollingRows(body, this, "ProvidersScroll");
    auto* layout = new QVBoxLayout(this);
    // The window takes its layout's size, so the scroll area decides how much of the body is seen.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(Toolbar1);
    layout->addWidget(m_scroll);
    layout->addLayout(okCancel.Row);
    // Tab: the toolbar's buttons, the list, the name and Add, the fields, OK and Cancel.
    QWidget* first = nullptr;
    // The toolbar buttons are chained in action order and lead into the list.
    for (QAction* action : Toolbar1->actions()) {
        QWidget* button = Toolbar1->widgetForAction(action);
        if (!button) continue;
        if (first) setTabOrder(first, button);
        first = button;
    }
    if (first) setTabOrder(first, ISPListBox);
    setTabOrder(ISPListBox, ProvName);
    setTabOrder(ProvName, NameAddButton);

    // The provider chosen is the one selected, however it was selected: a click, the arrows, or an
    // assistive tool, which selects a row without making it the current one.
    connect(ISPListBox, &QListWidget::itemSelectionChanged, this, [this] {
        // Selection changes made while filling or repairing the list do not store or show a
        // provider.
        if (!m_filling) ISPListBox_Click();
    });
    connect(NameAddButton, &QPushButton::clicked, this, [this] { NameAddButton_Click(); });

    AddCaption(2305, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(2310, [this](const QString& t) {
        ListLabel->setText(t);
        ISPListBox->setAccessibleName(Plain(t));
    });
    AddCaption(2311, [this](const QString& t) {
        ProvNameLabel->setText(t);
        ProvName->setAccessibleName(Plain(t));
    });
    for (int i = 0; i < 15; ++i)
        AddCaption(kFields[i].labelId, [this, i](const QString& t) {
            m_labels[i]->setText(t);
            if (QWidget* buddy = m_labels[i]->buddy()) buddy->setAccessibleName(Plain(t));
        });
    AddCaption(2309, [this](const QString& t) { NameAddButton->setText(t); });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    const int toolIds[3] = {2306, 2307, 2308};
    for (int i = 0; i < 3; ++i)
        AddCaption(toolIds[i], [this, i](const QString& t) { Toolbar1->actions().at(i)->setText(t); });
    FinishLoad();

    // The providers are the owner's list in memory. One the start could not read (or an old file
    // the operator kept) is not saved over the file, and is read again for the next opening.
    m_readFailed = !m_f.Isp.Read();
    if (m_readFailed) m_f.Isp.ReadAgain();
    // Taken after the read and before any edit, so Cancel restores exactly what this opening began
    // with.
    m_loaded = m_f.gIspList;
    EmailServicesFormInit();
    // An empty list is reported through the message queue; otherwise row 0 is selected and its
    // provider shown.
    if (ISPListBox->count() == 0)
        QueueMessageBox(m_f, MlText(m_f, 2635, "Error loading ISP list"), MlText(m_f, 2544, "Error"), 0);
    else SelectEntry(0);
    KeepBodyFitted(*m_scroll, *this);
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

// Field 1 is the name, 11 the combo; others are found by object name, e.g. field 12 is
// kFields[10], "AddressText". A missing control reads as "".
QString EMailServicesForm::FieldText(int number) const {
    if (number == 1) return ProvName->text();
    if (number == kAddressTypeField) return AddressTypeCombo->currentText();
    const QLineEdit* edit = findChild<QLineEdit*>(kFields[number - 2].control);
    return edit ? edit->text() : QString();
}

void EMailServicesForm::SetFieldText(int number, const QString& text) {
    if (number == 1) ProvName->setText(text);
    else if (number == kAddressTypeField) AddressTypeCombo->setEditText(text);
    else if (QLineEdit* edit = findChild<QLineEdit*>(kFields[number - 2].control)) edit->setText(text);
}

IspFields EMailServicesForm::Fields() const {
    IspFields fields;
    // Field number n lands at index n - 1 of the returned fields.
    for (int number = 1; number <= kIspFieldCount; ++number) fields[number - 1] = FieldText(number);
    return fields;
}

bool EMailServicesForm::SaveIsp() { return StoreServiceProvider(m_f, Fields(), this); }

// Re-enables the fields, leaves adding mode, clears the list and fields, then refills the list
// from gIspList with no row current; m_filling keeps the fill from running the selection handler.
void EMailServicesForm::EmailServicesFormInit() {
    ProviderDataEnable(true);
    SetAddingName(false);
    EmailServicesFormClear();
    m_filling = true;
    for (const IspRecord& r : m_f.gIspList)
        if (!r.Name.isEmpty()) ISPListBox->addItem(r.Name);
    ISPListBox->setCurrentRow(-1);
    m_filling = false;
}

void EMailServicesForm::EmailServicesFormClear() {
    m_filling = true;
    ISPListBox->clear();
    m_filling = false;
    ProviderDataClear();
}

void EMailServicesForm::ProviderDataClear() {
    ProvName->clear();
    ProviderNameDataClear();
}

void EMailServicesForm::ProviderNameDataClear() {
    // Fields 2 to 16 only; the name is left as it is.
    for (int number = 2; number <= 16; ++number) SetFieldText(number, QString());
}

void EMailServicesForm::ProviderDataEnable(bool mode) {
    ProvName->setEnabled(mode);
    ProviderNameDataEnable(mode);
}

void EMailServicesForm::ProviderNameDataEnable(bool mode) {
    for (int number = 2; number <= 16; ++number) {
        if (number == kAddressTypeField) AddressTypeCombo->setEnabled(mode);
        else if (QLineEdit* edit = findChild<QLineEdit*>(kFields[number - 2].control)) edit->setEnabled(mode);
    }
}

void EMailServicesForm::ShowForm() {
    show();
    raise();
    activateWindow();
}

void EMailServicesForm::ShowProvider(const QString& name) {
    // A name not found gives a negative index, and the fields keep what they show.
    const int index = GetISPData(m_f, name);
    if (index < 0) return;
    for (int number = 1; number <= 16; ++number) {
        const QString value = GetISPElement(m_f, name, number);
        SetFieldText(number, IsEscapedField(number) ? EscapeCrLf(value) : value);
    }
}

void EMailServicesForm::SelectEntry(int row) {
    if (row < 0 || row >= ISPListBox->count()) return;
    // The row shown is selected too, not only current.
    const bool already = ISPListBox->item(row)->isSelected();
    // When the row is already selected, ClearAndSelect changes no selection, so the handler is run
    // by hand below.
    ISPListBox->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);  // a change runs ISPListBox_Click
    if (already) ISPListBox_Click();
}

QListWidgetItem* EMailServicesForm::ChosenEntry() const {
    // Only the first selected item counts, whatever is current.
    const QList<QListWidgetItem*> selected = ISPListBox->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void EMailServicesForm::ISPListBox_Click() {
    QListWidgetItem* chosen = ChosenEntry();
    if (chosen == nullptr) return;
    const QString shown = TrimBlanks(ProvName->text()).toString();
    // A blank name stores nothing; a store that fails keeps the fields shown rather than overwrite
    // them with the chosen provider.
    if (!shown.isEmpty() && !SaveIsp()) {
        // The fields keep what was typed, and the list points at their provider again.
        const QList<QListWidgetItem*> found = ISPListBox->findItems(ProvName->text(), Qt::MatchExactly);
        m_filling = true;
        if (found.isEmpty()) {
            ISPListBox->clearSelection();
            ISPListBox->setCurrentRow(-1);
        } else {
            ISPListBox->setCurrentItem(found.front(), QItemSelectionModel::ClearAndSelect);
        }
        m_filling = false;
        return;
    }
    // The arrows go on from the provider shown.
    if (ISPListBox->currentItem() != chosen) {
        m_filling = true;
        ISPListBox->setCurrentItem(chosen, QItemSelectionModel::NoUpdate);
        m_filling = false;
    }
    ShowProvider(chosen->text());
}

void EMailServicesForm::NewProvider() {
    // The provider shown is stored first; if that fails the fields stay and no new provider is
    // started.
    if (!TrimBlanks(ProvName->text()).isEmpty() && !SaveIsp()) return;
    ProviderDataClear();
    // The other fields stay disabled until Add has taken the new name.
    ProviderNameDataEnable(false);
    // Reopens the name, which NameAddButton_Click leaves read-only after an add.
    ProvName->setReadOnly(false);
    SetAddingName(true);
    if (ProvName->isEnabled() && ProvName->isVisible()) ProvName->setFocus();
}

void EMailServicesForm::CaptionsApplied() {
    // The tool buttons show their commands without the marker of a key, and the table's captions
    // of the fields have none: each gets its own here.
    QList<QWidget*> keyed;
    for (QAction* action : Toolbar1->actions())
        if (auto* button = qobject_cast<QAbstractButton*>(Toolbar1->widgetForAction(action))) keyed.append(button);
    keyed << ListLabel << ProvNameLabel << NameAddButton;
    for (QLabel* label : m_labels) keyed.append(label);
    AssignControlAccessKeys(this, keyed, AccessKeyScript(m_f.Strings.CurrentLanguageId));
}

void EMailServicesForm::SetAddingName(bool adding) {
    NameAddButton->setEnabled(adding);
    // Return presses Add while a name is typed, otherwise OK.
    NameAddButton->setDefault(adding);
    OKButton->setDefault(!adding);
}

void EMailServicesForm::NameAddButton_Click() {
    const QString name = TrimBlanks(ProvName->text()).toString();
    // Nothing to add without a name: the name stays open for typing.
    if (name.isEmpty()) {
        // A name of blanks only, such as "   ", is cleared and Add does nothing more.
        ProvName->clear();
        return;
    }
    // A name already in the list is refused with an information box; the typed name stays.
    if (GetISPData(m_f, name) >= 0) {
        MessageBoxRequest box;
        box.text = MlText(m_f, 2636, "Provider Name already exists. Please choose another name");
        box.title = MlText(m_f, 12, "Info");
        box.icon = MsgIcon::Information;
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
        return;
    }
    // The trimmed name is written back, so "  Ocean  " is stored as "Ocean".
    ProvName->setText(name);
    // The new provider is stored with fields 2 to 16 empty.
    ProviderNameDataClear();
    // A refused store leaves adding mode on for the operator to mend the name.
    if (!SaveIsp()) return;
    SetAddingName(false);
    // The list is rebuilt from gIspList, then the new name is found and selected to show it.
    EmailServicesFormInit();
    const QList<QListWidgetItem*> found = ISPListBox->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) SelectEntry(ISPListBox->row(found.front()));
    if (WestNo->isEnabled() && WestNo->isVisible()) WestNo->setFocus();
    // The name is fixed after adding; New Provider opens it again.
    ProvName->setReadOnly(true);
}

void EMailServicesForm::DeleteProvider() {
    QListWidgetItem* item = ChosenEntry();
    if (!item) return;
    const QString name = item->text();
    MessageBoxRequest box;
    box.text = MlText(m_f, 2637, "Do you want to delete the Service Provider: ") + name + "?";
    box.title = MlText(m_f, 2584, "Delete confirmation!");
    box.buttons = MsgButtons::YesNo;
    box.icon = MsgIcon::Question;
    if (!m_f.Os.Boxes || m_f.Os.Boxes->Show(box, this) != MsgAnswer::Yes) return;
    // The entry goes only with the provider itself, so the list never hides one OK would write.
    if (DeleteIsp(m_f, name) != 1) return;
    m_filling = true;
    // Removing the row under m_filling keeps the selection handler from storing the fields of the
    // provider just deleted.
    delete ISPListBox->takeItem(ISPListBox->row(item));
    ISPListBox->setCurrentRow(-1);
    m_filling = false;
    ProviderDataClear();
    // Shows the first remaining provider; nothing happens when the list is empty.
    SelectEntry(0);
}

void EMailServicesForm::LoadDefaults() {
    MessageBoxRequest box;
    box.text = MlText(m_f, 2638, "Are you sure you want to load default e-mail service providers ?") + "\r\n" +
               MlText(m_f, 2639, "All other service providers will be lost.");
    box.title = MlText(m_f, 2584, "Delete confirmation!");
    // Only Yes loads defaults; No and Cancel leave the list untouched.
    box.buttons = MsgButtons::YesNoCancel;
    box.icon = MsgIcon::Question;
    if (!m_f.Os.Boxes || m_f.Os.Boxes->Show(box, this) != MsgAnswer::Yes) return;
    // The defaults replace the in-memory list only; m_loaded is unchanged, so Cancel still
    // restores the list as loaded.
    ReadDefaultIspData(m_f);
    EmailServicesFormInit();
    SelectEntry(0);
}

void EMailServicesForm::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("addprovider")) NewProvider();
    else if (key == QLatin1String("deleteprovider")) DeleteProvider();
    else if (key == QLatin1String("loaddefault")) LoadDefaults();
}

void EMailServicesForm::OKButton_Click() {
    // Saved closes without restoring; EntryRefused keeps the dialog open; NotRead falls through to
    // the warning and then restores and closes.
    switch (SaveServiceProviders(m_f, m_readFailed, Fields(), this)) {
    case ServiceProvidersSaved::Saved: Close(false); return;
    case ServiceProvidersSaved::EntryRefused: return;
    case ServiceProvidersSaved::NotRead: break;
    }
    MessageBoxRequest box;
    box.text = MlText(m_f, 3411,
                      "isp.dat could not be read when this dialog opened, so the service providers are not "
                      "saved. isp.dat is left as it is.");
    box.title = m_f.gProductName;
    box.icon = MsgIcon::Warning;
    if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
    Close(true);
}

void EMailServicesForm::CancelButton_Click() { Close(true); }

void EMailServicesForm::Close(bool restore) {
    // Copies the list as this opening loaded it back into gIspList, discarding every edit.
    if (restore) m_f.gIspList = m_loaded;
    m_unload();
}

void EMailServicesForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // The close box acts as Cancel.
    Close(true);
}

void EMailServicesForm::ShowFromIspFile() {
    // The file's text as its owner keeps it; "" where the start could not read it.
    if (const QString text = m_f.Isp.Text(); !text.isEmpty()) {
        const QStringList lines = SplitFileLines(text);
        QStringList names;
        // The first line is skipped; each later line gives its first "|"-separated field as a
        // name, and blank names are dropped.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString name = GetField(1, "|", lines.at(i));
            if (!name.isEmpty()) names.append(name);
        }
        // Signals are blocked so refilling and reselecting do not store or show a provider.
        ISPListBox->blockSignals(true);
        ISPListBox->clear();
        ISPListBox->addItems(names);
        // The provider the fields show is the one selected, as a click would have left it.
        const QList<QListWidgetItem*> shown = ISPListBox->findItems(ProvName->text(), Qt::MatchExactly);
        // An empty name, or one not found in the new list, leaves no row current.
        if (shown.isEmpty() || ProvName->text().isEmpty()) ISPListBox->setCurrentRow(-1);
        else ISPListBox->setCurrentRow(ISPListBox->row(shown.front()), QItemSelectionModel::ClearAndSelect);
        ISPListBox->blockSignals(false);
        // A snapshot of the list as it was when the dialog opened; replaced whole or not at all.
        m_f.Isp.CopyTo(QStringLiteral("newisp.dat"));
    }
    // The dialog is shown whether or not the file's text could be read.
    ShowForm();
}

}  // namespace tidepost
