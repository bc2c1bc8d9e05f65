/*
 * Builds the password change dialogs for the config and transmit passwords from one class and a
 * design record that supplies object names, caption ids with their default texts, the stored key
 * and the transmit flag. The constructor lays out three masked fields with labels and OK/Cancel,
 * and wires captions so a language change updates both labels and accessible names. OK passes the
 * three texts to ChangeStoredPassword and reports its verdict in a message box. Each exit except a
 * failed store empties the fields and calls the holder's unload.
 */
#include "config/ui/PasswordChangeForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/ui/ConfigUiContext.h"
#include "foundation/AppSettings.h"
#include "foundation/ui/OkCancelButtons.h"
#include "config/StoredPassword.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// The check dialog's field takes this many characters: a longer transmit password could never be
// typed there, and sending would stay locked.
constexpr int kTransmitPasswordLength = 20;

// Fields follow PasswordChangeDesign in order: object name, stored key, the three field names,
// each caption id before the default text it replaces, and finally the transmit flag, false here.
const PasswordChangeDesign kConfigDesign{
    "ConfigPasswordForm", kConfigPasswordKey, "OldConfigPassword", "ConfigPassword", "ConfirmConfigPassword",
    2192, "Config Password", 2193, "Old Config password:", 2195, "New Config password:", 2194,
    "Confirm Config Password:", 2606, "New Config Password Registered OK!", 2605, "Config Password Failure!", false};

// The transmit dialog has the same layout; its final true turns on the length limit and the key
// filter in the constructor.
const PasswordChangeDesign kTransmitDesign{
    "TransmitPasswordForm", kTransmitPasswordKey, "OldTransmitPassword", "TransmitPassword",
    "ConfirmTransmitPassword", 2516, "Transmit Password", 2517, "Old Transmit Password:", 2518,
    "New Transmit Password:", 2519, "Confirm Transmit Password:", 2784, "New Transmit Password Registered OK!", 2785,
    "Transmit Password Failure!", true};

}  // namespace

// The check dialogs build their single field with this function too; the owner is the field's Qt
// parent, so it is deleted along with the dialog.
QLineEdit* NewPasswordField(QWidget* owner, const char* name) {
    auto* field = new QLineEdit(owner);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    // Each typed character shows as "*", whatever the style would draw.
    field->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    return field;
}

