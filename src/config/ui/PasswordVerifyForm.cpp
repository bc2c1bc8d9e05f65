/*
 * Builds the two password check dialogs from one base class and a design record that names the
 * stored key, caption ids with their default texts and whether transmit rules apply. OK compares
 * the typed text with the stored password through StoredPasswordMatches. A mismatch is reported,
 * the field is emptied and the dialog stays open. A match empties the field, runs the subclass's
 * RunGuardedWork, then calls the holder's unload. Cancel and closing the window only empty the
 * field and unload. The config check runs the main window's action for ConfigPasswordPurpose; the
 * transmit check asks the address book windows to show the sending form.
 */
#include "config/ui/PasswordVerifyForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "config/Config.h"
#include "config/ui/ConfigUiContext.h"
#include "config/ui/IConfigFormOpener.h"
#include "config/IConfigMainWindow.h"
#include "foundation/ui/OkCancelButtons.h"
#include "config/ui/PasswordChangeForm.h"
#include "config/StoredPassword.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/ui/WindowPlacement.h"
#include "messages/IAddressBookWindows.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// Fields follow PasswordVerifyDesign; false leaves the field unlimited and unfiltered.
const PasswordVerifyDesign kConfigDesign{"VerifyConfigPasswordForm", kConfigPasswordKey, 1912,
                                         "Please enter Config Password:", 1908, 2786, "Invalid Config Password!",
                                         false};
// The transmit check limits the field's length and installs the key filter.
const PasswordVerifyDesign kTransmitDesign{"VerifyTransmitPasswordForm", kTransmitPasswordKey, 2520,
                                           "Please enter Transmit Password:", 1906, 2787,
                                           "Invalid Transmit Password!", true};

}  // namespace

PasswordVerifyForm::PasswordVerifyForm(ConfigUiContext& ctx, std::function<void()> unload,
                                       const PasswordVerifyDesign& design)
    : CaptionedWindow(ctx.F, design.name, kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)), m_design(design) {
    setWindowTitle("Password verification");
    PasswordLabel = new QLabel(design.label, this);
    PasswordLabel->setObjectName("PasswordLabel");
    Password = NewPasswordField(this, "Password");
    Password->setAccessibleName(PasswordLabel->text());
    PasswordLabel->setBuddy(Password);
    if (design.transmit) {
        // The change dialog limits new transmit passwords to the same 20 characters, so each one
        // it accepts fits here.
        Password->setMaxLength(20);
        Password->installEventFilter(this);
    }
    const OkCancelButtons buttons = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;
    auto* grid = new QGridLayout(this);
    grid->addWidget(PasswordLabel, 0, 0);
    grid->addWidget(Password, 1, 0);
    grid->addLayout(buttons.Row, 2, 0);
    setTabOrder(Password, OKButton);
    setTabOrder(OKButton, CancelButton);

    AddCaption(1911, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(design.labelId, [this](const QString& t) {
        PasswordLabel->setText(t);
        Password->setAccessibleName(t);
    });
    AddCaption(design.okId, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    FinishLoad();
    Password->setMinimumWidth(Twips(3000));
    KeepTitleVisible(*this);
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void PasswordVerifyForm::ShowForm() {
    show();
    raise();
    activateWindow();
    // Once the window system has shown it: a focus set before that can land nowhere.
    QTimer::singleShot(0, this, [field = QPointer<QLineEdit>(Password)] {
        if (field && field->isEnabled() && field->isVisible()) field->setFocus(Qt::OtherFocusReason);
    });
}

// A wrong password keeps the dialog open with focus back in the emptied field. On a match the
// field is emptied before the guarded work runs, and unload comes last, after that work has opened
// whatever it leads to.
void PasswordVerifyForm::OKButton_Click() {
    if (!StoredPasswordMatches(m_f, m_design.key, Password->text())) {
        MessageBoxRequest box;
        box.text = MlText(m_f, m_design.wrongId, m_design.wrong);
        box.title = m_f.gProductName;
        box.buttons = MsgButtons::Ok;
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
        Password->clear();
        Password->setFocus();
        return;
    }
    Password->clear();
    RunGuardedWork();
    m_unload();
}

void PasswordVerifyForm::CancelButton_Click() {
    Password->clear();
    m_unload();
}

// Only the transmit dialog installs this filter. A discarded key in the password field acts as OK
// and is consumed, so it is never typed into the field.
bool PasswordVerifyForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Password && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsDiscardedPasswordKey(key->key(), key->text())) {
            OKButton_Click();
            return true;
        }
    }
    return CaptionedWindow::eventFilter(watched, event);
}

void PasswordVerifyForm::closeEvent(QCloseEvent* event) {
    event->accept();
    Password->clear();
    m_unload();
}

VerifyConfigPasswordForm::VerifyConfigPasswordForm(ConfigUiContext& ctx, std::function<void()> unload)
    : PasswordVerifyForm(ctx, std::move(unload), kConfigDesign) {}

// With no main window nothing runs, but OKButton_Click still empties the field and closes the
// dialog.
void VerifyConfigPasswordForm::RunGuardedWork() {
    if (IConfigMainWindow* mainWindow = m_ctx.Forms.MainWindow())
        mainWindow->RunConfigPasswordAction(m_ctx.C.ConfigPasswordPurpose);
}

VerifyTransmitPasswordForm::VerifyTransmitPasswordForm(ConfigUiContext& ctx, std::function<void()> unload)
    : PasswordVerifyForm(ctx, std::move(unload), kTransmitDesign) {}

// With no address book windows the sending form does not open; the dialog still closes.
void VerifyTransmitPasswordForm::RunGuardedWork() {
    if (IAddressBookWindows* book = m_ctx.Forms.AddressBookWindows()) book->ShowSendingForm();
}

}  // namespace tidepost
