#pragma once
#include "mainwindow/IWorkAreaCommands.h"

namespace tidepost {

struct DefaultMessageKeys;
class FolderViews;
class MainFormSendCommand;
class MessageEditor;

// The window's own parts behind IWorkAreaCommands: the editor, its Send command and the folder
// views the window owns (each null without the message area), and the function keys handed to it
// (ConnectEditorWindows).
class WorkAreaParts : public IWorkAreaCommands {
public:
    WorkAreaParts(MessageEditor* editor, MainFormSendCommand* send, FolderViews* views)
        : m_editor(editor), m_send(send), m_views(views) {}

    // The function keys, living as long as the window; null: none.
    DefaultMessageKeys* Keys = nullptr;

    void EditorButton_Click() override;
    void DistressEditorButton_Click() override;
    void InboxButton_Click() override;
    void OutboxButton_Click() override;
    void EGCButton_Click() override;
    void mnuInfoLog_Click() override;
    void HandleEditorShortcutKeys(int& keyCode, int shift) override;
    void HandleFunctionKey(int& keyCode, int shift) override;
    bool SendButton_Click() override;
    void UpdateFMenu() override;

private:
    MessageEditor* m_editor;
    MainFormSendCommand* m_send;
    FolderViews* m_views;
};

}  // namespace tidepost
