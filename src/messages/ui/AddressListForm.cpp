/*
 * A modal chooser that lists the address-book names found for one typed name and hands back the
 * one picked. Fill loads the matches from LastSearchResult and clears any earlier choice.
 * Selecting a row enables OK. OK, a double-click, Cancel, Esc and the close box all just set
 * m_chosen and hide the window, and the caller reads ChosenName afterwards. Captions and character
 * set follow the language notifier for as long as the window lives.
 */
#include "messages/ui/AddressListForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/Captions.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/WindowPlacement.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUiContext.h"

namespace tidepost {

AddressListForm::AddressListForm(MessagesUiContext& context, QWidget* parent) : QDialog(parent), m_m(context.M) {
    setObjectName("AddressListForm");
    setWindowTitle("Matching addresses");

    AddressList = new QListWidget(this);
    AddressList->setObjectName("AddressList");
    // Single selection, so at most one name can be chosen; OK takes the first selected item.
    AddressList->setSelectionMode(QAbstractItemView::SingleSelection);
    AddressText = new QLabel(this);
    AddressText->setObjectName("AddressText");
    AddressText->setWordWrap(true);
    // A mnemonic in the prompt's text, if it has one, moves the focus to the list.
    AddressText->setBuddy(AddressList);
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); },
        OkCancelLook{.OkText = QStringLiteral("&Ok"), .CancelText = QStringLiteral("&Cancel"), .DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddressText);
    // Stretch factor 1 gives the list all the height the prompt and buttons do not need.
    layout->addWidget(AddressList, 1);
    layout->addLayout(okCancel.Row);

    connect(AddressList, &QListWidget::itemSelectionChanged, this, &AddressListForm::AddressList_Click);
    connect(AddressList, &QListWidget::itemDoubleClicked, this, &AddressListForm::AddressList_DblClick);

    ApplyCaptions();
    ApplyLanguageCharset(m_m.F.Strings, this);
    // Kept so the destructor can disconnect it explicitly.
    ml_RuntimeSupport = connect(&m_m.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
                                &AddressListForm::ml_RuntimeSupport_LanguageChanged);
    resize(Twips(4500), Twips(3000));
    IMainForm* main = m_m.F.Windows.MainForm;
    CentreOverMainWindow(*this, main ? main->Form() : nullptr);
    // OK stays disabled until a row is selected.
    OKButton->setEnabled(false);
}

AddressListForm::~AddressListForm() { disconnect(ml_RuntimeSupport); }

void AddressListForm::ApplyCaptions() {
    const MlStrings& s = m_m.F.Strings;
    SetWindowCaption(s, this, 2165);
    SetCaption(s, OKButton, 2166);
    SetCaption(s, CancelButton, 4);
    // The list speaks the window's title; the prompt above it changes with every name.
    AddressList->setAccessibleName(windowTitle());
}

// The new language is stored in the shared strings first, so the captions read it.
void AddressListForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_m.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
    ApplyLanguageCharset(m_m.F.Strings, this);
}

// Tag records which name is being resolved. The list is replaced rather than appended to, and
// m_chosen is cleared so a choice from an earlier fill is not returned.
void AddressListForm::Fill(int nameIndex) {
    Tag = QString::number(nameIndex);
    AddressList->clear();
    AddressList->addItems(m_m.LastSearchResult.Names);
    // E.g. ResolveNames {"ann", "bob"} with nameIndex 1 names 'bob' in the prompt. An index
    // outside the list yields an empty name.
    AddressText->setText(FormatMlString(MlText(m_m.F, 2591, "Choose one of the matching addresses for '%0'"),
                                        {m_m.ResolveNames.value(nameIndex)}));
    m_chosen.clear();
    OKButton->setEnabled(false);
}

void AddressListForm::AddressList_Click() {
    // Only ever enables OK: if the selection is later cleared, OK stays enabled and then delivers
    // "".
    if (!AddressList->selectedItems().isEmpty()) OKButton->setEnabled(true);
}

// The double-clicked row is selected by then, so OK takes that row.
void AddressListForm::AddressList_DblClick() {
    AddressList_Click();
    OKButton_Click();
}

void AddressListForm::OKButton_Click() {
    const QList<QListWidgetItem*> selected = AddressList->selectedItems();
    // Hidden rather than accepted: the caller reads ChosenName once the modal show returns.
    m_chosen = selected.isEmpty() ? QString() : selected.first()->text();
    hide();
}

// A cancelled choice delivers no name, whatever is selected: the operator did not pick it.
void AddressListForm::CancelButton_Click() {
    m_chosen.clear();
    hide();
}

// Routes Esc and the close box through Cancel, so the choice is cleared and the window only
// hidden.
void AddressListForm::reject() { CancelButton_Click(); }

}  // namespace tidepost
