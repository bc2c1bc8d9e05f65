#pragma once
#include <QObject>

#include "editor/SendCommand.h"

namespace tidepost {

class MainForm;
class MessageEditor;

// The Send command in the main window: the Send button, "&Send message", Ctrl+Enter through the
// window's key map and the hot list, and the link commands "&Scan Preferred ocean" and "L&ink test...".
// It answers what the commands ask of the window.
class MainFormSendCommand : public QObject, public ISendCommandWindow {
public:
    MainFormSendCommand(MainForm& form, MessageEditor& editor);
    ~MainFormSendCommand() override;

    void SendMessage_Click();
    void SendButton_Click() { SendMessage_Click(); }
    void ScanMenu_Click();
    void LinktestMenu_Click();

    void ChangeToEditor() override;
    QString MobileStatusCaption() const override;
    int GetMobileStatus() const override;
    void ShowOceanRegionNotFound() override;
    bool TellNoRecipient() override;
    void ShowVerifyTransmitPassword() override;
    void ShowSendingForm() override;
    void HotListAdd(int id, int parentId) override;
    void ShowWaitForm() override;
    void ShowLinkTestForm() override;
    QWidget* Owner() override;

private:
    MainForm& m_form;
    MessageEditor& m_editor;
};

}  // namespace tidepost