// m_design holds only a reference, so the design passed in must outlive the form; both subclasses
// pass namespace-scope constants.
PasswordChangeForm::PasswordChangeForm(ConfigUiContext& ctx, std::function<void()> unload,
                                       const PasswordChangeDesign& design)
    : CaptionedWindow(ctx.F, design.name, kFixedDialog), m_unload(std::move(unload)), m_design(design) {
    setWindowTitle(design.title);
    auto* oldLabel = new QLabel(design.oldLabel, this);
    auto* newLabel = new QLabel(design.newLabel, this);
    auto* confirmLabel = new QLabel(design.confirmLabel, this);
    OldPassword = NewPasswordField(this, design.oldName);
    NewPassword = NewPasswordField(this, design.newName);
    ConfirmPassword = NewPasswordField(this, design.confirmName);
    if (design.transmit) {
        // Only the new and confirmation fields are limited; the old field keeps QLineEdit's
        // default maximum length.
        NewPassword->setMaxLength(kTransmitPasswordLength);
        ConfirmPassword->setMaxLength(kTransmitPasswordLength);
        // All three fields, including the old one, send their key presses through eventFilter
        // below.
        for (QLineEdit* field : {OldPassword, NewPassword, ConfirmPassword}) field->installEventFilter(this);
    }
    const std::pair<QLabel*, QLineEdit*> rows[] = {
        {oldLabel, OldPassword}, {newLabel, NewPassword}, {confirmLabel, ConfirmPassword}};
    // The buddy lets the label's mnemonic move focus to its field; the accessible name starts from
    // the default label text and the captions below keep it current.
    for (const auto& [label, field] : rows) {
        label->setBuddy(field);
        field->setAccessibleName(label->text());
    }
    const OkCancelButtons buttons = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;

    auto* grid = new QGridLayout(this);
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    grid->addLayout(buttons.Row, 3, 0, 1, 2);
    grid->setColumnMinimumWidth(1, Twips(2400));
    KeepTitleVisible(*this);
    // The tab order runs old, new, confirm, OK, Cancel, the same sequence eventFilter uses when a
    // discarded key moves focus on.
    setTabOrder(OldPassword, NewPassword);
    setTabOrder(NewPassword, ConfirmPassword);
    setTabOrder(ConfirmPassword, OKButton);
    setTabOrder(OKButton, CancelButton);

    AddCaption(design.titleId, [this](const QString& t) { setWindowTitle(t); });
    const int labelIds[] = {design.oldLabelId, design.newLabelId, design.confirmLabelId};
    for (int row = 0; row < 3; ++row) {
        QLabel* label = rows[row].first;
        QLineEdit* field = rows[row].second;
        // Each caption updates both the label and its field's accessible name, so a screen reader
        // also hears the translated text.
        AddCaption(labelIds[row], [label, field](const QString& t) {
            label->setText(t);
            field->setAccessibleName(t);
        });
    }
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    FinishLoad();
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void PasswordChangeForm::ShowForm() {
    show();
    raise();
    activateWindow();
    OldPassword->setFocus();
}

// ChangeStoredPassword decides the outcome; this method only reports it. Each outcome other than
// NotStored ends the same way: one message box, emptied fields, then the holder's unload.
void PasswordChangeForm::OKButton_Click() {
    const PasswordChange change = ChangeStoredPassword(m_f, m_design.key, OldPassword->text(), NewPassword->text(),
                                                       ConfirmPassword->text());
    if (change == PasswordChange::NotStored) {
        // The old password still guards; the fields stay for another try once the store is mended.
        TellSettingNotStored(m_f, objectName() + ".OKButton_Click", m_f.gProductName, this);
        return;
    }
    MessageBoxRequest box;
    switch (change) {
    case PasswordChange::Accepted: box.text = MlText(m_f, m_design.acceptedId, m_design.accepted); break;
    case PasswordChange::UnknownCharacter:
        box.text = MlText(m_f, 3582,
                          "The new password holds a character that this PC's code page cannot store. The password "
                          "was not changed.");
        break;
    // Any outcome other than the two above shows this design's failure text.
    default: box.text = MlText(m_f, m_design.refusedId, m_design.refused); break;
    }
    box.title = m_f.gProductName;
    box.buttons = MsgButtons::Ok;
    // Without a message box service the outcome is not shown, but the fields are still cleared and
    // the dialog still closes.
    if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
    ClearFields();
    m_unload();
}

void PasswordChangeForm::CancelButton_Click() {
    ClearFields();
    m_unload();
}

void PasswordChangeForm::ClearFields() {
    OldPassword->clear();
    NewPassword->clear();
    ConfirmPassword->clear();
}

// Only the transmit dialog installs this filter. A discarded key is consumed by returning true, so
// it never reaches the field, and focus moves from old to new, new to confirm, and confirm to OK.
// If the target is disabled or hidden, focus stays where it is and the key is still swallowed.
bool PasswordChangeForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsDiscardedPasswordKey(key->key(), key->text())) {
            // The key moves on to the next control, as Tab would.
            QWidget* next = watched == OldPassword   ? static_cast<QWidget*>(NewPassword)
                            : watched == NewPassword ? static_cast<QWidget*>(ConfirmPassword)
                                                     : static_cast<QWidget*>(OKButton);
            if (next->isEnabled() && next->isVisible()) next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return CaptionedWindow::eventFilter(watched, event);
}

// Closing the window cleans up the same way as Cancel: the fields are emptied and the holder lets
// the instance go.
void PasswordChangeForm::closeEvent(QCloseEvent* event) {
    event->accept();
    ClearFields();
    m_unload();
}

// Both subclasses only choose which namespace design the shared base is built from.
ConfigPasswordForm::ConfigPasswordForm(ConfigUiContext& ctx, std::function<void()> unload)
    : PasswordChangeForm(ctx, std::move(unload), kConfigDesign) {}

TransmitPasswordForm::TransmitPasswordForm(ConfigUiContext& ctx, std::function<void()> unload)
    : PasswordChangeForm(ctx, std::move(unload), kTransmitDesign) {}

}  // namespace tidepost
