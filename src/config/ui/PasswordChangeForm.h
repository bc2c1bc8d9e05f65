#pragma once
#include <functional>

#include "config/PasswordKeys.h"
#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tidepost {

struct ConfigUiContext;

// How one of the two password change dialogs is made: its names, texts, stored key and keys.
struct PasswordChangeDesign {
    const char* name;
    const char* key;  // of section "Config"
    const char* oldName;
    const char* newName;
    const char* confirmName;
    int titleId;
    const char* title;
    int oldLabelId;
    const char* oldLabel;
    int newLabelId;
    const char* newLabel;
    int confirmLabelId;
    const char* confirmLabel;
    int acceptedId;
    const char* accepted;
    int refusedId;
    const char* refused;
    // The transmit dialog: control characters move on instead of typing, and a new password is at
    // most as long as its check dialog's field takes.
    bool transmit;
};

// Changes a stored password: old, new and confirmation. Modeless; OK tells the outcome and closes
// either way, Cancel stores nothing. The fields show "*" and are emptied when it closes.
class PasswordChangeForm : public CaptionedWindow {
    Q_OBJECT
public:
    PasswordChangeForm(ConfigUiContext& ctx, std::function<void()> unload, const PasswordChangeDesign& design);
    void ShowForm();
    void OKButton_Click();
    void CancelButton_Click();

    QLineEdit* OldPassword = nullptr;
    QLineEdit* NewPassword = nullptr;
    QLineEdit* ConfirmPassword = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ClearFields();
    // Lets this dialog's one instance go (the holder's unload).
    std::function<void()> m_unload;
    const PasswordChangeDesign& m_design;
};

// "Config Password".
class ConfigPasswordForm : public PasswordChangeForm {
    Q_OBJECT
public:
    ConfigPasswordForm(ConfigUiContext& ctx, std::function<void()> unload);
};

// "Transmit Password".
class TransmitPasswordForm : public PasswordChangeForm {
    Q_OBJECT
public:
    TransmitPasswordForm(ConfigUiContext& ctx, std::function<void()> unload);
};

// A password field: every character shown as "*".
QLineEdit* NewPasswordField(QWidget* owner, const char* name);

}  // namespace tidepost
