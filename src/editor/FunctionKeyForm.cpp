/*
 * A dialog that links one of eight stored default messages to the function keys F1 to F8. ShowForm
 * loads it once: captions, the key list, the remembered key and the button state. Every change of
 * the list's selection goes through FollowSelection to FKeyList_Change, which fills the name box.
 * OK stores the host's editor fields under that name and Clear deletes a key's message. Both
 * rebuild the list, which also has the host refresh its F menu. Every way of closing ends in
 * CancelButton_Click, which hides the form and runs the unload callback once.
 */
#include "editor/FunctionKeyForm.h"
#include "editor/IFunctionKeysHost.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "foundation/ui/Captions.h"
#include "foundation/ui/DialogKeys.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/WindowPlacement.h"
#include "messages/cDefaultMessage.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

constexpr int kNameLimit = 20;

// Typing and pasting stop at 20 characters; a longer name the dialog itself puts in (a subject)
// stays whole and may still be shortened.
class NameLimit : public QValidator {
public:
    explicit NameLimit(QLineEdit* box) : QValidator(box) {
        // textChanged also fires for text the program sets, so m_length follows the box both after
        // setText and after an accepted edit.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_length = text.size(); });
    }
    // For example, a 30-character subject put in by FKeyList_Change gives m_length 30. Typing one
    // more character (31) is Invalid, while deleting one (29) is Acceptable and lowers the limit
    // to 29. The limit shrinks like this until it is back at 20.
    State validate(QString& input, int&) const override {
        return input.size() <= kNameLimit || input.size() <= m_length ? Acceptable : Invalid;
    }

private:
    // The length of the text as it stands, which an edit may keep but not pass.
    qsizetype m_length = 0;
};

}  // namespace

