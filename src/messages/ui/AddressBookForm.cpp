/*
 * A non-modal dialog for picking recipients from the address book: List1 shows the entry names
 * through its own names model, which keeps each row's name together with an entry index, and the
 * To, Cc and Bcc buttons copy the selected name into List2, List3 or List4. OK writes each list
 * the editor shows into that address field as ";"-ended text, then moves the editor on and unloads
 * the window through the context's window registry. An event filter on all four lists keeps a
 * single list selected at a time and turns the Delete key into removal. Deletes and renames keep
 * List1's rows in step with the entry table.
 */
#include "messages/ui/AddressBookForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "foundation/AccessKeys.h"
#include "foundation/ui/Captions.h"
#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/ui/ControlAccessKeys.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/WindowPlacement.h"
#include "messages/AddressBookFile.h"
#include "messages/AddressBookTable.h"
#include "messages/ui/AddressNameList.h"
#include "messages/IMessageEditor.h"
#include "messages/IMessagesWindow.h"
#include "messages/Messages.h"
#include "messages/ui/IMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"
#include "platform/HeapTuning.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {


// Single selection matters here: SelectedRow reads only the first selected index, and each handler
// acts on at most one row per list.
template <typename List = QListWidget>
List* MakeList(QWidget* parent, const char* name) {
    auto* list = new List(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(Twips(2535), Twips(1095));
    return list;
}

// The buddy takes the label's access key to its list, and ApplyCaptions later names that list for
// screen readers from the label's text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Selects the row, or the last row when it is past the end; nothing in an empty list.
template <typename List>
void SelectRowOrLast(List* list, int row) {
    // After the last of 4 rows is removed, row 3 is past the end and row 2 gets selected.
    if (list->count() == 0) return;
    list->setCurrentRow(qMin(row, list->count() - 1), QItemSelectionModel::ClearAndSelect);
}

// The recipients of a list as an address field: each name followed by ";".
QString FieldText(const QListWidget* list) {
    QString text;
    for (int row = 0; row < list->count(); ++row) text += list->item(row)->text() + u';';
    return text;
}

}  // namespace

// Gives -1 when nothing is selected, which every caller treats as "no row".
int SelectedRow(const QAbstractItemView* list) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

