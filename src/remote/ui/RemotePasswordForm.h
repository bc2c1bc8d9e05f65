#pragma once
#include <QDialog>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tidepost {

struct Foundation;
struct RemoteUiContext;

// "Remote Password": the old remote password, the new one and its confirmation. Modeless; OK
// tells the outcome in a box and closes, whatever it was; Cancel (Esc) closes storing nothing.
class RemotePasswordForm : public QDialog {
    Q_OBJECT
public:
    explicit RemotePasswordForm(RemoteUiContext& context);
    void ShowForm();
    void OKButton_Click();
    void CancelButton_Click();
    // What the language-changed notifier calls.
    void ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language);

    QLabel* OldRemotePasswordLabel = nullptr;
    QLabel* RemotePasswordLabel = nullptr;
    QLabel* ConfirmRemotePasswordLabel = nullptr;
    QLineEdit* OldRemotePassword = nullptr;
    QLineEdit* RemotePassword = nullptr;
    QLineEdit* ConfirmRemotePassword = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ApplyCaptions();

    RemoteUiContext& m_context;
    Foundation& m_f;
    CaptionList m_captions;
};

}  // namespace tidepost