FunctionKeyForm::FunctionKeyForm(Foundation& f, IFunctionKeysHost* host, std::function<void()> unload)
    : QWidget(nullptr, kFixedDialog), m_f(f), m_host(host), m_unload(std::move(unload)) {
    setObjectName("FunctionKeyForm");
    setWindowTitle("Set default message");
    Label2 = new QLabel("Function key F1-F8 to link with message in Editor", this);
    Label2->setObjectName("Label2");
    FKeyList = new QComboBox(this);
    FKeyList->setObjectName("FKeyList");
    FKeyList->setEditable(false);
    Label1 = new QLabel("Name for the message", this);
    Label1->setObjectName("Label1");
    NameBox = new QLineEdit(this);
    NameBox->setObjectName("NameBox");
    NameBox->setValidator(new NameLimit(NameBox));
    Label2->setBuddy(FKeyList);
    Label1->setBuddy(NameBox);
    OKButton = new QPushButton("Save and close", this);
    OKButton->setObjectName("OKButton");
    ClearButton = new QPushButton("Clear", this);
    ClearButton->setObjectName("ClearButton");
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0, 1, 2);
    grid->addWidget(FKeyList, 1, 0, 1, 2);
    grid->addWidget(Label1, 2, 0, 1, 2);
    grid->addWidget(NameBox, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(ClearButton);
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, 4, 0, 1, 2);
    setTabOrder(FKeyList, NameBox);
    setTabOrder(NameBox, OKButton);
    setTabOrder(OKButton, ClearButton);
    setTabOrder(ClearButton, CancelButton);

    // F1 to F8 pressed in these three widgets pick a key. The name box and Cancel are left out, so
    // those keys reach them unchanged.
    for (QWidget* w : {static_cast<QWidget*>(FKeyList), static_cast<QWidget*>(OKButton),
                       static_cast<QWidget*>(ClearButton)})
        w->installEventFilter(this);
    // Both user picks and the programmatic selection from eventFilter arrive here. FollowSelection
    // filters out repeats of an index it has already handled.
    connect(FKeyList, &QComboBox::currentIndexChanged, this, [this] { FollowSelection(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    // Escape and the other dialog keys close the form through the same path as the Cancel button.
    InstallDialogKeys(*this, [this] { CancelButton_Click(); });
}

FunctionKeyForm::~FunctionKeyForm() = default;

void FunctionKeyForm::ShowForm() {
    // Form_Load runs on the first show only. Later shows keep the list and the language connection
    // as they are.
    if (!m_formLoaded) Form_Load();
    show();
    raise();
    activateWindow();
}

void FunctionKeyForm::Form_Load() {
    m_formLoaded = true;
    // The form stays connected to language changes until CancelButton_Click disconnects it.
    connect(&m_f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this, [this](int languageId, const QString& l) {
        m_f.Strings.SetMlLanguage(languageId, l);
        ApplyCaptions();
        ApplyLanguageCharset(m_f.Strings, this);
    });
    ApplyCaptions();
    ApplyLanguageCharset(m_f.Strings, this);
    UpdateDefaultMessageList();
    SelectKeyIndex();
    SetButtonState();
    adjustSize();
    // The dialog's size is fixed to its contents in the language of now.
    setFixedSize(sizeHint());
    CentreOverMainWindow(*this, m_host ? m_host->MainWindow() : nullptr);
}

void FunctionKeyForm::ApplyCaptions() {
    const MlStrings& s = m_f.Strings;
    SetWindowCaption(s, this, 2323);
    SetCaption(s, Label2, 2326);
    SetCaption(s, Label1, 2327);
    SetCaption(s, OKButton, 2324);
    SetCaption(s, ClearButton, 2197);
    SetCaption(s, CancelButton, 9);
    // Item 0 is the "Select a key" entry. The key items keep their F-number and name text in any
    // language.
    if (FKeyList->count() > 0) {
        const QString select = s.GetMlString(2647);
        if (!select.isEmpty()) FKeyList->setItemText(0, select);
    }
}

QString FunctionKeyForm::EmptyWord() const { return MlText(m_f, 2060, "Empty"); }

void FunctionKeyForm::UpdateDefaultMessageList() {
    {
        // With signals blocked, clearing and refilling the list cause no FollowSelection runs
        // while the list is half built.
        const QSignalBlocker block(FKeyList);
        FKeyList->clear();
        FKeyList->addItem(MlText(m_f, 2647, "Select a key"));
        cDefaultMessage message(m_f);
        // The list always holds nine items, so list index n is key Fn and index 0 is the
        // placeholder.
        for (std::int16_t n = 1; n <= 8; ++n) {
            message.Init(n);
            QString name = EmptyWord();
            if (message.ExistsFile()) {
                message.LoadMessage(n);
                name = message.GetName();
            }
            FKeyList->addItem(QStringLiteral("F%1 [%2]").arg(n).arg(name));
        }
        // After a rebuild nothing is selected. Callers re-select the remembered key through
        // SelectKeyIndex.
        FKeyList->setCurrentIndex(-1);
    }
    // The host's F menu is rebuilt each time the list is, so both show the same names.
    if (m_host) m_host->UpdateFMenu();
}

void FunctionKeyForm::SelectKeyIndex() {
    // KeyIndex 0 selects the placeholder. Values outside 0 to 8 leave the list with no selection.
    if (KeyIndex < 0 || KeyIndex > 8) return;
    {
        const QSignalBlocker block(FKeyList);
        FKeyList->setCurrentIndex(KeyIndex);
    }
    // Called by hand because the index change above happened with signals blocked.
    FollowSelection();
}

void FunctionKeyForm::FollowSelection() {
    const auto index = static_cast<std::int16_t>(FKeyList->currentIndex());
    // FKeyList_Change runs only when the index differs from the last one handled here. This covers
    // both the signal and the explicit call from SelectKeyIndex.
    if (index == m_lastSeenIndex) return;
    FKeyList_Change();
    m_lastSeenIndex = index;
}

QString FunctionKeyForm::Field(const char* name) const {
    return m_host ? m_host->FieldText(QString::fromLatin1(name)) : QString();
}

void FunctionKeyForm::FKeyList_Change() {
    const int index = FKeyList->currentIndex();
    // Index 0 (the placeholder) and -1 (nothing selected) both mean no key.
    if (index < 1) {
        NameBox->clear();
    } else {
        cDefaultMessage message(m_f);
        // If the key has no stored message, the name falls back to the host's subject. That text
        // may be longer than the 20 characters a user can type.
        if (message.LoadMessage(static_cast<std::int16_t>(index))) NameBox->setText(message.GetName());
        else NameBox->setText(Field("SubjectFieldText"));
    }
    SetButtonState();
}

void FunctionKeyForm::SetButtonState() {
    // Only a key can be saved or cleared: neither "Select a key" nor an empty selection.
    const bool key = FKeyList->currentIndex() >= 1;
    OKButton->setEnabled(key);
    ClearButton->setEnabled(key);
}

bool FunctionKeyForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // For example, F3 maps to list index 3 (Key_F3 - Key_F1 + 1). The key event is consumed,
        // and setting the index fires currentIndexChanged.
        if (mods == Qt::NoModifier && key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F8) {
            FKeyList->setCurrentIndex(key->key() - Qt::Key_F1 + 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FunctionKeyForm::OKButton_Click() {
    IMessageBoxes* boxes = m_f.Os.Boxes;
    // The word the list shows for an unused key is refused as a name, compared in the current
    // language.
    if (NameBox->text() == EmptyWord()) {
        if (boxes) {
            MessageBoxRequest box;
            box.text = FormatMlString(MlText(m_f, 2644, "Illegal name, '%0'. Please change the name."),
                                      {NameBox->text()});
            box.title = MlText(m_f, 2544, "Error");
            boxes->Show(box, this);
        }
        if (NameBox->isVisible() && NameBox->isEnabled()) NameBox->setFocus();
        return;
    }
    const auto index = static_cast<std::int16_t>(FKeyList->currentIndex());
    cDefaultMessage message(m_f);
    message.Init(index);
    // The chosen key is remembered so that SelectKeyIndex re-selects it after the list is rebuilt.
    if (index > 0) KeyIndex = index;
    bool store = true;
    // Without a message box service, an existing message is overwritten without asking.
    if (message.ExistsFile() && boxes) {
        MessageBoxRequest box;
        box.text = MlText(m_f, 2645, "Message already exists, overwrite message?");
        box.title = MlText(m_f, 2646, "Overwrite?");
        box.buttons = MsgButtons::YesNo;
        box.icon = MsgIcon::Question;
        store = boxes->Show(box, this) == MsgAnswer::Yes;
    }
    if (store) {
        const bool written = message.CreateMessage(NameBox->text(), Field("Editor"), Field("SubjectFieldText"),
                                                   Field("ToFieldText"), Field("CCFieldText"),
                                                   Field("BccFieldText"));
        const FileError& err = message.LastError();
        if (!written && err && boxes) {
            // The operator must know the message was not stored; the dialog stays for another try.
            MessageBoxRequest box;
            box.text = WithFileErrorText(
                m_f, ComposeErrorText("FunctionKeyForm.OKButton_Click", err.number, err.description), err.number,
                message.FilePath());
            box.title = MlText(m_f, 2544, "Error");
            boxes->Show(box, this);
            // The form stays open after a failed write, and the list is rebuilt so the key stays
            // selected.
            UpdateDefaultMessageList();
            SelectKeyIndex();
            return;
        }
        UpdateDefaultMessageList();
        SelectKeyIndex();
    }
    // After a store, or after the operator declines to overwrite, the form closes.
    CancelButton_Click();
}

void FunctionKeyForm::ClearButton_Click() {
    IMessageBoxes* boxes = m_f.Os.Boxes;
    const auto index = static_cast<std::int16_t>(FKeyList->currentIndex());
    if (index > 0) KeyIndex = index;
    MessageBoxRequest ask;
    ask.text = MlText(m_f, 2641, "Clear message linked with key F") + QString::number(index) + "?";
    ask.title = MlText(m_f, 2642, "Clear key?");
    ask.buttons = MsgButtons::YesNo;
    ask.icon = MsgIcon::Question;
    // With no message box service the question cannot be asked, so nothing is deleted.
    if (boxes && boxes->Show(ask, this) == MsgAnswer::Yes) {
        cDefaultMessage message(m_f);
        message.Init(index);
        // Only a successful delete closes the form. A failure shows an error and falls through to
        // rebuild the list and keep the key selected.
        if (message.Delete()) {
            FKeyList_Change();
            UpdateDefaultMessageList();
            CancelButton_Click();
            return;
        }
        MessageBoxRequest box;
        box.text = MlText(m_f, 2643, "Error, file could not be deleted");
        box.title = MlText(m_f, 2544, "Error");
        boxes->Show(box, this);
    }
    UpdateDefaultMessageList();
    SelectKeyIndex();
}

void FunctionKeyForm::CancelButton_Click() {
    // Guarded so the unload callback and the disconnect happen once, whether the form is closed by
    // the button, a dialog key or the window frame.
    if (m_closed) return;
    m_closed = true;
    disconnect(&m_f.Strings.Notifier, nullptr, this, nullptr);
    setObjectName(QString());
    hide();
    if (m_unload) m_unload();
}

void FunctionKeyForm::closeEvent(QCloseEvent* event) {
    // The close request itself is ignored, and the form is hidden through CancelButton_Click so
    // the unload callback still runs.
    event->ignore();
    CancelButton_Click();
}

}  // namespace tidepost