AddressBookForm::AddressBookForm(MessagesUiContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_m(context.M) {
    setObjectName("AddressBookForm");
    setWindowTitle("Address Book");
    setModal(false);

    List1 = MakeList<AddressNameList>(this, "List1");
    Label1 = MakeLabel(this, "Label1", "Address Book entries:", List1);
    ToButton = MakeButton(this, "ToButton", "To: =>");
    CCButton = MakeButton(this, "CCButton", "Cc: =>");
    BccButton = MakeButton(this, "BccButton", "Bcc: =>");
    List2 = MakeList(this, "List2");
    Label2 = MakeLabel(this, "Label2", "To: Addresses:", List2);
    List3 = MakeList(this, "List3");
    Label3 = MakeLabel(this, "Label3", "Cc: Addresses:", List3);
    List4 = MakeList(this, "List4");
    Label4 = MakeLabel(this, "Label4", "Bcc: Addresses:", List4);
    NewEntryButton = MakeButton(this, "NewEntryButton", "&New");
    PropertiesButton = MakeButton(this, "PropertiesButton", "&Properties");
    // Properties and Delete wait for a selection: the selection handler below, CopyTo or
    // List_GotFocus enables them.
    PropertiesButton->setEnabled(false);
    DeleteButton = MakeButton(this, "DeleteButton", "&Delete");
    DeleteButton->setEnabled(false);
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); },
        OkCancelLook{.OkText = QStringLiteral("&OK"), .CancelText = QStringLiteral("&Cancel"), .DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;

    auto* entries = new QVBoxLayout;
    entries->addWidget(Label1);
    entries->addWidget(List1, 1);
    auto* recipients = new QGridLayout;
    int row = 0;
    // Each triple takes two grid rows: the caption at (row, 1), the copy button at (row+1, 0) and
    // its list at (row+1, 1), so the three pairs fill rows 0 to 5.
    for (auto [label, button, list] : {std::tuple{Label2, ToButton, List2}, std::tuple{Label3, CCButton, List3},
                                       std::tuple{Label4, BccButton, List4}}) {
        recipients->addWidget(label, row, 1);
        recipients->addWidget(button, row + 1, 0, Qt::AlignVCenter);
        recipients->addWidget(list, row + 1, 1);
        row += 2;
    }
    auto* lists = new QHBoxLayout;
    lists->addLayout(entries, 1);
    lists->addLayout(recipients, 1);
    // The entry commands on the left, before OK and Cancel.
    QBoxLayout* buttons = okCancel.Row;
    buttons->insertWidget(0, NewEntryButton);
    buttons->insertWidget(1, PropertiesButton);
    buttons->insertWidget(2, DeleteButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Entries first, then the buttons that copy them, then the recipients, then the commands.
    const QList<QWidget*> order{List1, ToButton, CCButton, BccButton, List2, List3, List4,
                                NewEntryButton, PropertiesButton, DeleteButton, OKButton, CancelButton};
    // Chains each widget to the next, from List1 through to Cancel.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // Routes focus and Delete keys of every list through eventFilter.
    for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{List1, List2, List3, List4})
        list->installEventFilter(this);
    connect(ToButton, &QPushButton::clicked, this, &AddressBookForm::ToButton_Click);
    connect(CCButton, &QPushButton::clicked, this, &AddressBookForm::CCButton_Click);
    connect(BccButton, &QPushButton::clicked, this, &AddressBookForm::BccButton_Click);
    connect(NewEntryButton, &QPushButton::clicked, this, &AddressBookForm::NewEntryButton_Click);
    connect(PropertiesButton, &QPushButton::clicked, this, &AddressBookForm::PropertiesButton_Click);
    connect(DeleteButton, &QPushButton::clicked, this, &AddressBookForm::DeleteButton_Click);
    connect(List1, &QAbstractItemView::doubleClicked, this, &AddressBookForm::List1_DblClick);
    for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{List1, List2, List3, List4})
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, list] {
            // A cleared selection is ignored, so the buttons stay enabled once a row has been
            // picked.
            if (SelectedRow(list) < 0) return;
            DeleteButton->setEnabled(true);
            PropertiesButton->setEnabled(true);
        });

    ApplyCaptions();
    ApplyLanguageCharset(m_m.F.Strings, this);
    // The connection is kept so that the destructor can cut it.
    ml_RuntimeSupport = connect(&m_m.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
                                &AddressBookForm::ml_RuntimeSupport_LanguageChanged);
    resize(Twips(8400), Twips(6300));
    KeepWithinScreen(*this);
    IMainForm* main = m_m.F.Windows.MainForm;
    // Centres over the main form when there is one; a null owner is passed otherwise.
    CentreOverMainWindow(*this, main ? main->Form() : nullptr);
}

AddressBookForm::~AddressBookForm() {
    disconnect(ml_RuntimeSupport);
    // A row for every entry of the book goes with the dialog.
    ReturnFreedHeapSoon();
}

// SetCaption and SetWindowCaption take text ids from the language strings. The access keys are
// assigned only after every caption is set, so the keys come from the current language's texts.
void AddressBookForm::ApplyCaptions() {
    const MlStrings& s = m_m.F.Strings;
    SetWindowCaption(s, this, 2137);
    SetCaption(s, Label1, 2146);
    SetCaption(s, Label2, 2145);
    SetCaption(s, Label3, 2144);
    SetCaption(s, Label4, 2143);
    SetCaption(s, ToButton, 2142);
    SetCaption(s, CCButton, 2139);
    SetCaption(s, BccButton, 2138);
    SetCaption(s, NewEntryButton, 1978);
    SetCaption(s, PropertiesButton, 2140);
    SetCaption(s, DeleteButton, 2141);
    SetCaption(s, OKButton, 3);
    SetCaption(s, CancelButton, 4);
    AssignAccessKeys(this, {ToButton, CCButton, BccButton, NewEntryButton, PropertiesButton, DeleteButton, OKButton,
                            CancelButton});
    // A screen reader reads the copy buttons by their list's name, without the arrow, and each list
    // by the caption above it.
    for (QPushButton* copy : {ToButton, CCButton, BccButton})
        copy->setAccessibleName(WithoutAccessKey(copy->text()).remove(QStringLiteral("=>")).trimmed());
    // For example "To: =>" becomes "To: " once the arrow is removed, and "To:" after trimming.
    for (QLabel* label : {Label1, Label2, Label3, Label4})
        label->buddy()->setAccessibleName(WithoutAccessKey(label->text()));
}

// Stores the new language first, so that ApplyCaptions and the charset read it.
void AddressBookForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_m.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
    ApplyLanguageCharset(m_m.F.Strings, this);
}

void AddressBookForm::AddEntryName(const QString& name, int index) {
    List1->Names().Append(name, index);
    // The new name is the one To, Cc and Bcc take next; the other lists give up their selection,
    // as when List1 is clicked.
    for (QListWidget* other : {List2, List3, List4}) other->clearSelection();
    // Takes the appended name to be the last row of List1.
    const int row = List1->count() - 1;
    List1->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    List1->scrollTo(List1->Names().index(row));
}

