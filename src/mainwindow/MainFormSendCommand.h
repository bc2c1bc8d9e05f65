#pragma once
#include <QObject>

#include "editor/SendCommand.h"

class QLabel;

namespace tidepost {

struct AreaDialogs;
struct BusyWindows;
class HotListCommandTable;
class MessageEditor;
struct Messages;
class WindowHotList;

// What the Send command reaches in the main window.
struct SendCommandWindow {
    // The owner of its windows; its Send button and menu items are found here by name.
    QWidget& Window;
    // The hot-list commands it runs, and the list that counts its uses.
    HotListCommandTable& Commands;
    const WindowHotList& HotList;
    BusyWindows& Busy;
    // The other areas' dialogs, looked up at each use: they are plugged in after the window is built.
    const AreaDialogs& Dialogs;
    const QLabel& MobileStatusField;
};

// The Send command in the main window: the Send button, "&Send message", Ctrl+Enter through the
// window's key map and the hot list, and the link commands "&Scan Preferred ocean" and "L&ink test...".
// It answers what the commands ask of the window.
class MainFormSendCommand : public QObject, public ISendCommandWindow {
public:
    MainFormSendCommand(const SendCommandWindow& window, Messages& messages, MessageEditor& editor);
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
    SendCommandWindow m_window;
    Messages& m_messages;
    MessageEditor& m_editor;
};

}  // namespace tidepost
