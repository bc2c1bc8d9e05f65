#pragma once
#include <QDialog>
#include <QMetaObject>
#include <QString>

#include "messages/SendDialogue.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;

namespace tidepost {

struct Messages;
struct MessagesUiContext;
struct DialogStart;

// The send dialogue: where the text comes from (the editor or a text file), whether a delivery
// confirmation is asked and the message printed, with the Russian interface the code page of the
// upload, and the land earth stations that will be used. Not modal; OK sends (SendEditorMessage,
// SendDialogue.h) and Cancel closes it, calling off a send still waiting for the disk. One instance (MessagesUi::SendingForms), shown by
// ShowSendingForm.
class SendingForm : public QDialog {
    Q_OBJECT
public:
    // The load: controls, captions, character set, language notifier, code-page controls for the
    // Russian interface only, and the position over the main window.
    explicit SendingForm(MessagesUiContext& context, QWidget* parent = nullptr);
    ~SendingForm() override;

    QGroupBox* Frame1;
    QRadioButton* TextInEditorOption;
    QRadioButton* FileFromDiskOption;
    QLineEdit* FileNameText;
    QCheckBox* PrintCheck;
    QCheckBox* ConfirmationCheck;
    QCheckBox* DESCheckBox;
    QGroupBox* Frame3;
    QLabel* DefaultEMailLESLabel;
    QGroupBox* Frame2;
    QLabel* DefaultLESLabel;
    QLabel* DefLesHelp;
    QLabel* CodePageLabel;
    QComboBox* CodePageSelect;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    // Shown once a send has waited for the disk a moment: it says so, and that Cancel calls it off.
    QLabel* WritingLabel;
    QTimer* WritingTimer;
    static constexpr int kWritingShownAfterMs = 500;

    // The confirmation box's tag: "Checked" or "UnChecked" after the operator's last click.
    QString ConfirmationCheckTag;

    // The provider with its LES and the default LES of the ocean region last logged into.
    void FillLesLabels();
    // The choices as the controls show them.
    SendingChoices Choices() const;

    // The open-file dialog for a text to send, starting where `start` says (the drafts folder once
    // it was found answering); the chosen path trimmed, or "" when the operator cancels.
    QString SelectFileFromDisk(const DialogStart& start);

    void OKButton_Click();
    void CancelButton_Click();
    void ConfirmationCheck_Click();
    void FileFromDiskOption_Click();

protected:
    // Esc and the close box cancel.
    void reject() override;

private:
    void ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language);
    void ApplyCaptions();
    void ShowWriting();
    // The send has ended, or is called off: nothing more is shown of its wait.
    void EndWriting();

    MessagesUiContext& m_context;
    Messages& m_m;
    QMetaObject::Connection ml_RuntimeSupport;
    // The send on its way to the disk, which Cancel calls off.
    SendCallOff m_callOff;
    // Cancel was pressed: a send whose file is still being read never begins.
    bool m_cancelled = false;
    QScrollArea* m_scroll = nullptr;
};

// Closes the send dialogue, if it is open, and lets it go.
void UnloadSendingForm(MessagesUiContext& context);

}  // namespace tidepost