void AddressBookForm::SetEntryNames(QStringList names, std::vector<int> indices) {
    List1->Names().SetNames(std::move(names), std::move(indices));
}

// Maps a List1 row to its place in the entry table. The index stored with the row is used when the
// entry there still has that exact name. For example, the stored index is 5 but entry 5 now has
// another name: the table is then searched for an entry of exactly the row's name. A row that is
// out of range, or a name found nowhere, gives -1.
int AddressBookForm::EntryIndexOfRow(int row) const {
    if (row < 0 || row >= List1->count()) return -1;
    const QList<AddressEntry>& table = m_m.AddressBookEntries;
    const QString name = List1->Names().Name(row);
    const int index = List1->Names().EntryIndex(row);
    if (index >= 0 && index < table.size() && table.at(index).Name == name) return index;
    // Not where the row says: the entry of exactly that name, never one that only looks alike.
    for (qsizetype i = 0; i < table.size(); ++i)
        if (table.at(i).Name == name) return static_cast<int>(i);
    return -1;
}

// Nothing happens without a selected, non-empty name. There is no check for a name already in the
// target list, so the same name can be added twice.
void AddressBookForm::CopyTo(QListWidget* list) {
    const int row = SelectedRow(List1);
    if (row < 0 || List1->Names().Name(row).isEmpty()) return;
    list->addItem(List1->Names().Name(row));
    DeleteButton->setEnabled(true);
    PropertiesButton->setEnabled(true);
}

// Without an editor no field counts as shown. The numbers 0, 1 and 2 stand for To, Cc and Bcc, as
// in OKButton_Click.
bool AddressBookForm::FieldShown(int list) const { return m_m.Editor && m_m.Editor->AddressFieldShown(list); }

// To is copied without asking whether the editor shows that field.
void AddressBookForm::ToButton_Click() { CopyTo(List2); }
void AddressBookForm::CCButton_Click() {
    if (FieldShown(1)) CopyTo(List3);
}
void AddressBookForm::BccButton_Click() {
    if (FieldShown(2)) CopyTo(List4);
}

// Tag picks the list that a double click fills; any other value, the empty one included, fills To.
void AddressBookForm::List1_DblClick() {
    if (Tag == QStringLiteral("CC")) CCButton_Click();
    else if (Tag == QStringLiteral("BCC")) BccButton_Click();
    else ToButton_Click();
}

// Clearing the other lists is what lets DeleteButton_Click and PropertiesButton_Click act on every
// list without touching rows the user left behind.
void AddressBookForm::List_GotFocus(QAbstractItemView* list) {
    for (QAbstractItemView* other : std::initializer_list<QAbstractItemView*>{List1, List2, List3, List4})
        if (other != list) other->clearSelection();
    // Properties and Delete act on a selected name: focus alone, as when the dialog opens, gives none.
    if (list == List1 && SelectedRow(List1) >= 0) {
        DeleteButton->setEnabled(true);
        PropertiesButton->setEnabled(true);
    }
}

void AddressBookForm::RemoveSelected(QListWidget* list) {
    const int row = SelectedRow(list);
    if (row < 0) return;
    // takeItem hands the item over, so it is deleted here. The same position is then selected
    // again, or the new last row.
    delete list->takeItem(row);
    SelectRowOrLast(list, row);
}

void AddressBookForm::List_KeyDown(QAbstractItemView* list, int key) {
    if (key != Qt::Key_Delete) return;
    // On List1 the key asks before deleting, just as the Delete button does. Recipient rows go at
    // once.
    if (list == List1) DeleteButton_Click();
    else if (auto* recipients = qobject_cast<QListWidget*>(list)) RemoveSelected(recipients);
}

// The address book must be ready to change before the question is asked. Then the table entry is
// removed, then the List1 row, and the indices stored in later rows are shifted by EntryRemoved.
// Only after that is the book saved, and the same position reselected.
void AddressBookForm::DeleteButton_Click() {
    const int row = SelectedRow(List1);
    if (row >= 0) {
        const QString name = List1->Names().Name(row);
        MessageBoxRequest box;
        box.text = MlText(m_m.F, 2583, "Do you want to delete the address: ") + name + u'?';
        box.title = MlText(m_m.F, 2584, "Delete confirmation!");
        box.buttons = MsgButtons::YesNo;
        box.icon = MsgIcon::Question;
        if (m_m.AddressBook.ReadyToChange(this) && m_m.F.Os.Boxes && m_m.F.Os.Boxes->Show(box, this) == MsgAnswer::Yes) {
            // The entry of the selected row, not the first whose name matches but for letter case.
            const int index = EntryIndexOfRow(row);
            RemoveAddressEntryAt(m_m, index);
            List1->Names().Remove(row);
            if (index >= 0) List1->Names().EntryRemoved(index);
            m_m.AddressBook.Save();
            SelectRowOrLast(List1, row);
        }
    }
    // Recipients go without a question; deleting an entry leaves them alone.
    for (QListWidget* list : {List2, List3, List4}) RemoveSelected(list);
}

