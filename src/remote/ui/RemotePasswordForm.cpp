/*
 * Builds and runs the modeless remote password dialog: three masked fields, OK and Cancel,
 * translated captions that follow language changes, and key handling that moves focus on. OK
 * passes the three texts to ChangeRemotePassword and reports the outcome in a box. Apart from a
 * store failure, a too-short new password or one with an unknown character, OK then clears the
 * fields and lets the holder unload the window through IRemoteWindows. Cancel, Esc and the close
 * box end in that unload too, so the next opening builds a fresh dialog.
 */
#include "remote/ui/RemotePasswordForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/IMessageBoxes.h"
#include "remote/RemotePassword.h"
#include "remote/ui/IRemoteWindows.h"
#include "remote/ui/RemoteUiContext.h"

namespace tidepost {

namespace {

QLineEdit* PasswordField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

QLabel* FieldLabel(QWidget* parent, const char* name, const QString& text, QLineEdit* field) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(field);
    // The accessible name is the label without its access-key marker, so "&Old Remote Password:"
    // gives "Old Remote Password:".
    field->setAccessibleName(QString(text).remove(u'&'));
    return label;
}

}  // namespace

RemotePasswordForm::RemotePasswordForm(RemoteUiContext& context)
    : QDialog(nullptr, kFixedDialog), m_context(context), m_f(context.F) {
    setObjectName("RemotePasswordForm");
    setWindowTitle("Remote Password");
    OldRemotePassword = PasswordField(this, "OldRemotePassword");
    RemotePassword = PasswordField(this, "RemotePassword");
    ConfirmRemotePassword = PasswordField(this, "ConfirmRemotePassword");
    OldRemotePasswordLabel = FieldLabel(this, "OldRemotePasswordLabel", "&Old Remote Password:", OldRemotePassword);
    RemotePasswordLabel = FieldLabel(this, "RemotePasswordLabel", "&New Remote Password:", RemotePassword);
    ConfirmRemotePasswordLabel =
        FieldLabel(this, "ConfirmRemotePasswordLabel", "&Confirm Remote Password:", ConfirmRemotePassword);
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); }, OkCancelLook{.DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    // Only OK is auto-default, so Enter in a field presses OK and not Cancel.
    OKButton->setAutoDefault(true);
    CancelButton->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    // A fixed size constraint makes the dialog take its layout's size and keeps it from being
    // resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const std::pair<QLabel*, QLineEdit*> rows[] = {{OldRemotePasswordLabel, OldRemotePassword},
                                                   {RemotePasswordLabel, RemotePassword},
                                                   {ConfirmRemotePasswordLabel, ConfirmRemotePassword}};
    int row = 0;
    for (const auto& [label, field] : rows) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        field->setMinimumWidth(Twips(2400));
        // Each field's key presses pass through eventFilter before the field sees them.
        field->installEventFilter(this);
        ++row;
    }
    grid->addLayout(okCancel.Row, row, 0, 1, 2);
    setTabOrder(OldRemotePassword, RemotePassword);
    setTabOrder(RemotePassword, ConfirmRemotePassword);
    setTabOrder(ConfirmRemotePassword, OKButton);
    setTabOrder(OKButton, CancelButton);

    // A caption keeps its access key where the translation has none of its own.
    auto labelCaption = [](QLabel* label, QLineEdit* field, const QChar key) {
        return [label, field, key](const QString& t) {
            QString text = t;
            if (!text.contains(u'&')) {
                // A translation without "&" gets one before the key letter, found regardless of
                // case: "Old password" with 'O' becomes "&Old password". Without that letter, the
                // marker goes at the front. The accessible name always takes the translation
                // unchanged.
                const qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive);
                text.insert(at < 0 ? 0 : at, u'&');
            }
            label->setText(text);
            field->setAccessibleName(t);
        };
    };
    // Each entry pairs a string number with the setter of one caption; ApplyCaptionList feeds each
    // setter its translation.
    m_captions = {
        {2418, [this](const QString& t) { setWindowTitle(t); }},
        {2419, labelCaption(OldRemotePasswordLabel, OldRemotePassword, u'O')},
        {2420, labelCaption(RemotePasswordLabel, RemotePassword, u'N')},
        {2421, labelCaption(ConfirmRemotePasswordLabel, ConfirmRemotePassword, u'C')},
        {1906, [this](const QString& t) { OKButton->setText(t); }},
        {9, [this](const QString& t) { CancelButton->setText(t); }},
    };
    // Captions are applied before adjustSize so that the dialog is sized to the translated texts.
    ApplyCaptions();
    connect(&m_f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &RemotePasswordForm::ml_RuntimeSupport_LanguageChanged);
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
    OldRemotePassword->setFocus();
}

void RemotePasswordForm::ApplyCaptions() {
    ApplyCaptionList(m_f, m_captions);
    ApplyLanguageCharset(m_f.Strings, this);
}

void RemotePasswordForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    // The language is set first so that ApplyCaptions reads the new strings; adjustSize then fits
    // the dialog to them.
    m_f.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
    adjustSize();
}

void RemotePasswordForm::ShowForm() {
    // Raising and activating brings an already open dialog to the front instead of leaving it
    // behind other windows.
    show();
    raise();
    activateWindow();
}

bool RemotePasswordForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Enter keep their usual meaning (next field, the default button).
        const bool usual = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return ||
                           key->key() == Qt::Key_Enter;
        // Tab, Backtab, Return and Enter are excluded. Any other single-character key that
        // RemotePasswordKeyMovesOn accepts moves focus onward, from the old field to the new one,
        // then to the confirmation, then to OK. The key is swallowed, so it never enters the
        // field.
        if (!usual && key->text().size() == 1 && RemotePasswordKeyMovesOn(key->text().front())) {
            QWidget* next = watched == OldRemotePassword ? static_cast<QWidget*>(RemotePassword)
                            : watched == RemotePassword  ? static_cast<QWidget*>(ConfirmRemotePassword)
                            : watched == ConfirmRemotePassword ? static_cast<QWidget*>(OKButton)
                                                               : nullptr;
            // A disabled or hidden target leaves focus where it is, but the key is still consumed.
            if (next && next->isEnabled() && next->isVisible()) next->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RemotePasswordForm::OKButton_Click() {
    const RemotePasswordChange outcome = ChangeRemotePassword(m_f, OldRemotePassword->text(), RemotePassword->text(),
                                                              ConfirmRemotePassword->text());
    if (outcome == RemotePasswordChange::NotStored) {
        // The old password still holds; the fields stay for another try once the store is mended.
        TellSettingNotStored(m_f, "RemotePasswordForm.OKButton_Click", m_f.gProductName, this);
        return;
    }
    MessageBoxRequest box;
    box.text = RemotePasswordChangeText(m_f, outcome);
    box.title = m_f.gProductName;
    // The guard ends the method if the dialog was destroyed while the box was shown.
    QPointer<RemotePasswordForm> self(this);
    // Without a message box service, no box is shown, but the outcome is still acted on below.
    if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
    if (!self) return;
    if (outcome == RemotePasswordChange::TooShort || outcome == RemotePasswordChange::UnknownCharacter) {
        // The old password was right: only the new one needs typing again, in the dialog that
        // stays open with what was typed.
        RemotePassword->setFocus(Qt::OtherFocusReason);
        RemotePassword->selectAll();
        return;
    }
    // Every other outcome clears the old password here and the new ones through
    // CancelButton_Click, which then unloads the dialog.
    OldRemotePassword->clear();
    CancelButton_Click();
}

void RemotePasswordForm::CancelButton_Click() {
    RemotePassword->clear();
    ConfirmRemotePassword->clear();
    // This is the last step: the holder lets the window go, so nothing follows it here.
    m_context.Windows.UnloadRemotePasswordForm();
}

// Esc goes the Cancel way, clearing and unloading instead of only hiding the dialog.
void RemotePasswordForm::reject() { CancelButton_Click(); }

void RemotePasswordForm::closeEvent(QCloseEvent* event) {
    // The close box accepts without clearing the fields; the unload drops the window all the same.
    event->accept();
    m_context.Windows.UnloadRemotePasswordForm();
}

}  // namespace tidepost