void AddressBookForm::NewEntryButton_Click() { m_context.Windows.ShowNewAddressCard(); }

// A List1 row is resolved by its stored index through EntryIndexOfRow. A recipient's text is
// looked up by name with FindAddressEntry.
void AddressBookForm::PropertiesButton_Click() {
    if (const int row = SelectedRow(List1); row >= 0) ShowPropertiesOfRow(row);
    for (QListWidget* list : {List2, List3, List4})
        if (const int row = SelectedRow(list); row >= 0) ShowProperties(list->item(row)->text());
}

namespace {
void ShowNotFound(Messages& m, QWidget* owner) {
    MessageBoxRequest box;
    box.text = MlText(m.F, 2582, "Entry was not found in Address Book");
    box.title = MlText(m.F, 2544, "Error");
    box.buttons = MsgButtons::Ok;
    if (m.F.Os.Boxes) m.F.Os.Boxes->Show(box, owner);
}
}  // namespace

void AddressBookForm::ShowProperties(const QString& Alias) {
    const int index = FindAddressEntry(m_m, Alias, false);
    // An unknown entry shows the error box, and no card is opened.
    if (index < 0) return ShowNotFound(m_m, this);
    m_context.Windows.ShowAddressCardForEntry(index, Alias);
}

void AddressBookForm::ShowPropertiesOfRow(int row) {
    const int index = EntryIndexOfRow(row);
    if (index < 0) return ShowNotFound(m_m, this);
    m_context.Windows.ShowAddressCardForEntry(index, List1->Names().Name(row));
}

// lists[i] is written to field i, so the order of the array has to stay To, Cc, Bcc.
void AddressBookForm::OKButton_Click() {
    if (IMessageEditor* editor = m_m.Editor) {
        // A field the editor does not show keeps what it holds; it sends nothing anyway.
        const QListWidget* lists[] = {List2, List3, List4};
        for (int list = 0; list < 3; ++list)
            if (FieldShown(list)) editor->SetAddressFieldText(list, FieldText(lists[list]));
    }
    // For the distress priority the editor's distress button is pressed. Otherwise the messages
    // window switches its view, when there is one.
    if (m_m.F.gSession.MessagePriority() == kDistressPriority) {
        if (m_m.Editor) m_m.Editor->DistressEditorButton_Click();
    } else if (m_m.Window) {
        m_m.Window->ChangeViewEditor();
    }
    // OK ends as Cancel does, by unloading the dialog.
    CancelButton_Click();
}

void AddressBookForm::CancelButton_Click() { m_context.Windows.AddressBookWindow().unload(); }

// Escape and the window's close button go through the same unload as Cancel does.
void AddressBookForm::reject() { CancelButton_Click(); }

// Any object that is not one of the list views goes straight to QDialog.
bool AddressBookForm::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<QAbstractItemView*>(watched);
    if (!list) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        List_GotFocus(list);
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        List_KeyDown(list, Qt::Key_Delete);
        // The Delete key press is consumed, so the list never handles it on its own.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Does nothing when the dialog is not loaded. With an entry index, List1 rows are matched by that
// index alone, so another entry with the same old name keeps its name. An index of -1 falls back
// to matching the old name. The recipient lists hold plain text, so they are always matched by
// name.
void RenameInDialogLists(MessagesUiContext& c, const QString& newName, const QString& oldName, int entryIndex) {
    AddressBookForm* dialog = c.Windows.AddressBookWindow().loaded();
    if (!dialog) return;
    AddressNamesModel& names = dialog->List1->Names();
    for (int row = 0; row < names.rowCount(); ++row) {
        const bool ofEntry = entryIndex >= 0 ? names.EntryIndex(row) == entryIndex : names.Name(row) == oldName;
        if (ofEntry) names.SetName(row, newName);
    }
    for (QListWidget* list : {dialog->List2, dialog->List3, dialog->List4})
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text() == oldName) list->item(row)->setText(newName);
}

}  // namespace tidepost
